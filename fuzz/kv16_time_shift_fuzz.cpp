// kv16's trace time shift in place: the samples and `fbp` picks of a range
// of traces move by whole samples, the rest of the record stays byte for
// byte, the record is first copied whole to its backup, and Picks follows;
// a refused shift writes nothing (no backup either).
// Input: the first and last trace (a byte each), the shift in tenths of a ms
// (two bytes), the channels a record (0 to 8), then the SU file.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/record/time_shift.h"
#include "shared/fbp.h"
#include "shared/su_header_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  kv16::TimeShiftRequest request;
  request.first_trace = fields.byte();
  request.last_trace = fields.byte();
  request.shift_ms = fields.int16() / 10.0;
  request.channels = fields.byte() % 9;
  const std::string file(fields.rest());

  const auto folder = korvane::fuzz::fresh_folder("shift");
  request.su_file = folder / "LINE.su";
  korvane::fuzz::write_file(request.su_file, file);
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);

  kv16::ProjectModel model;
  model.Nb_Shots = 4;
  model.Nb_Geophones = static_cast<int16_t>(request.channels);
  kv16::Size_Project_Arrays(model);
  const kv16::ProjectModel before = model;
  kv16::SampleBackups backups;
  const auto report = kv16::shift_traces(request, backups, model);
  const std::string after = korvane::fuzz::file_text(request.su_file);
  if (!report || report->samples == 0) {
    expect(after == file, "a refused or empty shift leaves the record as it was");
    expect(korvane::fuzz::folder_listing(folder) == "LINE.su|", "and makes no backup");
    expect(model == before, "and leaves Picks as they were");
    if (report) expect(report->traces == 0 && !report->backup_made, "an empty shift moves nothing");
    return 0;
  }
  expect(layout.readable && 1 <= request.first_trace && request.first_trace <= request.last_trace &&
             request.last_trace <= layout.whole_traces,
         "a shift runs on traces of the record");
  const int16_t dt = korvane::fuzz::le16(file, 116);
  expect(report->samples == kv16::sample_shift(request.shift_ms, dt) &&
             report->applied_ms == report->samples * static_cast<double>(dt) / 1000.0,
         "the shift is rounded to whole samples");
  expect(report->backup_made && report->traces == request.last_trace - request.first_trace + 1,
         "every trace of the range is shifted after a backup");
  expect(korvane::fuzz::file_text(kv16::SampleBackups::backup_name(request.su_file)) == file,
         "the backup holds the record as it was");
  expect(korvane::fuzz::folder_listing(folder) == "LINE.su|LINE.su.bak|",
         "no temporary file is left beside the backup");

  std::string expected = file;
  const auto ns = static_cast<int64_t>(layout.ns);
  for (int64_t trace = request.first_trace; trace <= request.last_trace; ++trace) {
    const size_t at = layout.offset(trace);
    const auto moved =
        kv16::shifted_fbp(korvane::fuzz::le16(file, at + korvane::kFbpOffset), report->samples, dt);
    expect(moved.has_value(), "every moved pick fits its word");
    korvane::fuzz::put_le16(expected, at + korvane::kFbpOffset, *moved);
    for (int64_t i = 0; i < ns; ++i) {
      const int64_t from = i - report->samples;
      char* sample = expected.data() + at + 240 + 4 * i;
      if (from >= 0 && from < ns) {
        std::memcpy(sample, file.data() + at + 240 + 4 * from, 4);
      } else {
        std::memset(sample, 0, 4);
      }
    }
  }
  expect(after == expected, "the range's samples and picks move, nothing else changes");
  expect(model.Picks.upper1() == before.Picks.upper1() &&
             model.Picks.upper2() == before.Picks.upper2(),
         "Picks keeps its size");
  return 0;
}
