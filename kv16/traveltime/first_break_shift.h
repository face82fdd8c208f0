#pragma once
// Moving the first breaks of a range of channels of the record on display by
// a fixed time: in the pick grid, in `Picks` and in the `fbp` words of the SU
// record. Only picks (times above 0) move; a pick moved to 0 or below counts
// as no pick from then on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

// The channels and SU traces of a shift.
struct FbShiftRange {
  int first = 0;  // channels of the record, 1 .. NG
  int last = 0;
  int64_t su_first = 0;  // traces of the SU record: V + channel - 1
  int64_t su_last = 0;
  bool operator==(const FbShiftRange&) const = default;
};

// The first trace in the SU record of record `record` (1-based), whose
// records hold `channels_per_record` traces each; an unknown count (0: no
// record read yet, or tracf words unset) is taken as the project's
// receivers, the suite's own trace order. The record's, not the first trace
// on screen: a zoom on traces moves that, and a time zoom on zoomed traces
// leaves even the unzoom's window on them.
int64_t Record_First_Trace(int record, int channels_per_record, int nb_geophones);

// The range from the first two answers, each rounded to a whole channel
// (halves to even), a first below 1 raised to 1 and a last above NG lowered
// to NG; `first_trace` is V, the record's first trace in the SU record. No
// range when an answer is 0 (the command ends) or when nothing is left
// between first and last.
std::optional<FbShiftRange> Fb_Shift_Range(double first_answer, double last_answer,
                                           int nb_geophones, int64_t first_trace);

// The confirmation text, with the answers as typed.
std::string Fb_Shift_Confirmation(const std::string& first_answer, const std::string& last_answer,
                                  const std::string& shift_answer, const std::string& record_text);

// Grid cells of one column, read and written by receiver number.
struct PickColumn {
  std::function<std::string(int receiver)> text;
  std::function<void(int receiver, const std::string&)> set_text;
};

// Shifts the cells first .. last of `column` that hold a pick by `shift_ms`
// (the new cell text in signed form: a blank and "14.5") and the same picks
// of `Picks`(record, receiver). Returns the receivers changed.
std::vector<int> Shift_Grid_Picks(const PickColumn& column, ProjectModel& model, int record,
                                  const FbShiftRange& range, double shift_ms);

// One moved `fbp` word, for the record picture's old and new marks.
struct FbpMove {
  int64_t trace = 0;
  double old_ms = 0;
  double new_ms = 0;
  bool operator==(const FbpMove&) const = default;
};

// Shifts the `fbp` words of SU traces su_first .. su_last that hold a pick
// (word above 0) by `shift_ms`, and returns the traces changed. Refused,
// nothing written, for a missing file, a range outside its whole traces
// (kOutOfRange) or a shifted pick the word cannot hold.
korvane::Result<std::vector<FbpMove>> Shift_Su_Picks(const std::string& su_path,
                                                     const FbShiftRange& range, double shift_ms);

}  // namespace kv16
