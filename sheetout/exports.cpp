#include "sheetout/exports.h"

#include "shared/numbers.h"

namespace sheetout {

std::string proposed_picture_name(const std::string& project_file, int plot_type) {
  if (project_file.empty()) return {};
  const std::size_t cut = plot_type >= 4 ? 4 : 3;
  const std::string stem =
      project_file.substr(0, project_file.size() >= cut ? project_file.size() - cut : 0);
  return stem + (plot_type >= 4 ? "z.svg" : "svg");
}

}  // namespace sheetout
