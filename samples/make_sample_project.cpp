// make_sample_project <output folder> [LINE1 | LINE2]
// Writes the project files of the sample lines into the folder, beside the
// SU files that make_sample_line writes there: LINE1.KV5 (the geometry of
// sample_geometry() and, as picks, the analytic first breaks of the
// two-layer model) and LINE2.KV5 (the walk-through line: walk_line_geometry()
// with its elevations and off-end shots, the first breaks of
// walk_line_model()), so that kv16 opens each line with its travel-time
// curves. With a line name only that line's project is written.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"
#include "samples/sample_model.h"

namespace {

struct SampleLine {
  const char* name;
  samples::LayeredModel layers;
  samples::LineGeometry geometry;
};

kv16::ProjectModel sample_project(const std::filesystem::path& folder, const SampleLine& line) {
  const samples::LayeredModel& layers = line.layers;
  const samples::LineGeometry& geometry = line.geometry;

  kv16::ProjectModel project;
  project.Nb_Shots = static_cast<int16_t>(geometry.shots.size());
  project.Nb_Geophones = static_cast<int16_t>(geometry.geophones.size());
  kv16::Size_Project_Arrays(project);
  // Distances are measured from end shot 1 at position 0, the last end shot
  // stands at the line length; off-end shots lie before 0 and beyond it.
  project.Line_Length = geometry.geophones.back() + geometry.geophones.front();
  project.SU_File = (folder / (std::string(line.name) + ".su")).string();
  project.End_Shot_1 = 0.0;

  for (int j = 1; j <= project.Nb_Geophones; ++j) {
    const double position = geometry.geophones[static_cast<std::size_t>(j - 1)];
    project.Receiver_Table(kv16::receiver_row::kElevation, j) =
        static_cast<float>(samples::elevation_at(geometry, position));
    project.Receiver_Table(kv16::receiver_row::kDistance, j) = static_cast<float>(position);
  }
  for (int i = 1; i <= project.Nb_Shots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const double shot = geometry.shots[index - 1];
    project.Shot_Elevation[index] = samples::elevation_at(geometry, shot);
    project.Shot_Position[index] = shot;
    project.Shot_Depth[index] = 0.0;
    for (int j = 1; j <= project.Nb_Geophones; ++j) {
      const double offset = geometry.geophones[static_cast<std::size_t>(j - 1)] - shot;
      project.Picks(i, j) = static_cast<float>(samples::first_arrival_ms(layers, offset));
    }
  }
  // The reciprocal time between the two end shots.
  project.Total_Time = samples::first_arrival_ms(layers, kv16::value_of(project.Line_Length));
  return project;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: make_sample_project <output folder> [LINE1 | LINE2]\n", stderr);
    return 2;
  }
  const SampleLine lines[] = {
      {"LINE1", samples::two_layer_model(), samples::sample_geometry()},
      {"LINE2", samples::walk_line_model(), samples::walk_line_geometry()},
  };
  const std::string_view only = argc == 3 ? argv[2] : "";
  if (!only.empty() && only != lines[0].name && only != lines[1].name) {
    std::fprintf(stderr, "make_sample_project: no sample line %s\n", argv[2]);
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(argv[1], ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "make_sample_project: %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  for (const SampleLine& line : lines) {
    if (!only.empty() && only != line.name) continue;
    const std::filesystem::path path = folder / (std::string(line.name) + ".KV5");
    const korvane::Status written = kv16::Write_Project_File(sample_project(folder, line), path);
    if (!written) {
      std::fprintf(stderr, "make_sample_project: %s\n", written.error().detail.c_str());
      return 1;
    }
  }
  return 0;
}
