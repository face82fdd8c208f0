#pragma once
// Editing one pick on the travel-time chart (core, no Qt): the pick a double
// click selects, and the change a release makes of it, written into the
// project's pick table and the fbp word of the pick's trace in the SU file.

#include <cstdint>
#include <optional>
#include <string>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

struct PickRef {
  int16_t shot = 0;
  int16_t receiver = 0;
  bool operator==(const PickRef&) const = default;
};

// The pick within 3 length units and 3 ms of the cursor (both strict); of
// several, the last in shot, then receiver order.
std::optional<PickRef> Select_Pick(const ProjectModel& model, double distance, double time_ms);

struct PickEdit {
  PickRef pick;
  float time_ms = 0;  // the new pick, 0 deletes it
  std::string cell;   // the pick grid's text, "##00.00"
  int16_t fbp = 0;    // the word, from the cell's two decimals
  int64_t trace = 0;  // (shot - 1) x Nb_Geophones + receiver
};

// The edit of `pick` to `time_ms`. Refused (kOutOfRange) for a shot or a
// receiver outside the project and a time the word cannot hold, and
// (kBadFormat) when the SU file's channels per record are not the project's
// receivers, since the trace would then be another receiver's.
korvane::Result<PickEdit> Plan_Pick_Edit(const ProjectModel& model, PickRef pick, double time_ms,
                                         int channels_per_record);

// Where the edit's word went.
enum class PickWordWrite {
  kWritten,      // into the fbp word of the pick's trace
  kNoRecord,     // the project names no SU file, or its file does not exist
  kShortRecord,  // the SU file holds no such trace (or not one whole trace)
};

// Writes the word into the SU file, then the pick into the model. A record
// that is missing or too short to hold the trace cannot take the word: the
// pick goes into the model alone and the file is neither created nor
// lengthened (kNoRecord, kShortRecord). Any other failure of the file (it
// cannot be opened, read or written, its ns is not an SU file's) changes
// nothing and is returned.
korvane::Result<PickWordWrite> Apply_Pick_Edit(ProjectModel& model, const PickEdit& edit);

}  // namespace kv16
