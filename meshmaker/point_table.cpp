#include "meshmaker/point_table.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"
#include "shared/station_xyz.h"
#include "shared/text_util.h"

namespace meshmaker {
namespace {

constexpr int32_t kMaxColumns = 10;

PointValue value_of(std::string field) {
  if (std::optional<double> number = korvane::whole_text_number(field)) return {.number = number};
  return {.number = std::nullopt, .text = std::move(field)};
}

// The field of `fields` named by `role` (from 1); empty beyond the line.
std::string take(const std::vector<std::string>& fields, int32_t role, int32_t columns) {
  if (role < 1 || role > columns || static_cast<std::size_t>(role) > fields.size()) return {};
  return fields[static_cast<std::size_t>(role - 1)];
}

std::string shown_value(const PointValue& value, int16_t factor) {
  if (!value.number) return value.text;
  if (value.plain) return korvane::plain_text(*value.number);
  const std::string_view pattern = factor_pattern(factor);
  if (pattern.empty()) return {};
  return korvane::format_pattern(*value.number, pattern);
}

}  // namespace

bool is_scaling_factor(int32_t factor) {
  return std::find(std::begin(kScalingFactors), std::end(kScalingFactors), factor) !=
         std::end(kScalingFactors);
}

std::string_view factor_pattern(int32_t factor) {
  switch (factor) {
    case 1:
      return "######0";
    case 10:
      return "######0.0";
    case 100:
      return "######0.00";
    case 1000:
      return "######0.000";
    case 10000:
      return "######0.0000";
    default:
      return {};
  }
}

std::string_view point_column_title(int column) {
  static constexpr std::string_view kTitles[kPointColumnCount] = {"",  "Station",  "X",        "Y",
                                                                  "Z", "Dist. XY", "Dist. XYZ"};
  if (column < 0 || column >= kPointColumnCount) return {};
  return kTitles[column];
}

std::string PointTable::shown_text(int32_t row, PointColumn column) const {
  if (row >= line_count() && row < shown_rows() && column == PointColumn::kRow)
    return std::to_string(row + 1);
  if (row < 0 || row >= line_count()) return {};
  const PointRow& point = rows[static_cast<std::size_t>(row)];
  const auto distance = [&](const std::optional<double>& d) -> std::string {
    if (!d) return {};
    const std::string_view pattern = factor_pattern(z_factor);
    return pattern.empty() ? std::string() : korvane::format_pattern(*d, pattern);
  };
  switch (column) {
    case PointColumn::kRow:
      return std::to_string(row + 1);
    case PointColumn::kStation:
      return point.station;
    case PointColumn::kX:
      return shown_value(point.x, xy_factor);
    case PointColumn::kY:
      return shown_value(point.y, xy_factor);
    case PointColumn::kZ:
      return shown_value(point.z, z_factor);
    case PointColumn::kDistXY:
      return distance(point.dxy);
    case PointColumn::kDistXYZ:
      return distance(point.dxyz);
  }
  return {};
}

SeparatorFinding judge_separators(std::string_view last_line) {
  SeparatorFinding finding;
  const bool comma = last_line.find(',') != std::string_view::npos;
  const bool semicolon = last_line.find(';') != std::string_view::npos;
  if (comma) finding.message = "Comma separator";
  if (semicolon) {
    finding.semicolon_rewrite = true;
    finding.message = "Semicolon separator";
  }
  if (comma || semicolon) return finding;
  const bool blank = last_line.find(' ') != std::string_view::npos;
  const bool tab = last_line.find('\t') != std::string_view::npos;
  if (blank) finding.message = "Space separator";
  if (tab) finding.message = "TAB separator";
  finding.blank_rewrite = blank || tab;
  return finding;
}

FileLines scan_lines(std::string_view text) {
  FileLines lines;
  text = korvane::without_utf8_bom(text);
  bool first = true;
  while (!text.empty()) {
    const std::string_view line = korvane::next_line(text);
    if (first) lines.first = line;
    first = false;
    lines.last = line;
    if (line.find_first_not_of(" \t") != std::string_view::npos) lines.last_data = line;
    ++lines.count;
  }
  return lines;
}

std::string_view last_data_line(std::string_view text) {
  text = korvane::without_utf8_bom(text);
  std::size_t end = text.size();
  // A last line end makes no extra line.
  if (end > 0 && text[end - 1] == '\n') --end;
  while (true) {
    // The line that ends at `end`, from the LF before it, less its CR.
    const std::size_t lf = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1);
    const std::size_t start = lf == std::string_view::npos ? 0 : lf + 1;
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
    if (lf == std::string_view::npos) return {};
    end = lf;
  }
}

