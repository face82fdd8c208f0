// kv16's hand picks, kills and polarity reversal written into the SU record
// (and its unfiltered copy): only the trace's `trid` and `fbp` words, or its
// samples' signs, change; Picks takes the pick; a pick beyond the word or a
// trace outside the record writes nothing anywhere.
// Input: the trace (two bytes), the pick time in quarters of a ms (two bytes),
// the pick cell's shot and receiver (a byte each), a byte whose low bit puts
// the unfiltered copy beside the record, four traces to reverse (a byte
// each, 0 for none), then the SU file.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/record/pick_write.h"
#include "shared/fbp.h"
#include "shared/su_header_words.h"

namespace {

using korvane::fuzz::expect;

// `file` with the trid and fbp words of `trace` set; the file itself when the
// trace is not one of its whole traces.
std::string with_words(const std::string& file, int64_t trace, int16_t trid, int16_t fbp) {
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);
  if (!layout.readable || trace < 1 || trace > layout.whole_traces) return file;
  std::string changed = file;
  korvane::fuzz::put_le16(changed, layout.offset(trace) + 28, trid);
  korvane::fuzz::put_le16(changed, layout.offset(trace) + korvane::kFbpOffset, fbp);
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvane::fuzz::InputFields fields(data, size);
  kv16::HandPick pick;
  pick.trace = fields.int16();
  pick.time_ms = fields.int16() / 4.0;
  pick.cell.shot = fields.int8();
  pick.cell.receiver = fields.int8();
  const bool unfiltered = (fields.byte() & 1) != 0;
  std::vector<int64_t> reversed;
  for (int k = 0; k < 4; ++k) {
    if (const int8_t trace = fields.int8(); trace != 0) reversed.push_back(trace);
  }
  const std::string file(fields.rest());
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);
  const bool on_record = layout.readable && pick.trace >= 1 && pick.trace <= layout.whole_traces;

  const auto folder = korvane::fuzz::fresh_folder("picks");
  const kv16::PickFiles files{.su_file = folder / "LINE_flt.su", .unfiltered = folder / "LINE.su"};
  const auto reset = [&] {
    korvane::fuzz::write_file(files.su_file, file);
    if (unfiltered) korvane::fuzz::write_file(files.unfiltered, file);
  };
  const auto files_are = [&](const std::string& su, const std::string& raw) {
    return korvane::fuzz::file_text(files.su_file) == su &&
           (!unfiltered || korvane::fuzz::file_text(files.unfiltered) == raw);
  };

  // A hand pick.
  reset();
  kv16::ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 4;
  kv16::Size_Project_Arrays(model);
  const kv16::ProjectModel before = model;
  const auto word = korvane::fbp_from_ms(pick.time_ms);
  const auto written = kv16::write_hand_pick(files, pick, model);
  if (!written) {
    expect(!word || !on_record, "a pick that fits, on a trace of the record, is written");
    expect(files_are(file, file) && model == before, "a refused pick writes nothing");
  } else {
    expect(word && on_record && written->fbp == *word, "the word is the pick's");
    const std::string picked = with_words(file, pick.trace, korvane::kTridLive, *word);
    expect(written->unfiltered == unfiltered && files_are(picked, picked),
           "the trace becomes live with its pick in both files, nothing else changes");
    const bool in_picks = pick.cell.shot >= 1 && pick.cell.shot <= 3 && pick.cell.receiver >= 1 &&
                          pick.cell.receiver <= 4;
    expect(written->in_picks == in_picks, "Picks takes a pick of its cells");
    kv16::ProjectModel expected = before;
    if (in_picks) {
      expected.Picks(pick.cell.shot, pick.cell.receiver) =
          static_cast<float>(kv16::pick_value(pick.time_ms));
    }
    expect(model == expected, "Picks changes only at the pick's cell");
  }

  // A kill.
  reset();
  const korvane::Status killed = kv16::write_kill(files, pick.trace);
  expect(killed.has_value() == on_record, "a trace of the record is killed");
  expect(files_are(with_words(file, pick.trace, korvane::kTridKilled, korvane::kFbpNoPick),
                   with_words(file, pick.trace, korvane::kTridLive, korvane::kFbpNoPick)),
         "a kill changes trid and fbp of the trace only, the copy staying live");

  // The polarity of the listed traces.
  reset();
  const korvane::Status reversal = kv16::reverse_polarity(files.su_file, reversed);
  bool all_on_record = layout.readable;
  for (int64_t trace : reversed)
    all_on_record = all_on_record && trace >= 1 && trace <= layout.whole_traces;
  expect(reversal.has_value() == all_on_record, "traces of the record are reversed");
  std::string expected = file;
  if (reversal) {
    for (int64_t trace : reversed) {
      for (int s = 0; s < layout.ns; ++s) {
        expected[layout.offset(trace) + 240 + 4 * static_cast<size_t>(s) + 3] ^= '\x80';
      }
    }
  }
  expect(korvane::fuzz::file_text(files.su_file) == expected,
         "a reversal flips the sign of the samples only, nothing when refused");
  return 0;
}
