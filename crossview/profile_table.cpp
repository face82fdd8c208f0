#include "crossview/profile_table.h"

#include <algorithm>
#include <cmath>

#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/results_table.h"
#include "shared/separator_rewrite.h"
#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace crossview {

namespace rt = korvane::results_table;
using korvane::CsvRow;
using korvane::ErrorCode;

namespace {

const std::string& cell(const CsvRow& row, std::size_t column) {
  static const std::string empty;
  return column < row.size() ? row[column] : empty;
}

// A row whose first field is a number as a whole: a station, zero and
// negative numbers included, as kv16 numbers them.
bool names_station(const CsvRow& row) {
  return korvane::whole_text_number(korvane::trim(cell(row, rt::kStation))).has_value();
}

}  // namespace

korvane::Result<std::string> normalise_separators(const std::string& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes) return bytes;
  std::string& text = *bytes;
  if (text.find('\0') != std::string::npos) return korvane::fail(ErrorCode::kBadFormat, path);
  if (text.find(';') == std::string::npos) return bytes;
  text = korvane::separators_to_commas(text, korvane::SeparatorKind::kSemicolon);
  if (korvane::Status written = korvane::write_file_atomically(path, text); !written) {
    return korvane::Failure{written.error()};
  }
  return bytes;
}

std::string refused_file_text(const std::string& path, const korvane::Error& error) {
  if (error.code == ErrorCode::kBadFormat) {
    return path + " is not a text table (it holds NUL bytes): nothing was loaded";
  }
  if (error.code == ErrorCode::kWriteFailed || error.code == ErrorCode::kOpenFailed) {
    return "Cannot write " + path + ": " + error.detail;
  }
  return "Cannot read " + path + ": " + error.detail;
}

int32_t read_whole(const std::string& text, int32_t previous) {
  return korvane::to_int32_or(korvane::leading_number(text), previous);
}

bool runs_downward(const std::vector<CsvRow>& grid) {
  const int32_t count = station_count(grid);
  if (count < 2) return false;
  return read_whole(cell(grid[static_cast<std::size_t>(count)], rt::kStation), 0) <
         read_whole(cell(grid[1], rt::kStation), 0);
}

int32_t station_count(const std::vector<CsvRow>& grid) {
  int32_t count = 0;
  for (std::size_t r = 1; r < grid.size(); ++r) {
    if (!names_station(grid[r])) break;
    ++count;
  }
  return count;
}

Selection select_stations(const std::vector<CsvRow>& grid, int32_t first, int32_t last) {
  Selection out;
  std::vector<ProfileEntry>& entries = out.entries;
  const bool descending = runs_downward(grid);
  double distance = 0, highest = 0;
  int32_t last_station = 0, last_v1 = 0, last_v2 = 0, last_v3 = 0, last_v4 = 0;
  for (std::size_t r = 1; r < grid.size(); ++r) {
    const CsvRow& row = grid[r];
    // A value past 32 bits keeps the value the previous row gave.
    last_station = read_whole(cell(row, rt::kStation), last_station);
    const int32_t s = last_station;
    if (descending ? (s > first || s < last) : (s < first || s > last)) continue;
    ProfileEntry e;
    e.station = s;
    e.x = korvane::leading_number(cell(row, rt::kX));
    e.y = korvane::leading_number(cell(row, rt::kY));
    e.z = korvane::leading_number(cell(row, rt::kZ));
    e.v1 = last_v1 = read_whole(cell(row, rt::kV1), last_v1);
    e.e1 = korvane::leading_number(cell(row, rt::kE1));
    e.v2 = last_v2 = read_whole(cell(row, rt::kV2), last_v2);
    e.e2 = korvane::leading_number(cell(row, rt::kE2));
    e.v3 = last_v3 = read_whole(cell(row, rt::kV3), last_v3);
    e.e3 = korvane::leading_number(cell(row, rt::kE3));
    e.v4 = last_v4 = read_whole(cell(row, rt::kV4), last_v4);
    if (e.z > highest) {
      highest = e.z;
      out.datum = korvane::plain_text(std::floor(e.z / 10) * 10 + 10);
    }
    const double thickness = e.e1 + e.e2 + e.e3;
    if (thickness > out.max_thickness) out.max_thickness = thickness;
    if (!entries.empty()) {
      const ProfileEntry& p = entries.back();
      distance += std::sqrt((e.x - p.x) * (e.x - p.x) + (e.y - p.y) * (e.y - p.y));
      e.distance = distance;
      out.length = distance;
    }
    entries.push_back(e);
  }

  return out;
}

