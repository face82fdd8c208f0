#include "kv16/autopick/automatic_picking.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace kv16 {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Result;
using korvane::Status;

int effective_frequency(double value) {
  const int f = korvane::to_int32_or(value, 0);
  return f == 0 ? 50 : f;
}

Result<int> half_period_samples(double frequency, int dt_us) {
  if (dt_us <= 0) return fail(ErrorCode::kInvalidArgument, "sample interval must be > 0");
  const double f = effective_frequency(frequency);
  return korvane::to_int32_or(1'000'000.0 / dt_us / (2.0 * f), 0);
}

int ms_to_samples(double ms, int dt_us) {
  if (dt_us <= 0) return 0;
  return korvane::to_int32_or(ms / (dt_us / 1000.0), 0);
}

int64_t reference_trace_from_press(double drag_x1, int64_t first_trace, int64_t last_trace) {
  if (!(drag_x1 >= 2000.0)) return first_trace;  // no press, or left of trace 1 (NaN too)
  const double band = std::floor(drag_x1 / 2000.0);
  if (band >= static_cast<double>(last_trace)) return last_trace;
  return std::max(first_trace, static_cast<int64_t>(band));
}

namespace {

// The state a run carries from trace to trace.
struct RunState {
  int start = 1;                      // first sample searched (from 1)
  int window = 0;                     // W; shortened for good near the end of a trace
  double last_accepted = 99'999'999;  // P: relative amplitude of the last accepted sample
};

struct RunConstants {
  int half_period = 0;  // H
  int offset = 0;       // O, samples
  double min_amplitude = 0;
  double shift_ms = 0;
  bool negate = false;
  bool absolute = true;
};

// The sign options applied to one sample.
inline float conditioned(float s, const RunConstants& c) {
  if (c.negate) s = -s;
  if (c.absolute) s = std::fabs(s);
  return s;
}

// Processes one live trace: the new pick's sample (from 1), or 0 for none.
int search_trace(std::span<const float> raw, const RunConstants& c, RunState& state,
                 std::vector<float>& work) {
  const int ns = static_cast<int>(raw.size());
  work.resize(raw.size());
  float largest = 0;  // M: from 0, so a trace of negative samples only has none
  for (size_t i = 0; i < raw.size(); ++i) {
    work[i] = conditioned(raw[i], c);
    if (work[i] > largest) largest = work[i];
  }
  if (!(largest > 0)) return 0;  // no relative amplitude can be formed

  if (state.start + state.window > ns) state.window = ns - state.start;
  const int last = state.start + state.window;
  // Index (from 1) of the first negative sample at or after j; ns + 1 for none.
  int next_negative = state.start;
  int run = 0;  // C
  for (int j = state.start; j <= last; ++j) {
    const double v = work[static_cast<size_t>(j - 1)] / largest;
    if (v < 0) {
      run = 0;
      continue;
    }
    ++run;
    if (v < c.min_amplitude) continue;
    if (state.last_accepted < v * 0.1) continue;
    state.last_accepted = v;
    if (run >= c.half_period) return j;
    const int end = std::min(j + c.half_period - run, ns);
    if (next_negative < j) next_negative = j;
    while (next_negative <= ns && work[static_cast<size_t>(next_negative - 1)] >= 0)
      ++next_negative;
    if (next_negative <= end) continue;
    return j;
  }
  return 0;
}

}  // namespace

Result<BreakfindRun> pick_record(const RecordView& record, std::span<int16_t> fbp, int reference,
                                 const BreakfindParams& params) {
  const size_t count = record.traces.size();
  if (record.ns <= 0 || record.dt_us <= 0) {
    return fail(ErrorCode::kInvalidArgument, "record without samples or sample interval");
  }
  if (record.live.size() != count || fbp.size() != count) {
    return fail(ErrorCode::kInvalidArgument, "one live flag and one pick word a trace");
  }
  for (const std::span<const float> trace : record.traces) {
    if (trace.size() != static_cast<size_t>(record.ns)) {
      return fail(ErrorCode::kInvalidArgument, "every trace must hold ns samples");
    }
  }
  BreakfindRun result;
  if (count == 0) return result;

  const Result<int> half = half_period_samples(params.frequency_hz, record.dt_us);
  if (!half) return fail(half.error().code, half.error().detail);
  const RunConstants constants{
      .half_period = *half,
      .offset = ms_to_samples(params.start_offset_ms, record.dt_us),
      .min_amplitude = params.min_amplitude,
      .shift_ms = params.shift_ms,
      .negate = params.negate,
      .absolute = params.absolute,
  };
  const int first_start = std::max(1, ms_to_samples(params.earliest_ms, record.dt_us) + 1);
  const int last_place = static_cast<int>(count) - 1;
  const int ref = std::clamp(reference, 0, last_place);
  result.reference = ref;

  RunState state{.start = first_start,
                 .window = ms_to_samples(params.window_ms, record.dt_us),
                 .last_accepted = 99'999'999};
  std::vector<float> work;
  auto process = [&](int place) {
    result.last_processed = place;
    const auto k = static_cast<size_t>(place);
    if (!record.live[k]) {
      fbp[k] = korvane::kFbpNoPick;
      return;
    }
    const int j = search_trace(record.traces[k], constants, state, work);
    if (j == 0) return;
    const Result<int16_t> word =
        korvane::fbp_from_ms(j * (record.dt_us / 1000.0) + constants.shift_ms);
    if (word) {
      fbp[k] = *word;
      ++result.picked;
    }
    state.start = std::max(1, j + constants.offset);
  };

  if (last_place == 0) {
    process(0);
    return result;
  }
  if (ref != last_place) {
    for (int place = ref; place <= last_place; ++place) process(place);
  }
  state.start = first_start;
  if (ref != 0) {
    for (int place = ref; place >= 0; --place) process(place);
  }
  return result;
}

