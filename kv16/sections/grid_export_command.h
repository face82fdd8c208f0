#pragma once
// "SURFER Export": the velocity grid file of the last coloured section
// gridded for contouring programs. Asks for the gridding method and the kind
// of map, writes the grid beside the velocity grid file (".grd", an ASCII
// grid) and opens the grid's map window.

#include <QWidget>

#include <string_view>

namespace kv16 {

class GridMapWindow;

// The prompts, as the boxes show them.
inline constexpr std::string_view kGriddingPrompt =
    " Select the gridding method 1=Inverse Distance 2=Kriging 3=Minimum Curvature 4=Modified "
    "Shepard's Method 5=Natural Neighbor 6=Nearest Neighbor 7=Polynomial Regression 8=Radial "
    "Basis Functions 9=Triangulation with Linear Interpolation";
inline constexpr std::string_view kMapKindQuestion =
    " Do you want a CONTOUR map (=YES) or an IMAGE map (=NO)";

// The command on the open project (project_model().Project_File). Returns the
// map window it opened (a top-level window deleted when closed, shown), or
// nullptr when the export ended before a map: an unusable project name, a
// cancelled or non-numeric method, a missing or unreadable velocity grid
// file (each reported but the two prompts' endings).
GridMapWindow* Surfer_Export(QWidget* parent = nullptr);

}  // namespace kv16
