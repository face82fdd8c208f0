#pragma once
// The trace time shift of the record tab: the samples and the `fbp` picks of
// one trace, one shot or every trace of the SU file move later (positive
// shift) or earlier (negative) in place, and Picks follows.
//
// The shift is first rounded to whole samples; samples and picks then move by
// that same time, so a pick stays on the arrival it was made on (a shift of
// 1 ms at dt = 4000 us moves nothing). Before the first sample rewrite of a
// file since the program started, the file is copied to its backup
// (<su path>.bak); a later shift of the same file in the same run keeps that
// first backup, which holds the samples as they were when the program began.
//
// Traces are numbered from 1 in the SU file; times are milliseconds, dt
// microseconds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "kv16/project/project_model.h"
#include "shared/file_sync.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// The question that chooses the traces.
inline constexpr std::string_view kShiftQuestion =
    "Do you want to shift 1-Active trace 2-Active shot 3-All shots ";

// What a shift lacks: a record on screen, and for "1-Active trace" a trace
// pressed on the record.
inline constexpr std::string_view kShiftWithoutRecord =
    "No SU file is loaded: load a record before shifting its traces";
inline constexpr std::string_view kShiftWithoutActiveTrace =
    "No active trace yet: click the trace on the record first, then shift it";

enum class ShiftScope { kActiveTrace, kActiveShot, kAllShots };

// The scope for an answer to kShiftQuestion, read as its leading number;
// no value for anything but 1, 2 or 3 (an empty answer, 0, 2.5, 4).
std::optional<ShiftScope> shift_scope(std::string_view answer);

// The shift in whole samples: nearest(shift x 1000 / dt); 0 for dt <= 0.
int sample_shift(double shift_ms, int dt_us);

// The `fbp` word moved by `samples` samples of dt: a pick (word > 0) moves by
// nearest(samples x dt / 100) tenths and becomes 0 (no pick) when that is not
// positive; no pick stays no pick. kOutOfRange when the moved pick is beyond
// what the word holds.
korvane::Result<int16_t> shifted_fbp(int16_t fbp, int samples, int dt_us);

// out[i] = in[i - samples] where that exists, 0 elsewhere; both spans hold
// the same number of samples.
void shift_samples(std::span<const float> in, int samples, std::span<float> out);

// How a backup is flushed to the disk: korvane::sync_path, or a test's own.
using SyncPath = std::function<korvane::Status(const std::filesystem::path&)>;

// The backups of SU files made by this run: each file is copied once, before
// its first sample rewrite.
class SampleBackups {
 public:
  explicit SampleBackups(SyncPath sync = korvane::sync_path) : sync_(std::move(sync)) {}

  // Copies `su_file` to backup_name(su_file) unless this object already did:
  // true when a copy was made now. The copy is written beside the file under
  // a temporary name, flushed to the disk, renamed, and its folder flushed,
  // so an old backup is replaced only by a whole one and the copy is on the
  // disk before the file is rewritten in place. A copy that cannot be made
  // or flushed is kWriteFailed with the system's reason; the next call tries
  // again.
  korvane::Result<bool> ensure(const std::filesystem::path& su_file);
  static std::filesystem::path backup_name(const std::filesystem::path& su_file);

 private:
  SyncPath sync_;
  std::set<std::filesystem::path> done_;
};

// kv16's backups of this run.
SampleBackups& sample_backups();

struct TimeShiftRequest {
  std::filesystem::path su_file = {};
  int64_t first_trace = 0;  // the traces shifted, in the SU file
  int64_t last_trace = 0;
  double shift_ms = 0;
  // Traces per record (Channels_Per_Record): trace n is receiver
  // receiver_of_trace(n, r, channels) of record r = (n - 1) div channels + 1.
  int channels = 0;
  korvane::ProgressCallback progress = {};  // empty: no report, no cancel
};

struct TimeShiftReport {
  int samples = 0;        // the shift in samples
  double applied_ms = 0;  // the shift in ms that samples and picks moved by
  int64_t traces = 0;     // traces rewritten
  bool backup_made = false;
};

// Shifts the traces in place and sets Picks(record, receiver) of every
// shifted trace to its new `fbp` / 10 (cells outside Picks are skipped). A
// shift that rounds to 0 samples changes nothing. Refused before anything is
// written, with the file and Picks as they were: kOutOfRange for a trace
// range outside the file or a moved pick beyond 3276.7 ms, kBadFormat for
// dt <= 0, the backup's or the file's error. An I/O error or a cancel during
// the rewrite stops after the traces already done (each rewritten whole,
// its pick in Picks); the backup then holds the file as it was.
korvane::Result<TimeShiftReport> shift_traces(const TimeShiftRequest& request,
                                              SampleBackups& backups, ProjectModel& model);

}  // namespace kv16
