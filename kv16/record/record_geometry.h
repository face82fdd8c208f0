#pragma once
// Where traces and samples of the record sit on the record picture `ecran`,
// and which shot and receiver a trace of the SU file belongs to.
//
// Conventions:
//  - traces are numbered from 1 in the SU file; records (shots) and receivers
//    (channels) from 1; record r holds traces (r - 1) x channels + 1 to
//    r x channels;
//  - on `ecran` trace k owns the horizontal band kTraceBand x k to
//    kTraceBand x (k + 1), its axis at kTraceBand x k + kAxisOffset; the
//    vertical coordinate is the sample number (1 = first sample);
//  - sample s stands for the time s x dt / 1000 ms (dt in microseconds).
//
// receiver_of_trace is the one rule by which drawing, picking and the trace
// time shift find the pick cell of a trace, whatever trace window (zoomed or
// partial) is on screen.

#include <cstdint>

namespace kv16 {

// Width of a trace's band on `ecran`, user units.
inline constexpr int kTraceBand = 2000;
// Half a band: the amplitude, user units, that a clipped trace reaches.
inline constexpr int kTraceWidthHalf = 1000;
// From the band's left edge to the trace's axis, user units.
inline constexpr int kAxisOffset = 1001;

// The receiver (channel, pick-grid row) of `trace` in `record`:
// trace - (record - 1) x channels. It lies outside 1..channels when the
// trace does not belong to that record.
int receiver_of_trace(int trace, int record, int channels);

// The record that `trace` belongs to: (trace - 1) div channels + 1; 0 when
// channels <= 0 or trace < 1.
int record_of_trace(int trace, int channels);

// The whole-record trace window of record r.
struct TraceWindow {
  int first = 0;  // trace in the SU file
  int last = 0;
  bool operator==(const TraceWindow&) const = default;
};
TraceWindow record_window(int record, int channels);

// The record shown by a trace window of whole records:
// nearest(last / (last - first + 1)); 0 for an empty window.
int record_of_window(int first, int last);

// x of trace k's axis, user units of `ecran`.
inline double trace_axis_x(int trace) {
  return static_cast<double>(kTraceBand) * trace + kAxisOffset;
}
// Left edge of trace k's band, user units.
inline double trace_band_left(int trace) {
  return static_cast<double>(kTraceBand) * trace;
}
// The trace whose band holds x (user units): whole part of x / kTraceBand.
int trace_at_x(double x);

// Time in ms of sample s at dt microseconds.
inline double sample_time_ms(double sample, int dt_us) {
  return sample * dt_us / 1000.0;
}
// Sample (fractional) of a time in ms; 0 for dt <= 0.
double time_sample(double time_ms, int dt_us);
// The sample row a pick is marked at: nearest(pick_ms / (dt / 1000)); 0 for
// dt <= 0.
int pick_sample(double pick_ms, int dt_us);

// The decimation of the drawing: (last - first) / height_px rounded down, at
// least 1 (so about one sample a pixel row, every sample when the window is
// shorter than the picture). height_px <= 0 counts as 1 pixel.
int sample_step(int first_sample, int last_sample, int height_px);

}  // namespace kv16
