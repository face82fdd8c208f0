// make_sample_line <folder> <walk-line folder>
// Writes the suite's synthetic sample lines (the folders are created when
// missing): into the first folder LINE1.su over the two-layer model and
// LINE3L.su over the three-layer one, both with the geometry of
// sample_geometry(); into the second the walk-through line, LINE2.su over
// walk_line_model() with the geometry of walk_line_geometry(), and its
// station XYZ files LINE2.xyz (geophones) and LINE2_shots.xyz (shots, by
// shot number, for the geometry import), and LINE2_stations.xyz (the shots
// by the station numbers of the results window, -2 to 4).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "samples/sample_model.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_sample_line <folder> <walk-line folder>\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path walk_folder = argv[2];
  for (const std::filesystem::path& f : {folder, walk_folder}) {
    std::error_code ec;
    std::filesystem::create_directories(f, ec);
    if (ec) {
      std::fprintf(stderr, "make_sample_line: %s: %s\n", f.c_str(), ec.message().c_str());
      return 1;
    }
  }
  const samples::LineGeometry walk = samples::walk_line_geometry();
  const struct {
    const char* name;
    korvane::Status written;
  } files[] = {
      {"LINE1.su", samples::write_line(folder / "LINE1.su", samples::two_layer_model(),
                                       samples::sample_geometry())},
      {"LINE3L.su", samples::write_line(folder / "LINE3L.su", samples::three_layer_model(),
                                        samples::sample_geometry())},
      {"LINE2.su", samples::write_line(walk_folder / "LINE2.su", samples::walk_line_model(), walk)},
      {"LINE2.xyz", samples::write_geophone_xyz(walk_folder / "LINE2.xyz", walk)},
      {"LINE2_shots.xyz", samples::write_shot_xyz(walk_folder / "LINE2_shots.xyz", walk)},
      {"LINE2_stations.xyz",
       samples::write_shot_station_xyz(walk_folder / "LINE2_stations.xyz", walk, -2)},
  };
  for (const auto& file : files) {
    if (!file.written) {
      std::fprintf(stderr, "make_sample_line: %s: %s\n", file.name,
                   file.written.error().detail.c_str());
      return 1;
    }
  }
  return 0;
}
