#include "kv16/autopick/time_break.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace kv16 {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Result;
using korvane::Status;

Result<TimeBreakShift> time_break_shift(double requested_ms, int dt_us) {
  if (dt_us <= 0) return fail(ErrorCode::kInvalidArgument, "sample interval must be > 0");
  if (!std::isfinite(requested_ms))
    return fail(ErrorCode::kInvalidArgument, "shift is not a number");
  const std::optional<int32_t> k = korvane::to_int32(-requested_ms * 1000.0 / dt_us);
  if (!k) return fail(ErrorCode::kInvalidArgument, "shift too large");
  TimeBreakShift shift{.samples = *k, .ms = 0};
  // 0 rather than -0, so that the shown shift has no sign.
  if (*k != 0) shift.ms = -static_cast<double>(*k) * dt_us / 1000.0;
  return shift;
}

double shifted_pick_ms(double pick_ms, const TimeBreakShift& shift) {
  if (!(pick_ms > 0)) return 0;
  const double moved = pick_ms - shift.ms;
  return moved > 0 ? moved : 0;
}

void shift_samples(std::span<const float> in, std::span<float> out, int k) {
  const auto ns = static_cast<int64_t>(std::min(in.size(), out.size()));
  for (int64_t i = 0; i < ns; ++i) {
    const int64_t from = i - k;
    out[static_cast<size_t>(i)] = (from >= 0 && from < ns) ? in[static_cast<size_t>(from)] : 0.0f;
  }
}

ShotTraces shot_traces(int shot, int nb_geophones) {
  const int64_t g = nb_geophones;
  return {.first = g * (shot - 1) + 1, .last = g * shot};
}

Status write_shot_fbp(korvane::SuFile& file, int64_t first_trace,
                      std::span<const double> picks_ms) {
  const auto count = static_cast<int64_t>(picks_ms.size());
  if (count == 0) return {};
  if (first_trace < 1 || first_trace + count - 1 > file.trace_count()) {
    return fail(ErrorCode::kOutOfRange, "shot traces outside the file");
  }
  std::vector<int16_t> words;
  words.reserve(picks_ms.size());
  for (const double pick : picks_ms) {
    const Result<int16_t> word = korvane::fbp_from_ms(pick);
    if (!word) return fail(word.error().code, word.error().detail);
    words.push_back(*word);
  }
  for (int64_t g = 0; g < count; ++g) {
    if (Status written =
            file.write_word(first_trace + g, korvane::kWordFbp, words[static_cast<size_t>(g)]);
        !written) {
      return written;
    }
  }
  return {};
}

Status shift_trace_samples(korvane::SuFile& file, int64_t first_trace, int64_t last_trace, int k) {
  if (first_trace < 1 || last_trace < first_trace || last_trace > file.trace_count()) {
    return fail(ErrorCode::kOutOfRange, "shot traces outside the file");
  }
  const auto ns = static_cast<size_t>(file.ns());
  std::vector<float> read(ns);
  std::vector<float> shifted(ns);
  for (int64_t n = first_trace; n <= last_trace; ++n) {
    if (Status got = file.read_samples(n, read); !got) return got;
    shift_samples(read, shifted, k);
    if (Status written = file.write_samples(n, shifted); !written) return written;
  }
  return {};
}

Result<KeptTraces> keep_traces(const korvane::SuFile& file, int64_t first_trace,
                               int64_t last_trace) {
  if (first_trace < 1 || last_trace < first_trace || last_trace > file.trace_count()) {
    return fail(ErrorCode::kOutOfRange, "shot traces outside the file");
  }
  KeptTraces kept;
  kept.first_trace = first_trace;
  for (int64_t n = first_trace; n <= last_trace; ++n) {
    Result<korvane::TraceHeader> header = file.read_header(n);
    if (!header) return korvane::Failure{header.error()};
    Result<std::vector<float>> samples = file.read_samples(n);
    if (!samples) return korvane::Failure{samples.error()};
    kept.headers.push_back(*header);
    kept.samples.push_back(std::move(*samples));
  }
  return kept;
}

Status restore_traces(korvane::SuFile& file, const KeptTraces& kept) {
  const auto count = static_cast<int64_t>(kept.headers.size());
  if (kept.first_trace < 1 || kept.first_trace + count - 1 > file.trace_count()) {
    return fail(ErrorCode::kOutOfRange, "shot traces outside the file");
  }
  for (const std::vector<float>& samples : kept.samples) {
    if (samples.size() != static_cast<size_t>(file.ns())) {
      return fail(ErrorCode::kOutOfRange, "the file's ns changed");
    }
  }
  for (int64_t k = 0; k < count; ++k) {
    const auto i = static_cast<size_t>(k);
    if (Status written = file.write_trace(kept.first_trace + k, kept.headers[i], kept.samples[i]);
        !written) {
      return written;
    }
  }
  return {};
}

}  // namespace kv16
