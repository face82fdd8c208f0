#pragma once
// The pick grid `Buildgrid` of kv16's main window: one row per receiver and
// one column per shot holding the picks in ms, with receiver distance,
// elevation and delay-time columns and shot position and elevation rows
// (layout and texts in pick_grid_texts.h). The project model is the master:
// Fill_Buildgrid overwrites every cell, and typed values reach the model only
// through Read_Buildgrid.

#include "kv16/project/project_model.h"

class QTableWidget;

namespace kv16 {

// Sizes of the tab control `SSTab1` that holds the grid, in twips; they set
// the column widths and the grid's height.
struct BuildgridFrame {
  int tab_width_twips = 0;
  int tab_height_twips = 0;
};

// Rewrites the grid from the model: NG + 3 rows, NS + 4 columns, headings,
// picks ("###0.00"), receiver distances, elevations and delay times and shot
// positions and elevations ("##00.00"), widths, heights and font. The first
// row and column are fixed; the current cell is left at (NG, NS + 2).
// Columns 0 .. NS + 2 get the width of Buildgrid_Sizes, except that the
// heading column 0 is widened, by as little as it takes, where that width
// cannot show its headings whole ("Geo.  24", "Elevation") in the grid's font.
void Fill_Buildgrid(QTableWidget& grid, const ProjectModel& model, const BuildgridFrame& frame);
// The same with the size of the tab control that holds the grid (its nearest
// QTabWidget ancestor); without one, the size of the grid's parent widget, or
// of the grid itself when it has no parent. The tab control is measured, not
// the page: a page keeps its first size while another tab is shown.
void Fill_Buildgrid(QTableWidget& grid, const ProjectModel& model);

// Copies the editable cells back, each as the number its text begins with:
// picks, receiver distances (Receiver_Table row 10) and elevations (row 7),
// shot positions and elevations. Cells and array elements that are missing
// are skipped; the "Intercept" column is never read.
void Read_Buildgrid(const QTableWidget& grid, ProjectModel& model);

}  // namespace kv16
