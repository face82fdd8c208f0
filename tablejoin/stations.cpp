#include "tablejoin/stations.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/results_table.h"
#include "shared/station_xyz.h"
#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace tablejoin {

namespace rt = korvane::results_table;
using korvane::ErrorCode;

namespace {

double cell_value(const korvane::CsvRow& row, std::size_t cell) {
  return cell < row.size() ? korvane::leading_number(row[cell]) : 0.0;
}

void set_cell(korvane::CsvRow& row, std::size_t cell, std::string text) {
  if (row.size() <= cell) row.resize(cell + 1);
  row[cell] = std::move(text);
}

// The mean of two values of one layer, a value 0 (not given) taking the other's.
double layer_mean(double a, double b, bool velocity) {
  if (a == 0) return b;
  if (b == 0) return a;
  const double mean = (a + b) / 2;
  return velocity ? std::floor(mean) : mean;
}

// The station number a station-file cell holds as a whole text, when it is a
// whole number of 32 bits.
std::optional<int32_t> station_key(const std::string& cell) {
  const std::optional<double> value = korvane::whole_text_number(cell);
  if (!value || *value != std::floor(*value)) return std::nullopt;
  return korvane::to_int32(*value);
}

}  // namespace

double station_of(const korvane::CsvRow& row) {
  return cell_value(row, rt::kStation);
}

namespace {

// The decoded text of a table file, refusing one that holds NUL bytes.
korvane::Result<std::string> text_file(const std::filesystem::path& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes) return korvane::Failure{bytes.error()};
  if (bytes->find('\0') != std::string::npos) {
    return korvane::fail(ErrorCode::kBadFormat, path.string());
  }
  return korvane::decode_text(*bytes);
}

}  // namespace

Table station_rows(std::string_view text) {
  Table rows;
  while (!text.empty()) {
    const std::string_view line = korvane::next_line(text);
    if (korvane::trim(line).empty()) continue;
    rows.push_back(korvane::split_xyz_fields(line));
  }
  return rows;
}

korvane::Result<Table> read_station_file(const std::filesystem::path& path) {
  korvane::Result<std::string> text = text_file(path);
  if (!text) return korvane::Failure{text.error()};
  korvane::Result<std::vector<korvane::StationXyzPoint>> points =
      korvane::read_station_xyz(*text, {.accept_semicolon = true, .skip_heading = true});
  if (!points) {
    return korvane::fail(points.error().code, path.string() + ": " + points.error().detail);
  }
  Table rows;
  rows.reserve(points->size());
  for (const korvane::StationXyzPoint& p : *points) {
    rows.push_back({std::string(korvane::trim(p.station)), korvane::plain_text(p.x),
                    korvane::plain_text(p.y), korvane::plain_text(p.z)});
  }
  return rows;
}

korvane::Result<Table> read_table_file(const std::filesystem::path& path) {
  korvane::Result<std::string> text = text_file(path);
  if (!text) return korvane::Failure{text.error()};
  return korvane::split_csv_text(*text);
}

std::size_t match_coordinates(Table& table, const Table& stations) {
  std::unordered_map<int32_t, std::size_t> last_row;  // station -> last station-file row
  last_row.reserve(stations.size());
  for (std::size_t j = 0; j < stations.size(); ++j) {
    if (stations[j].empty()) continue;
    if (std::optional<int32_t> key = station_key(stations[j][0])) last_row[*key] = j;
  }
  std::size_t matched = 0;
  for (korvane::CsvRow& row : table) {
    const std::optional<int32_t> s = korvane::to_int32(station_of(row));
    if (!s) continue;
    const auto found = last_row.find(*s);
    if (found == last_row.end()) continue;
    const korvane::CsvRow& point = stations[found->second];
    for (std::size_t cell = rt::kX; cell <= rt::kZ; ++cell) {
      set_cell(row, cell, cell < point.size() ? point[cell] : std::string());
    }
    ++matched;
  }
  return matched;
}

CoordinateCoverage coordinate_coverage(const Table& table, const Table& stations) {
  std::unordered_set<int32_t> known;
  for (const korvane::CsvRow& point : stations) {
    if (point.empty()) continue;
    if (std::optional<int32_t> key = station_key(point[0])) known.insert(*key);
  }
  CoordinateCoverage coverage;
  std::unordered_set<std::string> said;
  for (const korvane::CsvRow& row : table) {
    const std::string name = row.empty() ? std::string() : std::string(korvane::trim(row[0]));
    if (!said.insert(name).second) continue;
    const std::optional<int32_t> s = korvane::to_int32(station_of(row));
    (s && known.contains(*s) ? coverage.matched : coverage.missing).push_back(name);
  }
  return coverage;
}

std::string coordinates_report(const CoordinateCoverage& coverage) {
  std::string text = std::to_string(coverage.matched.size()) + " station(s) got their X, Y and Z";
  if (coverage.missing.empty()) return text;
  text += "; no coordinates for station(s) ";
  constexpr std::size_t kNamed = 10;
  const std::vector<std::string>& missing = coverage.missing;
  for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i) {
    if (i > 0) text += ", ";
    text += missing[i];
  }
  if (missing.size() > kNamed)
    text += " ... and " + std::to_string(missing.size() - kNamed) + " more";
  return text;
}

std::vector<double> average_stations(Table& table) {
  std::vector<double> to_check;
  for (std::size_t r = 0; r + 1 < table.size(); ++r) {
    korvane::CsvRow& a = table[r];
    korvane::CsvRow& b = table[r + 1];
    const double station = station_of(a);
    if (station != station_of(b)) continue;
    const double v3a = cell_value(a, rt::kV3);
    const double v3b = cell_value(b, rt::kV3);
    if ((v3a > 0 && v3b == 0) || (v3b > 0 && v3a == 0)) to_check.push_back(station);
    for (std::size_t cell = rt::kV1; cell <= rt::kV5; ++cell) {
      const bool velocity = (cell - rt::kV1) % 2 == 0;
      const std::string mean =
          korvane::plain_text(layer_mean(cell_value(a, cell), cell_value(b, cell), velocity));
      set_cell(a, cell, mean);
      set_cell(b, cell, mean);
    }
  }
  return to_check;
}

std::string check_station_text(double station) {
  return "You must check station " + korvane::number_text(station);
}

std::string final_table_text(const Table& table) {
  std::string out = std::string(kFinalHeading) + "\r\n";
  for (std::size_t r = 0; r < table.size(); ++r) {
    if (r + 1 < table.size() && station_of(table[r]) == station_of(table[r + 1])) continue;
    const korvane::CsvRow& row = table[r];
    for (std::size_t cell = 0; cell < rt::kFieldCount; ++cell) {
      if (cell > 0) out += ',';
      if (cell >= row.size()) continue;
      for (char c : row[cell]) {
        if (c != ' ') out += c;
      }
    }
    out += "\r\n";
  }
  return out;
}

std::string table_text(const Table& table) {
  return korvane::join_csv_text(table);
}

std::string final_path(const std::string& joined_path) {
  const std::size_t keep = joined_path.size() > 4 ? joined_path.size() - 4 : 0;
  return joined_path.substr(0, keep) + "_FIN.CSV";
}

}  // namespace tablejoin
