#include "kv16/sections/export_seisopt.h"

#include "kv16/sections/export_names.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

using korvane::format_pattern;

}  // namespace

SeisoptNames Seisopt_File_Names(std::string_view project_file) {
  return {project_stem_name(project_file, "_src"), project_stem_name(project_file, "_rec"),
          project_stem_name(project_file, "_obs")};
}

std::vector<int> Seisopt_Shots(const ProjectModel& model) {
  const double length = value_of(model.Line_Length);
  std::vector<int> shots;
  for (int i = 1; i <= model.Nb_Shots; ++i) {
    const double position = shot_value(model.Shot_Position, i);
    if (position >= 0 && position <= length) shots.push_back(i);
  }
  return shots;
}

SeisoptFiles Seisopt_Texts(const ProjectModel& model, const SeisoptOptions& options) {
  SeisoptFiles files;
  const std::vector<int> shots = Seisopt_Shots(model);
  files.shots = static_cast<int>(shots.size());
  for (int i : shots) {
    const double z = shot_value(model.Shot_Elevation, i) + options.elevation_to_add -
                     korvane::nearest(shot_value(model.Shot_Depth, i));
    files.sources +=
        format_pattern(shot_value(model.Shot_Position, i) + options.distance_to_add, "###0.00") +
        " " + format_pattern(z, "###0.00") + " " + korvane::number_text(model.Nb_Geophones) +
        "\r\n";
    for (int j = 1; j <= model.Nb_Geophones; ++j) {
      const double x = static_cast<std::size_t>(j) < options.receiver_x.size()
                           ? options.receiver_x[static_cast<std::size_t>(j)]
                           : model.Receiver_Table(receiver_row::kDistance, j);
      files.receivers +=
          format_pattern(x + options.distance_to_add, "###0.00") + " " +
          format_pattern(korvane::as_single(model.Receiver_Table(receiver_row::kElevation, j)) +
                             options.elevation_to_add,
                         "###0.00") +
          "\r\n";
      const float pick = model.Picks(i, j);
      const double seconds = pick > 0.0f ? korvane::as_single(pick) / 1000.0 : -1.0;
      files.observations += format_pattern(seconds, "###0.000000") + "\r\n";
      ++files.observation_lines;
    }
  }
  return files;
}

std::string Seisopt_Summary(const SeisoptFiles& files) {
  return "Remember ! This spread has " + korvane::number_text(files.observation_lines) +
         " first break picks and" + korvane::number_text(files.shots) + " shots";
}

}  // namespace kv16
