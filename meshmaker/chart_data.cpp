#include "meshmaker/chart_data.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"
#include "shared/text_util.h"

namespace meshmaker {
namespace {

constexpr double kShift = 0.0001;

double loose(const PointValue& value) {
  return value.number ? *value.number : korvane::leading_number(value.text);
}

}  // namespace

std::vector<SeriesPoint> map_series(const PointTable& table) {
  std::vector<SeriesPoint> points;
  points.reserve(table.rows.size());
  for (const PointRow& row : table.rows) {
    if (!charted(row)) continue;
    points.emplace_back(*row.x.number + kShift, *row.y.number);
  }
  return points;
}

std::vector<SeriesPoint> elevation_series(const PointTable& table) {
  std::vector<SeriesPoint> points;
  points.reserve(table.rows.size());
  double distance = 0;
  for (const PointRow& row : table.rows) {
    distance += row.dxy.value_or(0);
    if (!charted(row)) continue;
    points.emplace_back(distance + kShift, *row.z.number);
  }
  return points;
}

std::array<double, 3> row_xyz(const PointRow& row) {
  return {loose(row.x), loose(row.y), loose(row.z)};
}

std::string three_d_file_text(const PointTable& table) {
  std::string text = "POINT 1\r\n-1000\r\n";
  text +=
      korvane::print_text(static_cast<double>(table.line_count() - left_out_rows(table))) + "\r\n";
  text.reserve(text.size() + table.rows.size() * 46);
  for (const PointRow& row : table.rows) {
    if (!charted(row)) continue;
    const std::array<double, 3> xyz = row_xyz(row);
    korvane::PrintLine line;
    line.number_single(static_cast<float>(xyz[0]))
        .next_zone()
        .number_single(static_cast<float>(xyz[1]))
        .next_zone()
        .number_single(static_cast<float>(xyz[2]));
    text += line.str();
  }
  return text;
}

korvane::Result<ThreeDPoints> read_three_d_file(std::string_view text) {
  using korvane::ErrorCode;
  std::string_view rest = korvane::without_utf8_bom(text);
  const std::string_view keyword = korvane::trim(korvane::next_line(rest));
  if (!keyword.starts_with("POINT"))
    return korvane::fail(ErrorCode::kBadFormat, "no POINT keyword");
  ThreeDPoints result;
  const std::optional<double> hole = korvane::whole_text_number(korvane::next_line(rest));
  const std::optional<double> count = korvane::whole_text_number(korvane::next_line(rest));
  if (!hole || !count || *count < 0 || *count != std::floor(*count))
    return korvane::fail(ErrorCode::kBadFormat, "no hole value or point count");
  result.hole = *hole;
  while (!rest.empty()) {
    std::string_view line = korvane::trim(korvane::next_line(rest));
    if (line.empty() && rest.empty()) break;
    std::array<double, 3> point{};
    for (double& value : point) {
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string_view::npos)
        return korvane::fail(ErrorCode::kBadFormat, "short point line");
      line.remove_prefix(start);
      const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
      const std::optional<double> number = korvane::whole_text_number(line.substr(0, end));
      if (!number) return korvane::fail(ErrorCode::kBadFormat, "point value");
      value = *number;
      line.remove_prefix(end);
    }
    if (static_cast<double>(result.points.size()) >= *count)
      return korvane::fail(ErrorCode::kBadFormat, "more points than the count");
    result.points.push_back(point);
  }
  if (static_cast<double>(result.points.size()) != *count)
    return korvane::fail(ErrorCode::kBadFormat, "fewer points than the count");
  return result;
}

PlotBox plot_box_scales(double xy_ratio) {
  const double second = korvane::nearest(xy_ratio * 100);
  if (!(second >= 1)) return {.first = 100, .second = 1};
  return {.first = 100, .second = static_cast<int16_t>(std::min(second, 32767.0))};
}

int16_t turned_angle(int16_t angle, double step, bool forward) {
  const double turned = forward ? angle + step : angle - step;
  return korvane::to_int16(turned).value_or(angle);
}

std::string cut_name(std::string_view path, std::string_view suffix, std::size_t cut) {
  if (path.size() < cut) return {};
  return std::string(path.substr(0, path.size() - cut)) + std::string(suffix);
}

bool places_picture(const MapCorners& c) {
  return c.x_min < c.x_max && c.y_min < c.y_max;
}

std::string scan_map_path(std::string_view picture) {
  return cut_name(picture, "scn");
}

std::string scan_map_text(const MapCorners& c) {
  std::string text;
  for (double v : {c.x_min, c.x_max, c.y_min, c.y_max}) text += korvane::print_text(v) + "\r\n";
  return text;
}

korvane::Result<MapCorners> read_scan_map(std::string_view text) {
  std::vector<double> values;
  std::string_view rest = korvane::without_utf8_bom(text);
  while (!rest.empty() && values.size() < 4) {
    const std::string_view line = korvane::next_line(rest);
    std::string_view items = line;
    while (true) {
      const std::size_t comma = items.find(',');
      const std::string_view item = korvane::trim(items.substr(0, comma));
      if (!item.empty() || comma != std::string_view::npos)
        values.push_back(korvane::leading_number(item));
      if (comma == std::string_view::npos) break;
      items.remove_prefix(comma + 1);
    }
  }
  if (values.size() < 4)
    return korvane::fail(korvane::ErrorCode::kBadFormat, "fewer than 4 values");
  return MapCorners{.x_min = values[0], .x_max = values[1], .y_min = values[2], .y_max = values[3]};
}

}  // namespace meshmaker
