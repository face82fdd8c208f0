#pragma once
// Hand picks and kills written into the SU record and the pick array.
//
// A hand pick goes at once into the `fbp` word of the pressed trace (and marks
// the trace live), into the same trace of the unfiltered file when the record
// on screen is a filtered copy, and into Picks; the project file itself is
// written only when the user saves. Nothing is written when the pick cannot
// be stored in the `fbp` word (beyond 3276.7 ms), so the SU files and Picks
// never disagree.
//
// Traces are numbered from 1 in the SU file; times are milliseconds.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

// The files a hand pick is written into.
struct PickFiles {
  std::filesystem::path su_file = {};
  // The unfiltered record beside a "_flt.su" copy; empty when there is none.
  // A path that names no existing file is skipped.
  std::filesystem::path unfiltered = {};
};

// Where a pick belongs in Picks: shot (column of the pick grid) and receiver
// or station (row), both from 1.
struct PickCell {
  int shot = 0;
  int receiver = 0;
  bool operator==(const PickCell&) const = default;
};

struct HandPick {
  int64_t trace = 0;   // in the SU file
  double time_ms = 0;  // the pick time, any hand-pick time shift included
  PickCell cell = {};
};

struct PickWritten {
  int16_t fbp = 0;          // the word written, tenths of a millisecond
  bool unfiltered = false;  // the unfiltered file was written too
  bool in_picks = false;    // false: the cell lies outside Picks, which is unchanged
};

// The message shown when a pick lies beyond what the `fbp` word holds.
std::string pick_beyond_limit_text(double time_ms);

// The value Picks takes for a pick time: the time rounded to two decimals,
// as the pick grid shows it.
double pick_value(double time_ms);

// Writes `trid` = 1 and `fbp` = nearest(10 x time) into the trace of both
// files and stores pick_value(time) in Picks(shot, receiver). kOutOfRange,
// with nothing written, for a time beyond 3276.7 ms; the error of the SU file
// (missing, trace outside the file) with nothing written either. An error of
// the unfiltered file leaves the pick in SU_File and Picks and is not reported.
korvane::Result<PickWritten> write_hand_pick(const PickFiles& files, const HandPick& pick,
                                             ProjectModel& model);

// Kills the trace: `trid` = 2 and `fbp` = 0 in SU_File; in the unfiltered
// file the pick is removed (`fbp` = 0) and the trace stays live (`trid` = 1),
// since the filtered copy is the one under interpretation.
korvane::Status write_kill(const PickFiles& files, int64_t trace);

// Reverses the polarity of the traces in place: every sample times -1; the
// headers are not touched. The traces are checked against the file before
// any is written (kOutOfRange, nothing written).
korvane::Status reverse_polarity(const std::filesystem::path& su_file,
                                 std::span<const int64_t> traces);

}  // namespace kv16
