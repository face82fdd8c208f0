#include "kv16/sections/export_delay_csv.h"

#include <cmath>

#include "kv16/sections/export_names.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

using korvane::number_text;

constexpr const char* kHeadingsXyz[] = {
    "Travel Time", "Geophone", "X", "Y", "Z", "v1", "v2", "V3", "V4", "E1", "E2", "E3", "Bed Rock"};
constexpr const char* kHeadingsGrid[] = {"Travel Time", "Geophone", "Distance", "",   "Z",
                                         "v1",          "v2",       "V3",       "V4", "E1",
                                         "E2",          "E3",       "Bed Rock"};

// A value as the CSV rounds it: the hundredths when they fit 16 bits, else
// the stored value.
struct Rounded {
  double value = 0;
  bool rounded = false;
};

Rounded round_stored(float stored) {
  const std::optional<double> r = hundredths(korvane::as_single(stored));
  if (r) return {*r, true};
  return {static_cast<double>(stored), false};
}

std::string rounded_text(const Rounded& r) {
  return r.rounded ? number_text(r.value)
                   : korvane::number_text_single(static_cast<float>(r.value));
}

std::string cell(const std::vector<std::string>& cells, int receiver) {
  if (receiver < 0 || static_cast<std::size_t>(receiver) >= cells.size()) return {};
  return cells[static_cast<std::size_t>(receiver)];
}

const korvane::StationXyzPoint* point_of(const std::vector<korvane::StationXyzPoint>& points,
                                         int receiver) {
  for (const korvane::StationXyzPoint& point : points) {
    const std::optional<double> station = korvane::whole_text_number(point.station);
    if (station && *station == receiver) return &point;
  }
  return nullptr;
}

}  // namespace

std::string Delay_Csv_Name(std::string_view project_file) {
  return export_file_name(project_file, "_delay.csv");
}

bool Delays_Computed(const ProjectModel& model) {
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    if (model.Receiver_Table(receiver_row::kDelayTime, j) != 0.0f) return true;
  }
  return false;
}

std::string Delay_Csv_Rounded_Text(float value) {
  return rounded_text(round_stored(value));
}

std::string Delay_Csv_Text(const ProjectModel& model, const DelayCsvInput& input) {
  const bool with_xyz = input.xyz.has_value();
  std::string out;
  const auto& headings = with_xyz ? kHeadingsXyz : kHeadingsGrid;
  for (std::size_t k = 0; k < std::size(headings); ++k) {
    if (k > 0) out += ';';
    out += headings[k];
  }
  out += "\r\n";
  const std::string name = project_name_of(model.Project_File);
  const Array2D<float>& table = model.Receiver_Table;
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    std::string x, y, z;
    if (with_xyz) {
      if (const korvane::StationXyzPoint* point = point_of(*input.xyz, j)) {
        x = number_text(point->x);
        y = number_text(point->y);
        z = number_text(point->z);
      }
    } else {
      x = number_text(korvane::leading_number(cell(input.distance_cells, j)));
      z = number_text(korvane::leading_number(cell(input.elevation_cells, j)));
    }
    const Rounded e1 = round_stored(table(receiver_row::kE1, j));
    const Rounded e2 = round_stored(table(receiver_row::kE2, j));
    const Rounded e3 = round_stored(table(receiver_row::kE3, j));
    const double sum = e1.value + e2.value + e3.value;
    const std::optional<double> bedrock = hundredths(sum);
    const std::string fields[] = {
        name,
        number_text(j),
        x,
        y,
        z,
        Delay_Csv_Rounded_Text(table(receiver_row::kV1, j)),
        Delay_Csv_Rounded_Text(table(receiver_row::kV2, j)),
        Delay_Csv_Rounded_Text(table(receiver_row::kV3, j)),
        Delay_Csv_Rounded_Text(table(receiver_row::kV4, j)),
        rounded_text(e1),
        rounded_text(e2),
        rounded_text(e3),
        number_text(bedrock.value_or(sum)),
    };
    for (std::size_t k = 0; k < std::size(fields); ++k) {
      if (k > 0) out += ';';
      out += fields[k];
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace kv16
