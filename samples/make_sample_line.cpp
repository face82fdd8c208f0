// make_sample_line <output folder>
// Writes the suite's synthetic sample line into the folder (created when
// missing): LINE1.su over the two-layer model and LINE3L.su over the
// three-layer one, both with the geometry of sample_geometry().
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "samples/sample_model.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_sample_line <output folder>\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "make_sample_line: %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  const struct {
    const char* name;
    samples::LayeredModel model;
  } lines[] = {
      {"LINE1.su", samples::two_layer_model()},
      {"LINE3L.su", samples::three_layer_model()},
  };
  for (const auto& line : lines) {
    const korvane::Status written =
        samples::write_line(folder / line.name, line.model, samples::sample_geometry());
    if (!written) {
      std::fprintf(stderr, "make_sample_line: %s: %s\n", line.name, written.error().detail.c_str());
      return 1;
    }
  }
  return 0;
}
