#include "kv16/depth/results_grid.h"

#include <cctype>
#include "kv16/traveltime/curve_colours.h"
#include "kv16/velocity/layer_model.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/results_table.h"

namespace kv16 {

namespace {

namespace rt = korvane::results_table;

std::string whole_text(double value) {
  return korvane::plain_text(korvane::whole_part(value));
}

std::string thickness_text(const OptionalNumber& value) {
  return value ? korvane::plain_text(*value) : std::string();
}

}  // namespace

ResultRows Results_Rows(const ProjectModel& model, InterpretationState& state) {
  ResultRows rows;
  rows.emplace_back(std::begin(rt::kHeadings), std::end(rt::kHeadings));
  const ShotRange range = Shots_Inside_Line(model);
  const double base = korvane::leading_number(model.Project_Name) - 1;
  int counter = 0;
  for (int shot = range.first; shot <= range.last; ++shot) {
    std::vector<std::string> row(rt::kFieldCount);
    row[rt::kStation] = korvane::plain_text(korvane::nearest(base + counter));
    ++counter;
    state.V1 = state.V2 = state.V3 = state.V4 = state.V5 = 0;
    Shot_Layer_Velocities(model, shot, state);
    row[rt::kV1] = whole_text(state.V1);
    row[rt::kV2] = whole_text(state.V2);
    row[rt::kV3] = whole_text(state.V3);
    row[rt::kV4] = " " + whole_text(state.V4);
    row[rt::kV5] = korvane::number_text(state.V5);
    row[rt::kE1] = thickness_text(model.Shot_Thickness(shot, 1));
    row[rt::kE2] = thickness_text(model.Shot_Thickness(shot, 2));
    row[rt::kE3] = thickness_text(model.Shot_Thickness(shot, 3));
    row[rt::kE4] = thickness_text(model.Shot_Thickness(shot, 4));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::filesystem::path Results_Csv_Name(const std::string& project_file) {
  if (project_file.empty()) return {};
  return korvane::side_file_name(project_file, ".csv");
}

std::string Results_Caption(const std::string& project_name, const std::string& date_text) {
  std::string name = project_name;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "Seismic Profile  " + name + "    Date: " + date_text;
}

int Apply_Station_Xyz(ResultRows& rows, const std::map<int32_t, korvane::StationXyzPoint>& points) {
  int filled = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string>& row = rows[r];
    if (row.size() <= rt::kZ) continue;
    const std::optional<int32_t> station =
        korvane::to_int32(korvane::nearest(korvane::leading_number(row[rt::kStation])));
    if (!station) continue;
    const auto found = points.find(*station);
    if (found == points.end()) continue;
    row[rt::kX] = korvane::plain_text(found->second.x);
    row[rt::kY] = korvane::plain_text(found->second.y);
    row[rt::kZ] = korvane::plain_text(found->second.z);
    ++filled;
  }
  return filled;
}

}  // namespace kv16