LoadOutcome Lecture_CSV(CrossviewState& state, const std::string& path, LoadPrompts& prompts) {
  if (!korvane::file_exists(path)) return LoadOutcome::kMissing;
  korvane::Result<std::string> bytes = normalise_separators(path);
  if (!bytes) {
    // A failed rewrite leaves the file as it was; the table is still read
    // from what was read, with its separators turned.
    if (bytes.error().code != ErrorCode::kWriteFailed &&
        bytes.error().code != ErrorCode::kOpenFailed) {
      prompts.critical(refused_file_text(path, bytes.error()));
      return LoadOutcome::kRefused;
    }
    korvane::Result<std::string> again = korvane::read_whole_file(path);
    if (!again) {
      prompts.critical(refused_file_text(path, again.error()));
      return LoadOutcome::kRefused;
    }
    bytes = korvane::separators_to_commas(*again, korvane::SeparatorKind::kSemicolon);
  }
  std::vector<CsvRow> grid = korvane::split_csv_text(korvane::decode_text(*bytes));
  // tablejoin's joined table has no heading line: its first line is a station.
  if (!grid.empty() && names_station(grid[0])) {
    grid.insert(grid.begin(), CsvRow(std::begin(rt::kHeadings), std::end(rt::kHeadings)));
  }
  if (const std::optional<std::string> bad = rt::column_mismatch(grid)) {
    prompts.critical(path + " cannot be read by its columns: " + *bad + "; nothing was loaded");
    return LoadOutcome::kRefused;
  }

  const int32_t count = station_count(grid);
  int32_t previous = 0;
  auto station_of = [&](std::size_t row) {
    previous =
        read_whole(row < grid.size() ? cell(grid[row], rt::kStation) : std::string(), previous);
    return previous;
  };
  const int32_t file_first = grid.size() > 1 ? station_of(1) : 0;
  const int32_t file_last = count > 0 ? station_of(static_cast<std::size_t>(count)) : 0;

  const std::optional<std::string> first_answer =
      prompts.ask("Enter the first station number of the profile", korvane::plain_text(file_first));
  // A table's stations may run either way: first and last follow its order.
  // An answer beyond the table's first station is held to it, and so is one
  // beyond its last; a last station before the first is refused.
  const bool descending = file_last < file_first;
  const auto answer = [&](const std::optional<std::string>& text, int32_t proposed) {
    const std::string typed(korvane::trim(text.value_or(std::string())));
    return typed.empty() ? proposed : read_whole(typed, proposed);
  };
  int32_t first = answer(first_answer, file_first);
  first = descending ? std::min(first, file_first) : std::max(first, file_first);
  const std::optional<std::string> last_answer =
      prompts.ask("Enter the last station number of the profile", korvane::plain_text(file_last));
  int32_t last = answer(last_answer, file_last);
  last = descending ? std::max(last, file_last) : std::min(last, file_last);
  if (!descending && last < file_first) {
    prompts.critical("Error: Last Station < First Station");
    return LoadOutcome::kStationsRefused;
  }
  if (descending && last > file_first) {
    prompts.critical("Error: Last Station > First Station");
    return LoadOutcome::kStationsRefused;
  }

  Selection selection = select_stations(grid, first, last);
  state.grid = std::move(grid);
  state.Station_Count = count;
  state.File_First_Station = file_first;
  state.First_Station = first;
  state.Last_Station = last;
  state.Grid_Rows = static_cast<int32_t>(state.grid.size());
  state.Profile_Data = std::move(selection.entries);
  state.Max_Thickness = selection.max_thickness;
  state.Profile_Length = selection.length;
  if (selection.datum) state.boxes.Text2 = *selection.datum;
  return LoadOutcome::kLoaded;
}

std::string grid_tool_tip(const CrossviewState& state, int grid_row) {
  double distance = 0;
  if (grid_row >= 1 && static_cast<std::size_t>(grid_row) < state.grid.size()) {
    const int32_t station = read_whole(cell(state.grid[grid_row], rt::kStation), 0);
    for (const ProfileEntry& e : state.Profile_Data) {
      if (station != 0 && e.station == station) {
        distance = e.distance;
        break;
      }
    }
  }
  return "Distance=" + korvane::number_text(std::floor(10 * distance) / 10);
}

}  // namespace crossview