std::string_view first_line(std::string_view text) {
  text = korvane::without_utf8_bom(text);
  return text.empty() ? std::string_view() : korvane::next_line(text);
}

int32_t column_count(std::string_view first_line) {
  return 1 + static_cast<int32_t>(std::count(first_line.begin(), first_line.end(), ','));
}

bool charted(const PointRow& row) {
  if (!row.x.number || !row.y.number || !row.z.number) return false;
  return *row.x.number != 0 || *row.y.number != 0 || *row.z.number != 0;
}

int32_t left_out_rows(const PointTable& table) {
  return static_cast<int32_t>(std::count_if(table.rows.begin(), table.rows.end(),
                                            [](const PointRow& r) { return !charted(r); }));
}

void compute_distances(PointTable& table, double spacing, double percent) {
  double sum = 0;
  int64_t distances = 0;
  std::optional<double> min_x, max_x, min_y, max_y;
  const PointRow* previous = nullptr;
  for (PointRow& row : table.rows) {
    row.dxy.reset();
    row.dxyz.reset();
    row.check = SpacingCheck::kNone;
    if (!charted(row)) {
      previous = &row;
      continue;
    }
    if (previous && charted(*previous)) {
      const double dx = *row.x.number - *previous->x.number;
      const double dy = *row.y.number - *previous->y.number;
      const double dz = *row.z.number - *previous->z.number;
      const double dxy = std::sqrt(dx * dx + dy * dy);
      const double dxyz = std::sqrt(dz * dz + dxy * dxy);
      row.dxy = dxy;
      row.dxyz = dxyz;
      row.check = std::fabs(spacing - dxyz) > spacing * percent / 100 ? SpacingCheck::kRed
                                                                      : SpacingCheck::kWhite;
      sum += dxy;
      ++distances;
    }
    {
      const double x = *row.x.number;
      const double y = *row.y.number;
      min_x = min_x ? std::min(*min_x, x) : x;
      max_x = max_x ? std::max(*max_x, x) : x;
      min_y = min_y ? std::min(*min_y, y) : y;
      max_y = max_y ? std::max(*max_y, y) : y;
    }
    previous = &row;
  }
  table.mean_spacing.reset();
  if (!table.rows.empty()) {
    table.mean_spacing = distances == 0 ? std::optional<int32_t>(0)
                                        : korvane::to_int32(sum / static_cast<double>(distances));
  }
  table.range_x.reset();
  table.range_y.reset();
  table.xy_ratio.reset();
  if (min_x) {
    table.range_x = *max_x - *min_x;
    table.range_y = *max_y - *min_y;
    if (*table.range_y != 0) {
      if (std::optional<int16_t> ratio = korvane::to_int16(*table.range_x / *table.range_y)) {
        table.xy_ratio = *ratio == 0 ? int16_t{1} : *ratio;
      }
    }
  }
}

PointTable read_points(std::string_view text, const ReadSettings& settings, int16_t xy_factor,
                       int16_t z_factor) {
  PointTable table;
  table.xy_factor = xy_factor;
  table.z_factor = z_factor;
  const int32_t columns = settings.columns;
  const bool readable = columns >= 4 && columns <= kMaxColumns;
  const ColumnRoles roles = columns == 4 ? ColumnRoles{} : settings.roles;
  text = korvane::without_utf8_bom(text);
  table.rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  while (!text.empty()) {
    const std::string_view line = korvane::next_line(text);
    PointRow& row = table.rows.emplace_back();
    if (!readable) continue;
    const std::vector<std::string> fields = korvane::split_xyz_fields(line);
    row.station = take(fields, roles.station, columns);
    row.x = value_of(take(fields, roles.x, columns));
    row.y = value_of(take(fields, roles.y, columns));
    row.z = value_of(take(fields, roles.z, columns));
  }
  compute_distances(table, settings.spacing, settings.percent);
  return table;
}

}  // namespace meshmaker
