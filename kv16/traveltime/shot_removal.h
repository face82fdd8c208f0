#pragma once
// Removing a shot from the project model and from its SU record.
//
// Shot s owns traces (s - 1) x NG + 1 .. s x NG of the record. The record is
// rewritten without them into a temporary file beside it, which is checked
// (old whole traces - NG) and renamed over the record only then; the other
// traces are copied byte for byte, chosen by position (their `trid` is kept:
// killed traces stay killed). Bytes after the last whole trace are dropped.

#include <cstdint>
#include <string>

#include "kv16/project/project_model.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// Removes shot s (1 .. Nb_Shots) from the model: the shots after it move one
// place down in `Picks` and in every per-shot array (position, elevation,
// depth, work value, thicknesses, velocities, intercepts, critical distances),
// and Nb_Shots drops by one. The receiver values (Receiver_Table, GRM_Table)
// stay as they are. False, nothing changed, for a shot outside 1 .. Nb_Shots.
bool Remove_Shot_From_Model(ProjectModel& model, int shot);

// Rewrites `su_path` without the traces of shot s. Refused with nothing
// changed when the file is missing (kNotFound), holds fewer than s x NG whole
// traces (kTruncated), would be left without a trace (kInvalidArgument: the
// record's only shot), the temporary file cannot be made or written
// (kOpenFailed, kWriteFailed), or `progress` cancels (kCancelled).
korvane::Status Rewrite_SU(const std::string& su_path, int shot, int nb_geophones,
                           const korvane::ProgressCallback& progress = {});

// Rewrites `su_path` without its traces first .. last (1-based, first <=
// last <= the whole traces), as Rewrite_SU does, with its errors.
korvane::Status Remove_SU_Traces(const std::string& su_path, int64_t first, int64_t last,
                                 const korvane::ProgressCallback& progress = {});

}  // namespace kv16
