#pragma once
// The change of one header word over a range of traces of an SU file, in
// place, in one of seven modes. Standard C++ only; no box is shown.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"

namespace suheader {

enum class WordChangeMode {
  kNone,
  kMultiply,     // the word's present value x factor
  kConstant,     // value (rounded for integer words, as a float for float words)
  kIncremental,  // start + t - 1, t the trace's number in the file
  kFile,         // data[k], k = 1, 2 ... for traces first, first + 1 ...; ends with the data
  kShot,         // one value a shot: data[1], data[1 + S], data[1 + 2S] ...
  kReceiver,     // trace j of a shot (from 0) gets data[k + j]; k = S, 2S ...
  kChannel,      // trace j of a shot (from 0) gets j + 1
};

struct WordChangeRequest {
  int word = 0;  // 1 .. 90
  WordChangeMode mode = WordChangeMode::kNone;
  int64_t first = 1;
  int64_t last = 1;
  int traces_per_shot = 0;  // P, at least 1 for the shot, receiver and channel modes
  int step = 1;             // S
  double value = 0;         // constant
  double factor = 1;        // multiply
  double start = 0;         // incremental
  std::vector<double> data;  // x1 .. xN (data[0] is x1)
};

// What a change did: the words written, and those left as they were.
struct WordChangeReport {
  int64_t written = 0;
  int64_t refused = 0;  // the new value did not fit the word
  int64_t missing = 0;  // shot and receiver modes: no value in the data for the trace
  // The first trace refused, and why.
  int64_t first_refused_trace = 0;
  std::string first_refusal;
};

// The values of a data file: one a line, a comma also separating two; each
// the number its text begins with (0 for text that begins with none). A
// last line that is empty gives no value.
std::vector<double> data_values(std::string_view text);

// Changes the word over traces first .. last of `file` (opened by
// open_for_header_writes): traces before 1 or after the file's last are
// never written, and the shot, receiver and channel modes end at `last`.
// A value the word cannot hold leaves that word as it was and is counted;
// the change goes on. `progress` (traces done, total) may stop it
// (kCancelled). Errors, before any write: kInvalidArgument for a word
// outside 1 .. 90 or, in the shot, receiver and channel modes, fewer than 1
// trace a shot; kWriteFailed / kReadFailed on an I/O error (the change stops
// there).
korvane::Result<WordChangeReport> change_word(korvane::SuFile& file,
                                              const WordChangeRequest& request,
                                              const korvane::ProgressCallback& progress = {});

}  // namespace suheader
