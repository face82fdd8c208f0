// kv16's pick transfers between the pick grid and the `fbp` words of the SU
// record: the words read as cell texts, the cells written as words, each
// refused with nothing read or written when the record holds fewer whole
// traces than the grid; a write changes only the `fbp` bytes.
// Input: shots and receivers (a byte each, 0 to 8), the cell texts (words
// cut at NUL bytes and line feeds, shot by shot), "|SU|", the SU file.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/traveltime/su_picks.h"
#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const int shots = fields.byte() % 9;
  const int receivers = fields.byte() % 9;
  const auto parts = korvane::fuzz::split_once(fields.rest(), "|SU|");
  const std::vector<std::string> cells = korvane::fuzz::command_words(parts.head);
  const std::string file(parts.tail);
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", file).string();
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);
  const int64_t needed = static_cast<int64_t>(shots) * receivers;

  const auto texts = kv16::Load_FBP(path, shots, receivers);
  if (texts) {
    expect(layout.readable && layout.whole_traces >= needed,
           "a grid is read only from a record of enough whole traces");
    expect(texts->size() == static_cast<size_t>(needed), "one text a cell");
    for (int64_t k = 0; k < needed; ++k) {
      const int16_t word = korvane::fuzz::le16(file, layout.offset(k + 1) + korvane::kFbpOffset);
      expect((*texts)[static_cast<size_t>(k)] == korvane::plain_text(word / 10.0),
             "a cell holds its trace's fbp / 10");
    }
  } else {
    expect(!layout.readable || layout.whole_traces < needed,
           "a record of enough whole traces is read");
  }

  const auto cell_text = [&](int receiver, int shot) {
    const size_t k = static_cast<size_t>(shot - 1) * static_cast<size_t>(receivers) +
                     static_cast<size_t>(receiver - 1);
    return k < cells.size() ? cells[k] : std::string();
  };
  const korvane::Status written = kv16::Grid_2_SU(path, shots, receivers, cell_text);
  const std::string after = korvane::fuzz::file_text(path);
  if (!written) {
    expect(after == file, "a refused transfer leaves the record as it was");
    return 0;
  }
  expect(after.size() == file.size(), "a transfer keeps the record's length");
  std::string expected = file;
  for (int shot = 1; shot <= shots; ++shot) {
    for (int receiver = 1; receiver <= receivers; ++receiver) {
      const auto word = korvane::fbp_from_ms(korvane::leading_number(cell_text(receiver, shot)));
      expect(word.has_value(), "a written cell fits the word");
      const int64_t trace = static_cast<int64_t>(shot - 1) * receivers + receiver;
      korvane::fuzz::put_le16(expected, layout.offset(trace) + korvane::kFbpOffset, *word);
    }
  }
  expect(after == expected, "only the fbp words of the grid's traces change");
  return 0;
}
