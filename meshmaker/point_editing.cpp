#include "meshmaker/point_editing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "shared/csv_text.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"
#include "shared/text_util.h"

namespace meshmaker {
namespace {

double loose(const PointValue& value) {
  return value.number ? *value.number : korvane::leading_number(value.text);
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string value_text(const PointValue& value) {
  return value.number ? korvane::plain_text(*value.number) : without_blanks(value.text);
}

// Smooths one coordinate of the rows; `member` picks X or Y.
void smooth(PointTable& table, PointValue PointRow::*member) {
  std::vector<std::optional<double>> before;
  before.reserve(table.rows.size());
  for (const PointRow& row : table.rows) before.push_back((row.*member).number);
  for (std::size_t i = 1; i + 1 < table.rows.size(); ++i) {
    if (!before[i - 1] || !before[i] || !before[i + 1]) continue;
    PointValue& value = table.rows[i].*member;
    value.number = (*before[i - 1] + 2 * *before[i] + *before[i + 1]) / 4;
    value.plain = true;
  }
}

}  // namespace

korvane::Status remove_row(PointTable& table, int32_t row, double spacing, double percent) {
  if (row < 0 || row >= table.line_count())
    return korvane::fail(korvane::ErrorCode::kOutOfRange, std::to_string(row + 1));
  table.rows.erase(table.rows.begin() + row);
  ++table.emptied_rows;
  if (table.rows.empty()) return {};
  const PointRow first = table.rows.front();
  compute_distances(table, spacing, percent);
  table.rows.front().dxy = first.dxy;
  table.rows.front().dxyz = first.dxyz;
  table.rows.front().check = first.check;
  return {};
}

void shift_elevations(PointTable& table, double shift) {
  for (PointRow& row : table.rows) {
    row.z = {.number = loose(row.z) + shift, .text = {}, .plain = true};
  }
}

void smooth_xy(PointTable& table) {
  smooth(table, &PointRow::x);
  smooth(table, &PointRow::y);
}

StationXyzText station_xyz_text(const PointTable& table) {
  StationXyzText out;
  out.text.reserve(table.rows.size() * 40);
  for (const PointRow& row : table.rows) {
    if (!row.x.number && !row.y.number && !row.z.number) {
      ++out.skipped;
      continue;
    }
    out.text += korvane::station_xyz_line(korvane::leading_number(row.station), loose(row.x),
                                          loose(row.y), loose(row.z));
  }
  return out;
}

std::string removal_rewrite_text(const PointTable& table) {
  std::string text;
  for (const PointRow& row : table.rows) {
    text += without_blanks(row.station) + ',' + value_text(row.x) + ',' + value_text(row.y) + ',' +
            value_text(row.z) + "\r\n";
  }
  return text;
}

std::string replace_all(std::string_view text, std::string_view search,
                        std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(search, from);
    if (at == std::string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(replacement);
    from = at + search.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string grid_text(const PointTable& table) {
  std::vector<korvane::CsvRow> rows;
  rows.reserve(static_cast<std::size_t>(table.shown_rows()) + 1);
  korvane::CsvRow titles;
  for (int c = 0; c < kPointColumnCount; ++c) titles.emplace_back(point_column_title(c));
  rows.push_back(std::move(titles));
  for (int32_t i = 0; i < table.shown_rows(); ++i) {
    korvane::CsvRow cells;
    for (int c = 0; c < kPointColumnCount; ++c)
      cells.push_back(table.shown_text(i, static_cast<PointColumn>(c)));
    rows.push_back(std::move(cells));
  }
  return korvane::join_csv_text(rows);
}

korvane::Result<std::string> interpolate_stations(std::string_view text, const ColumnRoles& roles) {
  struct Record {
    int64_t station;
    double x, y, z;
  };
  const std::pair<int32_t, const char*> named[] = {
      {roles.station, "Station"}, {roles.x, "X"}, {roles.y, "Y"}, {roles.z, "Z"}};
  for (const auto& [role, name] : named) {
    if (role < 1) return korvane::fail(korvane::ErrorCode::kInvalidArgument, name);
  }
  std::vector<Record> records;
  text = korvane::without_utf8_bom(text);
  while (!text.empty()) {
    const std::vector<std::string> fields = korvane::split_xyz_fields(korvane::next_line(text));
    const auto text_of = [&](int32_t role) -> std::string_view {
      const auto i = static_cast<std::size_t>(role - 1);
      return i < fields.size() ? std::string_view(fields[i]) : std::string_view();
    };
    const std::optional<double> station = korvane::whole_text_number(text_of(roles.station));
    if (!station) continue;
    const std::optional<int32_t> whole = korvane::to_int32(*station);
    if (!whole)
      return korvane::fail(korvane::ErrorCode::kOutOfRange, std::string(text_of(roles.station)));
    const auto field = [&](int32_t role) { return korvane::leading_number(text_of(role)); };
    records.push_back({*whole, field(roles.x), field(roles.y), field(roles.z)});
  }
  const int64_t first = records.empty() ? 0 : records.front().station;
  // The last station is that of a later record: a file of one record has
  // none, and its range ends at 0.
  const int64_t last = records.size() < 2 ? 0 : records.back().station;
  if (last < first) return std::string();
  const int64_t count = last - first + 1;
  if (count > kMaxInterpolatedStations)
    return korvane::fail(korvane::ErrorCode::kOutOfRange,
                         std::to_string(first) + " to " + std::to_string(last));
  struct Entry {
    bool filled = false;
    double x = 0, y = 0, z = 0;
    bool known() const { return x != 0 || y != 0; }
  };
  std::vector<Entry> entries(static_cast<std::size_t>(count));
  for (const Record& r : records) {
    if (r.station < first || r.station > last) continue;
    entries[static_cast<std::size_t>(r.station - first)] = {true, r.x, r.y, r.z};
  }
  // One pass: from each known station straight to the next one.
  std::size_t c = 0;
  while (c < entries.size() && !entries[c].known()) ++c;
  while (c < entries.size()) {
    std::size_t k = c + 1;
    while (k < entries.size() && !entries[k].known()) ++k;
    if (k == entries.size()) break;
    const double span = static_cast<double>(k - c);
    const Entry& a = entries[c];
    const Entry& b = entries[k];
    for (std::size_t i = c + 1; i < k; ++i) {
      const double t = static_cast<double>(i - c);
      entries[i] = {true, a.x + t * ((b.x - a.x) / span), a.y + t * ((b.y - a.y) / span),
                    a.z + t * ((b.z - a.z) / span)};
    }
    c = k;
  }
  std::string out;
  out.reserve(entries.size() * 40);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double station = static_cast<double>(first + static_cast<int64_t>(i));
    const Entry& e = entries[i];
    if (e.filled) {
      out += korvane::station_xyz_line(station, e.x, e.y, e.z);
    } else {
      out += korvane::plain_text(station) + ",,,\r\n";
    }
  }
  return out;
}

}  // namespace meshmaker
