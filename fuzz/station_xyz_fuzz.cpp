// XYZ point lines and the station XYZ file: any bytes split into fields and
// give points or a refusal naming the lines it could not read; points written
// back as station XYZ lines read as the same points, and write again to the
// same bytes.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"

namespace {

// The writer's 15 digits round the largest doubles past the double range.
bool writable(double v) {
  return std::fabs(v) < 1e300;
}

void check_round_trip(const korvane::StationXyzPoint& point) {
  const std::optional<double> station = korvane::whole_text_number(point.station);
  if (!station || *station != std::trunc(*station) || std::fabs(*station) >= 1e15) return;
  if (!writable(point.x) || !writable(point.y) || !writable(point.z)) return;
  const std::string line = korvane::station_xyz_line(*station, point.x, point.y, point.z);
  korvane::fuzz::expect(line.ends_with("\r\n") && line.find(' ') == std::string::npos,
                        "a station line ends in CR LF and holds no blank");
  auto again = korvane::read_station_xyz(line);
  korvane::fuzz::expect(again.has_value() && again->size() == 1, "a written line reads back");
  const korvane::StationXyzPoint& read = again->front();
  const std::optional<double> read_station = korvane::whole_text_number(read.station);
  korvane::fuzz::expect(read_station.has_value(), "a written station reads as a number");
  korvane::fuzz::expect(korvane::station_xyz_line(*read_station, read.x, read.y, read.z) == line,
                        "a line read back writes to the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = korvane::fuzz::as_text(data, size);

  // The fields of the first line: one more than the separators outside quotes
  // at most, and never one holding a line end it was not given.
  const std::string_view line = text.substr(0, text.find('\n'));
  for (char separator : {',', ';', '\t'}) {
    const auto fields = korvane::split_xyz_fields(line, separator);
    korvane::fuzz::expect(!fields.empty(), "a line gives at least one field");
    size_t total = 0;
    for (const std::string& field : fields) total += field.size();
    korvane::fuzz::expect(total <= line.size(), "fields hold no byte the line does not");
  }

  for (int options = 0; options < 4; ++options) {
    const bool semicolon = (options & 1) != 0;
    const bool heading = (options & 2) != 0;
    auto points =
        korvane::read_station_xyz(text, {.accept_semicolon = semicolon, .skip_heading = heading});
    if (!points) {
      korvane::fuzz::expect(points.error().code == korvane::ErrorCode::kBadFormat &&
                                points.error().detail.starts_with("line"),
                            "a refusal is kBadFormat naming its lines");
      continue;
    }
    for (const auto& point : *points) {
      korvane::fuzz::expect(
          std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z),
          "coordinates are finite");
      check_round_trip(point);
    }
    const auto by_station = korvane::station_xyz_by_station(*points);
    korvane::fuzz::expect(by_station.size() <= points->size(), "one point a station at most");
  }
  return 0;
}
