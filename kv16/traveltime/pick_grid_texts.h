#pragma once
// Texts and layout of the pick grid `Buildgrid` (core, no Qt).
//
// Layout, with NS = Nb_Shots and NG = Nb_Geophones: NG + 3 rows and NS + 4
// columns. Row 0: "Shot 1" .. "Shot NS", then "Distance", "Elevation",
// "Intercept"; column 0: "Geo.  1" .. (receivers), then "Distance" and
// "Elevation"; cell (i, j): pick of shot j at receiver i ("###0.00");
// columns NS + 1 .. NS + 3: receiver distance, elevation, delay time;
// rows NG + 1, NG + 2: shot position and elevation (all "##00.00").
// Cell (0, 0) and the corner cells right of the shot rows stay empty.

#include <functional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

struct BuildgridTexts {
  int rows = 0;
  int columns = 0;
  std::vector<std::string> cells = {};  // row by row; "" for a cell left empty
  const std::string& at(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
};

// Every cell text of the grid for the model; array elements that are
// missing give empty cells.
BuildgridTexts Buildgrid_Texts(const ProjectModel& model);

// Reads the editable cells back into the model through `cell_text` (row,
// column), each as the number its text begins with; missing array elements
// are skipped. A cell whose text is the one Buildgrid_Texts gives for the
// model's value leaves that value as it is: showing and reading the grid
// changes nothing the user did not edit.
void Read_Buildgrid_Texts(const std::function<std::string(int, int)>& cell_text,
                          ProjectModel& model);

// Sizes of the grid on screen, twips.
struct BuildgridSizes {
  int column_width = 800;  // columns 0 .. NS + 2; the last keeps its default
  int heading_row_height = 400;
  int receiver_row_height = 300;
  int grid_height = 0;
  bool operator==(const BuildgridSizes&) const = default;
};
// Column width (tab width − 5000) / (NS + 3), each step rounded halves to
// even, at least 800; height (NG + 2) × 200 + 400, limited by the tab
// height − 2000 and then by 5800.
BuildgridSizes Buildgrid_Sizes(int nb_shots, int nb_geophones, int tab_width_twips,
                               int tab_height_twips);

// Font size of the grid, points.
inline constexpr double kBuildgridFontSize = 9;

}  // namespace kv16
