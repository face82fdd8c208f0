// kv16's shift of the first breaks of a range of channels: the range from
// the answers, the pick cells and Picks moved, and the `fbp` words of the SU
// record moved in place (only the words of picks, and only when every moved
// pick fits its word; nothing written otherwise).
// Input: the first and last channel answers (signed bytes), the receivers
// (0 to 32), the record's first trace, the shift in tenths of a ms (two
// bytes), the cell texts (words cut at NUL bytes and line feeds), "|SU|",
// the SU file.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/traveltime/first_break_shift.h"
#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const double first_answer = fields.int8();
  const double last_answer = fields.int8();
  const int receivers = fields.byte() % 33;
  const int64_t first_trace = fields.byte();
  const double shift_ms = fields.int16() / 10.0;
  const auto parts = korvane::fuzz::split_once(fields.rest(), "|SU|");
  std::vector<std::string> column = korvane::fuzz::command_words(parts.head);
  column.resize(static_cast<size_t>(receivers) + 1);

  const auto range = kv16::Fb_Shift_Range(first_answer, last_answer, receivers, first_trace);
  if (!range) return 0;
  expect(first_answer != 0 && last_answer != 0, "an answer of 0 ends the command");
  expect(1 <= range->first && range->first <= range->last && range->last <= receivers,
         "the range lies within the receivers");
  expect(range->su_first == first_trace + range->first - 1 &&
             range->su_last - range->su_first == range->last - range->first,
         "the SU traces are the record's");

  // The grid's column and Picks of record 1.
  kv16::ProjectModel model;
  model.Nb_Shots = 1;
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  kv16::Size_Project_Arrays(model);
  const std::vector<std::string> before = column;
  const kv16::PickColumn cells{
      .text = [&](int receiver) { return column.at(static_cast<size_t>(receiver)); },
      .set_text =
          [&](int receiver, const std::string& text) {
            column.at(static_cast<size_t>(receiver)) = text;
          }};
  const std::vector<int> changed = kv16::Shift_Grid_Picks(cells, model, 1, *range, shift_ms);
  size_t next = 0;
  for (int i = 1; i <= receivers; ++i) {
    const double t = korvane::leading_number(before[static_cast<size_t>(i)]);
    const bool moves = i >= range->first && i <= range->last && t > 0;
    expect(moves == (next < changed.size() && changed[next] == i), "only the picks in range move");
    if (!moves) {
      expect(column[static_cast<size_t>(i)] == before[static_cast<size_t>(i)], "other cells stay");
      continue;
    }
    ++next;
    expect(column[static_cast<size_t>(i)] == korvane::number_text(t + shift_ms),
           "a moved cell holds its pick plus the shift");
    expect(model.Picks(1, i) == static_cast<float>(t + shift_ms), "Picks follows the cell");
  }

  const std::string file(parts.tail);
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", file).string();
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);
  const auto moves = kv16::Shift_Su_Picks(path, *range, shift_ms);
  const std::string after = korvane::fuzz::file_text(path);
  if (!moves) {
    expect(after == file, "a refused shift leaves the record as it was");
    return 0;
  }
  expect(layout.readable && range->su_last <= layout.whole_traces, "the range lies in the record");
  std::string expected = file;
  size_t move = 0;
  for (int64_t trace = range->su_first; trace <= range->su_last; ++trace) {
    const size_t at = layout.offset(trace) + korvane::kFbpOffset;
    const int16_t old_word = korvane::fuzz::le16(file, at);
    if (old_word <= 0) continue;
    const double moved = korvane::fbp_to_ms(old_word) + shift_ms;
    const auto word = korvane::fbp_from_ms(moved);
    expect(word.has_value(), "a shift is made only when every moved pick fits");
    expect(move < moves->size() && (*moves)[move].trace == trace &&
               (*moves)[move].old_ms == korvane::fbp_to_ms(old_word) &&
               (*moves)[move].new_ms == moved,
           "every pick of the range is reported, in order");
    ++move;
    korvane::fuzz::put_le16(expected, at, *word);
  }
  expect(move == moves->size(), "no trace without a pick is reported");
  expect(after == expected, "only the fbp words of the picks change");
  return 0;
}
