// make_sample_project <output folder>
// Writes the project file LINE1.KV5 of the sample line into the folder, beside
// the LINE1.su that make_sample_line writes there: the geometry of
// sample_geometry() and, as picks, the analytic first breaks of the
// two-layer model, so that kv16 opens the line with its travel-time curves.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"
#include "samples/sample_model.h"

namespace {

kv16::ProjectModel sample_project(const std::filesystem::path& folder) {
  const samples::LayeredModel layers = samples::two_layer_model();
  const samples::LineGeometry geometry = samples::sample_geometry();

  kv16::ProjectModel project;
  project.Nb_Shots = static_cast<int16_t>(geometry.shots.size());
  project.Nb_Geophones = static_cast<int16_t>(geometry.geophones.size());
  kv16::Size_Project_Arrays(project);
  // Distances are measured from end shot 1, the first shot of the line.
  const double origin = geometry.shots.front();
  project.Line_Length = geometry.shots.back() - origin;
  project.SU_File = (folder / "LINE1.su").string();
  project.End_Shot_1 = 0.0;

  for (int j = 1; j <= project.Nb_Geophones; ++j) {
    const double position = geometry.geophones[static_cast<std::size_t>(j - 1)];
    project.Receiver_Table(kv16::receiver_row::kElevation, j) =
        static_cast<float>(geometry.elevation);
    project.Receiver_Table(kv16::receiver_row::kDistance, j) =
        static_cast<float>(position - origin);
  }
  for (int i = 1; i <= project.Nb_Shots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const double shot = geometry.shots[index - 1];
    project.Shot_Elevation[index] = geometry.elevation;
    project.Shot_Position[index] = shot - origin;
    project.Shot_Depth[index] = 0.0;
    for (int j = 1; j <= project.Nb_Geophones; ++j) {
      const double offset = geometry.geophones[static_cast<std::size_t>(j - 1)] - shot;
      project.Picks(i, j) = static_cast<float>(samples::first_arrival_ms(layers, offset));
    }
  }
  // The reciprocal time between the two end shots.
  project.Total_Time =
      samples::first_arrival_ms(layers, geometry.shots.back() - geometry.shots.front());
  return project;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_sample_project <output folder>\n", stderr);
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(argv[1], ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "make_sample_project: %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  const korvane::Status written =
      kv16::Write_Project_File(sample_project(folder), folder / "LINE1.KV5");
  if (!written) {
    std::fprintf(stderr, "make_sample_project: %s\n", written.error().detail.c_str());
    return 1;
  }
  return 0;
}
