#include "kv16/sections/export_tomography.h"

#include <algorithm>

#include "kv16/sections/export_names.h"
#include "kv16/traveltime/curve_colours.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

using korvane::format_pattern;

double to_hundredths(double value) {
  return hundredths(value).value_or(value);
}

bool valid_pick(float pick) {
  return pick > 0.0f && pick < 999.0f;
}

}  // namespace

std::string Tomography_File_Name(std::string_view project_file) {
  return export_file_name(project_file, ".asc");
}

std::string Tomography_Other_Name(std::string_view project_file) {
  return project_stem_name(project_file, "2.ASC");
}

double Tomography_Spacing_Proposal(const ProjectModel& model) {
  const int intervals = std::min(3, model.Nb_Geophones - 1);
  if (intervals < 1) return 0;
  double sum = 0;
  for (int j = 1; j <= intervals; ++j) {
    sum += static_cast<double>(model.Receiver_Table(receiver_row::kDistance, j + 1)) -
           static_cast<double>(model.Receiver_Table(receiver_row::kDistance, j));
  }
  return to_hundredths(sum / intervals);
}

bool Shot_Has_Picks(const ProjectModel& model, int shot) {
  double sum = 0;
  for (int j = 1; j <= model.Nb_Geophones; ++j) sum += model.Picks(shot, j);
  return sum > 0;
}

std::vector<int> Tomography_Shots(const ProjectModel& model, bool offset_shots) {
  int first = 1;
  int last = model.Nb_Shots;
  if (!offset_shots) {
    const ShotRange range = Shots_Inside_Line(model);
    first = range.first;
    last = range.last;
  }
  std::vector<int> shots;
  for (int i = first; i <= last && i <= model.Nb_Shots; ++i) {
    if (Shot_Has_Picks(model, i)) shots.push_back(i);
  }
  return shots;
}

double Recherche_Station_Tir(const ProjectModel& model, int shot, double spacing) {
  const double position = shot_value(model.Shot_Position, shot);
  const double length = value_of(model.Line_Length);
  const auto outer = [&] {
    const double first = model.Receiver_Table(receiver_row::kDistance, 1);
    return to_hundredths(1.0 + (position - first) / spacing);
  };
  if (position >= length || position <= 0) return outer();
  int j1 = 0;
  float best = 999.0f;
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    const float pick = model.Picks(shot, j);
    if (valid_pick(pick) && pick < best) {
      best = pick;
      j1 = j;
    }
  }
  if (j1 == 0) return outer();
  int j2 = 0;
  best = 999.0f;
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    const float pick = model.Picks(shot, j);
    if (j != j1 && valid_pick(pick) && pick < best) {
      best = pick;
      j2 = j;
    }
  }
  if (j2 == 0) return j1;
  return to_hundredths((j1 + j2) / 2.0);
}

std::string Tomography_Text(const ProjectModel& model, const std::vector<TomographyShot>& shots) {
  std::string out(kTomographyHeading);
  out += "\r\n";
  for (const TomographyShot& entry : shots) {
    const int i = entry.shot;
    const double shot_elevation = shot_value(model.Shot_Elevation, i);
    const std::string head =
        format_pattern(i, "####0") + ";" + format_pattern(entry.station, "###0.0") + ";";
    const std::string tail = ";" + format_pattern(shot_elevation, "###0.00") + "\r\n";
    for (int j = 1; j <= model.Nb_Geophones; ++j) {
      const float pick = model.Picks(i, j);
      const double seconds = pick > 0.0f ? korvane::as_single(pick) / 1000.0 : -1.0;
      out += head + format_pattern(j, "###0.0") + ";" + format_pattern(seconds, "###0.0000") + ";" +
             korvane::format_pattern_single(model.Receiver_Table(receiver_row::kElevation, j),
                                            "###0.00") +
             tail;
    }
  }
  return out;
}

}  // namespace kv16
