#include "conversion/importers/ramac_file.h"

#include <cmath>

#include "conversion/importers/importer_common.h"

namespace conversion {

namespace {

std::optional<double> from_frequency(const RamacHeader& header) {
  if (!header.frequency || !(*header.frequency > 0)) return std::nullopt;
  const double interval = 1000.0 / *header.frequency;
  if (!std::isfinite(interval)) return std::nullopt;
  return interval;
}

std::optional<double> from_window(const RamacHeader& header) {
  // A window or a sample count of 0 or less gives no interval.
  if (!header.window || !header.samples || !(*header.window > 0) || !(*header.samples > 0))
    return std::nullopt;
  const double interval = *header.window / *header.samples;
  if (!std::isfinite(interval)) return std::nullopt;
  return interval;
}

}  // namespace

RamacHeader read_ramac_header(std::string text) {
  auto keyword = [&text](std::string_view name) { return header_keyword(text, name); };
  RamacHeader header;
  header.samples = keyword("SAMPLES:");
  header.traces = keyword("LAST TRACE:");
  header.frequency = keyword("FREQUENCY:");
  header.window = keyword("TIMEWINDOW:");
  header.spacing = keyword("DISTANCE INTERVAL:");
  return header;
}

std::optional<double> ramac_interval(const RamacHeader& header) {
  if (const auto interval = from_frequency(header)) return interval;
  return from_window(header);
}

std::optional<double> ramac_window_interval_if_other(const RamacHeader& header) {
  const auto frequency = from_frequency(header);
  const auto window = from_window(header);
  if (!frequency || !window) return std::nullopt;
  if (std::abs(*window - *frequency) <= 0.01 * *frequency) return std::nullopt;
  return window;
}

}  // namespace conversion
