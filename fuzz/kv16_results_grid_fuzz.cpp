// kv16's results table of a line: from a project file, the heading row and
// one row of 13 cells a shot on the line; then the X, Y and Z of a station
// XYZ file in the rows of its stations, the other rows left as they were.
// Input: the project's number (a byte, the name "<n>.KV5"), the project
// file, "|XYZ|", the station XYZ file (";" and a heading line allowed).

#include <cstdint>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/depth/results_grid.h"
#include "kv16/project/project_file.h"
#include "kv16/traveltime/curve_colours.h"
#include "shared/numbers.h"
#include "shared/results_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  namespace rt = korvane::results_table;
  korvane::fuzz::InputFields fields(data, size);
  const int number = fields.byte();
  const auto parts = korvane::fuzz::split_once(fields.rest(), "|XYZ|");
  kv16::ProjectModel model;
  if (!kv16::read_project_text(parts.head, model)) return 0;
  kv16::Split_Project_Path(model, "/data/" + std::to_string(number) + ".KV5");

  kv16::InterpretationState state;
  kv16::ResultRows rows = kv16::Results_Rows(model, state);
  const kv16::ShotRange range = kv16::Shots_Inside_Line(model);
  expect(rows.size() == static_cast<size_t>(range.last - range.first + 2),
         "the headings and a row a shot on the line");
  expect(rows[0] == std::vector<std::string>(std::begin(rt::kHeadings), std::end(rt::kHeadings)),
         "row 0 holds the headings");
  for (size_t r = 1; r < rows.size(); ++r) {
    expect(rows[r].size() == rt::kFieldCount, "13 cells a row");
    expect(rows[r][rt::kStation] == korvane::plain_text(number - 1.0 + static_cast<double>(r - 1)),
           "stations count on from the project's number");
  }

  const auto points =
      korvane::read_station_xyz(parts.tail, {.accept_semicolon = true, .skip_heading = true});
  if (!points) return 0;
  const auto by_station = korvane::station_xyz_by_station(*points);
  const kv16::ResultRows before = rows;
  const int filled = kv16::Apply_Station_Xyz(rows, by_station);
  int expected_filled = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto found = by_station.find(number - 1 + static_cast<int32_t>(r - 1));
    if (found == by_station.end()) {
      expect(rows[r] == before[r], "a row of a station the file lacks stays");
      continue;
    }
    ++expected_filled;
    std::vector<std::string> expected = before[r];
    expected[rt::kX] = korvane::plain_text(found->second.x);
    expected[rt::kY] = korvane::plain_text(found->second.y);
    expected[rt::kZ] = korvane::plain_text(found->second.z);
    expect(rows[r] == expected, "a station's row takes its X, Y and Z, nothing else");
  }
  expect(filled == expected_filled, "every row of a listed station is filled");
  return 0;
}
