#pragma once
// Test-only: SU files written byte by byte for the freqview tests.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace freqview::test_files {

// Sample value of trace t (from 1) at sample s (from 0).
using SampleFn = std::function<float(int trace, int sample)>;

// `traces` traces of `ns` samples with ns and dt in every header, tracl set
// to the trace number; samples little-endian (the test hosts are).
inline std::string su_file_bytes(int traces, int16_t ns, int16_t dt, const SampleFn& sample) {
  const int samples = ns > 0 ? ns : 0;
  std::string bytes;
  for (int t = 1; t <= traces; ++t) {
    std::string header(240, '\0');
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(header.data() + at, &v, 2); };
    const int32_t tracl = t;
    std::memcpy(header.data(), &tracl, 4);
    put16(114, ns);
    put16(116, dt);
    bytes += header;
    for (int s = 0; s < samples; ++s) {
      const float v = sample(t, s);
      char raw[4];
      std::memcpy(raw, &v, 4);
      bytes.append(raw, 4);
    }
  }
  return bytes;
}

}  // namespace freqview::test_files
