#include "shared/station_xyz.h"

#include <algorithm>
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

namespace {

// The point of one line's fields, none when it has fewer than four or its
// X, Y or Z is not a number. With decimal_comma a "," in a coordinate is the
// decimal point ("100,5" is 100.5; "1.000,5" stays no number).
std::optional<StationXyzPoint> point_of(const std::vector<std::string>& fields,
                                        bool decimal_comma) {
  if (fields.size() < 4) return std::nullopt;
  double xyz[3] = {};
  for (std::size_t i = 1; i <= 3; ++i) {
    std::string field = fields[i];
    if (decimal_comma) std::replace(field.begin(), field.end(), ',', '.');
    const std::optional<double> value = whole_text_number(field);
    if (!value) return std::nullopt;
    xyz[i - 1] = *value;
  }
  return StationXyzPoint{.station = fields[0], .x = xyz[0], .y = xyz[1], .z = xyz[2]};
}

// The point of one line: a line holding ";" is split at ";" and a line
// holding a tab is first tried split at tabs, both with decimal commas; any
// other line (and a tab line that gives no point so) is split at ",".
std::optional<StationXyzPoint> read_line(std::string_view line, bool other_separators) {
  if (other_separators) {
    if (line.find(';') != std::string_view::npos) {
      return point_of(split_xyz_fields(line, ';'), true);
    }
    if (line.find('\t') != std::string_view::npos) {
      if (auto point = point_of(split_xyz_fields(line, '\t'), true)) return point;
    }
  }
  return point_of(split_xyz_fields(line), false);
}

// "line 3", "lines 3, 7, 9", "lines 1, 2, ... 10 and 5 more".
std::string lines_text(const std::vector<std::size_t>& lines) {
  constexpr std::size_t kNamed = 10;
  std::string text = lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(lines[i]);
  }
  if (lines.size() > kNamed) text += " and " + std::to_string(lines.size() - kNamed) + " more";
  return text;
}

}  // namespace

Result<std::vector<StationXyzPoint>> read_station_xyz(std::string_view text,
                                                      const StationXyzOptions& options) {
  text = without_utf8_bom(text);
  std::vector<StationXyzPoint> points;
  std::vector<std::size_t> unread;
  std::size_t line_number = 0;
  bool first_line = true;
  while (!text.empty()) {
    const std::string_view line = next_line(text);
    ++line_number;
    if (trim(line).empty()) continue;
    std::optional<StationXyzPoint> point = read_line(line, options.accept_semicolon);
    const bool heading = !point && options.skip_heading && first_line;
    first_line = false;
    if (point) {
      points.push_back(std::move(*point));
    } else if (!heading) {
      unread.push_back(line_number);
    }
  }
  if (!unread.empty()) return fail(ErrorCode::kBadFormat, lines_text(unread));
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
