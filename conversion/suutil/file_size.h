#pragma once
// The size of an SU or SEG-Y file of a given layout, the recording time of a
// trace and the Nyquist frequency of its sample interval.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "conversion/hub/hub_helpers.h"  // NsDt, read_ns_dt

namespace conversion {

struct FileLayout {
  double traces_per_shot = 0;
  double shots = 0;
  double bytes_per_sample = 0;
  double samples_per_trace = 0;
  double interval_ms = 0;
  bool segy = false;  // the 3200 + 400 bytes of the SEG-Y file header
};

// traces x shots x (bytes x samples + 240), + 3600 for SEG-Y.
double file_bytes(const FileLayout& layout);
// samples x interval / 1000, in seconds.
double recording_seconds(const FileLayout& layout);
// 1 / (2 x interval) x 1000 in hertz; none for an interval of 0.
std::optional<double> nyquist_hertz(const FileLayout& layout);

}  // namespace conversion