void smooth_early_picks(std::span<int16_t> fbp, const std::vector<bool>& live) {
  auto is_live = [&](size_t k) { return live.empty() || (k < live.size() && live[k]); };
  for (size_t t = 0; t + 2 < fbp.size(); ++t) {
    const int16_t a = fbp[t];
    const int16_t b = fbp[t + 1];
    const int16_t c = fbp[t + 2];
    if (a <= 0 || b <= 0 || c <= 0) continue;
    if (!is_live(t) || !is_live(t + 1) || !is_live(t + 2)) continue;
    if (b < a && b < c) {
      fbp[t + 1] = static_cast<int16_t>(korvane::nearest((a + c) / 2.0));
    }
  }
}

Status RecordBuffer::load(const korvane::SuFile& file, int64_t first_trace, int64_t last_trace) {
  if (first_trace < 1 || last_trace < first_trace || last_trace > file.trace_count()) {
    return fail(ErrorCode::kOutOfRange, "record traces outside the file");
  }
  const auto count = static_cast<size_t>(last_trace - first_trace + 1);
  const auto ns = static_cast<size_t>(file.ns());
  samples_.resize(count * ns);
  fbp_.resize(count);
  view_.ns = file.ns();
  view_.dt_us = file.dt();
  view_.traces.clear();
  view_.live.assign(count, true);
  first_trace_ = first_trace;
  const Status read =
      file.read_traces(first_trace, static_cast<int64_t>(count), [&](const korvane::TraceView& t) {
        const auto k = static_cast<size_t>(t.number - first_trace);
        std::copy(t.samples.begin(), t.samples.end(), samples_.begin() + k * ns);
        view_.live[k] = t.header.trid() != korvane::kTridKilled;
        fbp_[k] = t.header.fbp();
        return korvane::Visit::kContinue;
      });
  if (!read) return read;
  for (size_t k = 0; k < count; ++k) {
    view_.traces.emplace_back(samples_.data() + k * ns, ns);
  }
  fbp_read_ = fbp_;
  return {};
}

Result<std::vector<int16_t>> pick_record_in_file(korvane::SuFile& file, int64_t first_trace,
                                                 int64_t last_trace, double drag_x1,
                                                 const BreakfindParams& params,
                                                 RecordBuffer& buffer) {
  if (Status loaded = buffer.load(file, first_trace, last_trace); !loaded) {
    return fail(loaded.error().code, loaded.error().detail);
  }
  const int64_t reference = reference_trace_from_press(drag_x1, first_trace, last_trace);
  const Result<BreakfindRun> run =
      pick_record(buffer.view(), buffer.fbp(), static_cast<int>(reference - first_trace), params);
  if (!run) return fail(run.error().code, run.error().detail);
  smooth_early_picks(buffer.fbp(), buffer.view().live);

  const std::span<const int16_t> before = buffer.fbp_as_read();
  const std::span<const int16_t> after = buffer.fbp();
  for (size_t k = 0; k < after.size(); ++k) {
    if (after[k] == before[k]) continue;
    const Status written =
        file.write_word(first_trace + static_cast<int64_t>(k), korvane::kWordFbp, after[k]);
    if (!written) return fail(written.error().code, written.error().detail);
  }
  return std::vector<int16_t>(after.begin(), after.end());
}

Status reset_record_picks(korvane::SuFile& file, int64_t first_trace, int64_t last_trace) {
  if (first_trace < 1 || last_trace < first_trace || last_trace > file.trace_count()) {
    return fail(ErrorCode::kOutOfRange, "record traces outside the file");
  }
  for (int64_t k = first_trace; k <= last_trace; ++k) {
    if (Status written = file.write_word(k, korvane::kWordFbp, korvane::kFbpNoPick); !written) {
      return written;
    }
  }
  return {};
}

}  // namespace kv16
