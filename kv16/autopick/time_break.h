#pragma once
// Time-break correction of one shot (the window `Erase_TT`): a trigger error
// moves every time of the shot's record by the same amount, so the shot's
// picks and the samples of its traces are moved back by one shift.
//
// Conventions: times in milliseconds, dt in microseconds. A shift d moves a
// time t to t - d (d < 0: times later). The shift is first rounded to whole
// samples, and that one rounded shift moves both the picks and the samples,
// so that the picks stay on the first breaks of the shifted traces.

#include <cstdint>
#include <span>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// A shift as it is applied.
struct TimeBreakShift {
  int samples = 0;  // k: the samples move k places later (k < 0: earlier)
  double ms = 0;    // the effective d = -k x dt / 1000; 0 when the shift rounds to no sample
  bool operator==(const TimeBreakShift&) const = default;
};

// The shift actually applied for a requested shift d: k = nearest(-d x 1000 /
// dt), a half going to the even neighbour (dt 500 us, d 0.25 ms: k = 0).
// kInvalidArgument for dt <= 0 or a shift that is not a finite number.
korvane::Result<TimeBreakShift> time_break_shift(double requested_ms, int dt_us);

// A pick after the shift: T - d for a pick T > 0; a receiver without pick
// (T <= 0) keeps none (0), and a pick that the shift would move to time 0 or
// before becomes no pick (0) too.
double shifted_pick_ms(double pick_ms, const TimeBreakShift& shift);

// `out`[i] = `in`[i - k], with the samples that come from outside the trace
// set to 0 (k >= ns or k <= -ns: all 0). `in` and `out` have the same size
// and do not overlap.
void shift_samples(std::span<const float> in, std::span<float> out, int k);

// The traces of shot s (from 1) in a file of `nb_geophones` traces a shot.
struct ShotTraces {
  int64_t first = 0;
  int64_t last = 0;
};
ShotTraces shot_traces(int shot, int nb_geophones);

// Writes the words of `picks_ms` (receiver 1 first) into the `fbp` words of
// traces first, first + 1, ...: fbp_from_ms of each pick. kOutOfRange, with
// nothing written, when a pick does not fit the word or a trace lies outside
// the file.
korvane::Status write_shot_fbp(korvane::SuFile& file, int64_t first_trace,
                               std::span<const double> picks_ms);

// Moves the samples of traces first..last `k` places (shift_samples); the
// headers are not touched. kOutOfRange, with nothing written, when the range
// leaves the file.
korvane::Status shift_trace_samples(korvane::SuFile& file, int64_t first_trace, int64_t last_trace,
                                    int k);

// The traces first..last of a file as they are, headers and samples, so that
// a correction that is given up after its rewrite can put them back.
struct KeptTraces {
  int64_t first_trace = 0;
  std::vector<korvane::TraceHeader> headers;
  std::vector<std::vector<float>> samples;
};
// kOutOfRange when the range leaves the file; the file's read errors.
korvane::Result<KeptTraces> keep_traces(const korvane::SuFile& file, int64_t first_trace,
                                        int64_t last_trace);
// Writes every kept trace back in place; kOutOfRange, with nothing written,
// when the file no longer holds them or their ns changed.
korvane::Status restore_traces(korvane::SuFile& file, const KeptTraces& kept);

}  // namespace kv16
