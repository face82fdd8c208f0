#include "conversion/suutil/file_size.h"

#include <cstdint>

namespace conversion {

double file_bytes(const FileLayout& layout) {
  const double header = layout.segy ? 3600.0 : 0.0;
  return layout.traces_per_shot * layout.shots *
             (layout.bytes_per_sample * layout.samples_per_trace + 240.0) +
         header;
}

double recording_seconds(const FileLayout& layout) {
  return layout.samples_per_trace * layout.interval_ms / 1000.0;
}

std::optional<double> nyquist_hertz(const FileLayout& layout) {
  if (layout.interval_ms == 0) return std::nullopt;
  return 1.0 / (layout.interval_ms * 2.0) * 1000.0;
}

}  // namespace conversion
