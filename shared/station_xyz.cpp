#include "shared/station_xyz.h"

#include <optional>

#include "shared/numbers.h"
#include "shared/text_util.h"

namespace korvane {

std::vector<std::string> split_xyz_fields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        field = std::string(line.substr(i + 1));
        i = line.size();
      } else {
        field = std::string(line.substr(i + 1, close - i - 1));
        i = close + 1;
      }
      const std::size_t next = line.find(separator, i);
      i = next == std::string_view::npos ? line.size() : next;
    } else {
      const std::size_t next = line.find(separator, i);
      const std::size_t stop = next == std::string_view::npos ? line.size() : next;
      std::string_view text = line.substr(i, stop - i);
      while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
      field = std::string(text);
      i = stop;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) break;
    ++i;  // past the separator: a separator at the end leaves one empty field
    if (i == line.size()) {
      fields.emplace_back();
      break;
    }
  }
  return fields;
}

std::string station_xyz_line(double station, double x, double y, double z) {
  return plain_text(station) + ',' + plain_text(x) + ',' + plain_text(y) + ',' + plain_text(z) +
         "\r\n";
}

Result<std::vector<StationXyzPoint>> read_station_xyz(std::string_view text,
                                                      const StationXyzOptions& options) {
  text = without_utf8_bom(text);
  std::vector<StationXyzPoint> points;
  std::size_t line_number = 0;
  bool first_line = true;
  while (!text.empty()) {
    std::string line(next_line(text));
    ++line_number;
    if (trim(line).empty()) continue;
    if (options.accept_semicolon) {
      for (char& c : line)
        if (c == ';') c = ',';
    }
    const std::vector<std::string> fields = split_xyz_fields(line);
    const std::string where = "line " + std::to_string(line_number);
    if (fields.size() < 4) return fail(ErrorCode::kBadFormat, where);
    const std::optional<double> x = whole_text_number(fields[1]);
    const std::optional<double> y = whole_text_number(fields[2]);
    const std::optional<double> z = whole_text_number(fields[3]);
    if (!x || !y || !z) {
      if (options.skip_heading && first_line) {
        first_line = false;
        continue;
      }
      return fail(ErrorCode::kBadFormat, where);
    }
    first_line = false;
    points.push_back({.station = fields[0], .x = *x, .y = *y, .z = *z});
  }
  return points;
}

std::optional<int32_t> station_number(const StationXyzPoint& point) {
  const std::optional<double> value = whole_text_number(point.station);
  if (!value) return std::nullopt;
  return to_int32(nearest(*value));
}

std::map<int32_t, StationXyzPoint> station_xyz_by_station(
    const std::vector<StationXyzPoint>& points) {
  std::map<int32_t, StationXyzPoint> by_station;
  for (const StationXyzPoint& point : points) {
    if (const std::optional<int32_t> station = station_number(point)) {
      by_station.emplace(*station, point);
    }
  }
  return by_station;
}

}  // namespace korvane
