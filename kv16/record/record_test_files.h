#pragma once
// Test-only SU fixtures of the record tests, written byte by byte through the
// header words, independent of the SuFile code under test.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16::record_test {

struct SuSpec {
  int traces = 0;
  int ns = 0;
  int dt_us = 0;
  // Sample i (from 0) of trace k (from 1); default k + i / 1000.
  std::function<float(int, int)> sample = {};
  // fbp word of trace k; default none.
  std::function<int16_t(int)> fbp = {};
};

inline std::string su_bytes(const SuSpec& spec) {
  const size_t trace_bytes = 240 + 4 * static_cast<size_t>(spec.ns);
  std::string bytes(trace_bytes * static_cast<size_t>(spec.traces), '\0');
  for (int k = 1; k <= spec.traces; ++k) {
    auto* at = reinterpret_cast<uint8_t*>(bytes.data()) + trace_bytes * static_cast<size_t>(k - 1);
    korvane::store_le_i32(at + 0, k);
    korvane::store_le_i16(at + 28, 1);
    korvane::store_le_i16(at + korvane::kNsOffset, static_cast<int16_t>(spec.ns));
    korvane::store_le_i16(at + korvane::kDtOffset, static_cast<int16_t>(spec.dt_us));
    korvane::store_le_i16(at + korvane::kFbpOffset, spec.fbp ? spec.fbp(k) : int16_t{0});
    for (int i = 0; i < spec.ns; ++i) {
      const float value =
          spec.sample ? spec.sample(k, i) : static_cast<float>(k) + static_cast<float>(i) / 1000.0f;
      korvane::store_le_f32(at + 240 + 4 * static_cast<size_t>(i), value);
    }
  }
  return bytes;
}

inline std::filesystem::path write_su(const std::filesystem::path& path, const SuSpec& spec) {
  korvane::test_support::write_file(path, su_bytes(spec));
  return path;
}

// Words and samples read straight from the bytes.
struct SuBytes {
  std::string bytes;
  int ns = 0;
  explicit SuBytes(const std::filesystem::path& path)
      : bytes(korvane::test_support::read_file(path)) {
    if (bytes.size() >= 240) ns = korvane::load_le_i16(data(0) + korvane::kNsOffset);
  }
  const uint8_t* data(size_t offset) const {
    return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
  }
  size_t trace_start(int k) const { return (240 + 4 * static_cast<size_t>(ns)) * (k - 1); }
  int16_t trid(int k) const { return korvane::load_le_i16(data(trace_start(k) + 28)); }
  int16_t fbp(int k) const {
    return korvane::load_le_i16(data(trace_start(k) + korvane::kFbpOffset));
  }
  float sample(int k, int i) const {
    return korvane::load_le_f32(data(trace_start(k) + 240 + 4 * static_cast<size_t>(i)));
  }
};

}  // namespace kv16::record_test
