#pragma once
// Automatic first-break picking of one field record (the core of the window
// `Breakfind`).
//
// Conventions:
//  - a record is the traces First_Trace to Last_Trace of the SU file, in file
//    order; inside this module they are addressed by their place in the
//    record, from 0;
//  - samples are numbered from 1 as the record display numbers them: sample j
//    (element j - 1 of a span) stands for the time j x dt / 1000 ms;
//  - times in milliseconds, dt in microseconds, picks as `fbp` words (tenths
//    of a millisecond, 0 = no pick);
//  - a run touches only the words of the record it is given: a reference
//    press outside the record is clamped into it, never followed outside.

#include <cstdint>
#include <span>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// The boxes of the window as one picking run reads them (start values as the
// window opens). Every time is in milliseconds.
struct BreakfindParams {
  double frequency_hz = 20;     // Text51: first-break frequency; 0 counts as 50
  double earliest_ms = 0;       // Text55: the earliest first break of the record
  double window_ms = 20;        // Text54: search window length
  double start_offset_ms = -2;  // Text53: search start after the previous pick
  double min_amplitude = 1;     // Text57: relative to the trace's largest sample, 0 to 1
  double shift_ms = 0;          // Text3: added to every pick
  bool negate = false;          // Check2 "Search negative amplitude"
  bool absolute = true;         // Check3 "Amplitude + or -"
};

// The frequency a run uses: the nearest whole number of `value`, 50 when that
// is 0.
int effective_frequency(double value);

// H, the samples in half a period of the first-break frequency:
// nearest(1 000 000 / dt / (2 x F)) with F = effective_frequency(frequency).
// kInvalidArgument for dt <= 0.
korvane::Result<int> half_period_samples(double frequency, int dt_us);

// A time as a sample count: nearest(ms / (dt / 1000)).
int ms_to_samples(double ms, int dt_us);

// The trace (SU file numbering) under a right-button press at `drag_x1` on
// the record picture, where trace k spans 2000 k to 2000 (k + 1): 0 (no press
// yet, or left of the first band) gives the record's first trace, and any
// trace outside first..last is clamped to the nearest end of the record.
int64_t reference_trace_from_press(double drag_x1, int64_t first_trace, int64_t last_trace);

// One field record in memory.
struct RecordView {
  int ns = 0;     // samples per trace
  int dt_us = 0;  // sample interval
  // The record's traces in file order, each exactly ns samples.
  std::vector<std::span<const float>> traces;
  // Per trace: false for a killed trace (trid 2). Same size as traces.
  std::vector<bool> live;
};

// What one run did, for the window's Text1 / Text2 and for tests.
struct BreakfindRun {
  int reference = 0;       // place in the record of the reference trace
  int last_processed = 0;  // place of the trace processed last
  int picked = 0;          // traces given a new pick (the reference counts once per pass)
};

// One picking pass, forward from the reference trace to the record's last
// trace, then backward from the reference to the first, as the window runs
// it; `fbp` (one word per trace, as read from the file) is updated in place:
// a killed trace gets 0, a picked trace its new word, any other trace keeps
// its word. A trace whose largest sample (after the sign options) is 0 or
// less keeps its word and does not move the search start. A record of one
// trace is processed once. `reference` is a place in the record and is
// clamped into it. kInvalidArgument when the sizes do not agree or dt or ns
// is not positive (fbp untouched).
korvane::Result<BreakfindRun> pick_record(const RecordView& record, std::span<int16_t> fbp,
                                          int reference, const BreakfindParams& params);

// Smoothing of isolated early picks, over the record in order: a pick b with
// neighbours a before and c after becomes nearest((a + c) / 2) when b < a and
// b < c. Only a pick that is itself picked (> 0) and live, between two picked
// live neighbours, is touched, so that no pick is invented for a killed or
// unpicked trace. A replaced value takes part in the next comparison. `live`
// has one flag per word (empty: every trace live).
void smooth_early_picks(std::span<int16_t> fbp, const std::vector<bool>& live = {});

// The record's traces read into memory once, with buffers kept for the next
// record (a run over every shot of a line reuses one buffer).
class RecordBuffer {
 public:
  // Reads traces first..last (from 1) of `file`: samples, live flags (trid)
  // and fbp words. kOutOfRange when the range leaves the file.
  korvane::Status load(const korvane::SuFile& file, int64_t first_trace, int64_t last_trace);

  const RecordView& view() const { return view_; }
  std::span<int16_t> fbp() { return fbp_; }
  std::span<const int16_t> fbp_as_read() const { return fbp_read_; }
  int64_t first_trace() const { return first_trace_; }

 private:
  std::vector<float> samples_;
  std::vector<int16_t> fbp_;
  std::vector<int16_t> fbp_read_;
  RecordView view_;
  int64_t first_trace_ = 0;
};

// Pick_auto on a file: reads traces first..last of `file` (opened for reading
// and writing), runs pick_record from the trace under `drag_x1` and the
// smoothing, and writes back every `fbp` word that changed. Returns the
// record's words after the run. The words of traces outside the record are
// never written.
korvane::Result<std::vector<int16_t>> pick_record_in_file(korvane::SuFile& file,
                                                          int64_t first_trace, int64_t last_trace,
                                                          double drag_x1,
                                                          const BreakfindParams& params,
                                                          RecordBuffer& buffer);

// "Reset FBP": writes 0 into the `fbp` word of every trace first..last.
korvane::Status reset_record_picks(korvane::SuFile& file, int64_t first_trace, int64_t last_trace);

}  // namespace kv16
