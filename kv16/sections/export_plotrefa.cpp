#include "kv16/sections/export_plotrefa.h"

#include <algorithm>

#include "kv16/sections/export_names.h"
#include "kv16/sections/export_tomography.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

constexpr std::string_view kSix = "###0.000000";

std::string six(double value) {
  return korvane::format_pattern(value, kSix);
}

double receiver_distance(const ProjectModel& model, int j) {
  return model.Receiver_Table(receiver_row::kDistance, j);
}

}  // namespace

std::string Plotrefa_File_Name(std::string_view project_file) {
  return export_file_name(project_file, ".VS");
}

std::string Plotrefa_Receiver_File_Name(std::string_view project_file) {
  return export_file_name(project_file, "_XZ.txt");
}

double Plotrefa_Spacing_Proposal(const ProjectModel& model) {
  const int intervals = std::min<int>(2, model.Nb_Geophones - 1);
  if (intervals < 1) return 0;
  return (receiver_distance(model, intervals + 1) - receiver_distance(model, 1)) / intervals;
}

bool Plotrefa_Asks_Distance(const ProjectModel& model) {
  return model.Nb_Shots >= 1 && shot_value(model.Shot_Position, 1) < 0;
}

std::string Plotrefa_Pick_Text(const ProjectModel& model, const PlotrefaOptions& options) {
  // The count is that of the shot blocks that follow, so a reader that
  // trusts it finds every block it looks for.
  const std::vector<int> shots = Tomography_Shots(model, options.offset_shots);
  std::string out = "1977 6 3.000000\r\n";
  out += "1 " + korvane::number_text(static_cast<double>(shots.size())) + " " +
         six(options.spacing) + "\r\n";
  for (int i : shots) {
    out += six(shot_value(model.Shot_Position, i) + options.distance_to_add) + " " +
           korvane::format_pattern(model.Nb_Geophones, "###0") + " " +
           six(shot_value(model.Shot_Depth, i)) + "\r\n";
    for (int j = 1; j <= model.Nb_Geophones; ++j) {
      out += six(receiver_distance(model, j) + options.distance_to_add) + " " +
             korvane::format_pattern_single(model.Picks(i, j), kSix) + " 2\r\n";
    }
  }
  return out;
}

std::string Plotrefa_Receiver_Text(const ProjectModel& model, const PlotrefaOptions& options) {
  std::string out;
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    out += six(receiver_distance(model, j) + options.distance_to_add) + " " +
           korvane::format_pattern_single(model.Receiver_Table(receiver_row::kElevation, j), kSix) +
           "\r\n";
  }
  return out;
}

}  // namespace kv16
