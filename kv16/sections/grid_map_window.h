#pragma once
// The map of a gridded velocity section: a filled contour map (bands between
// the velocity levels, the level lines drawn over them) or an image map (each
// node a cell of its velocity's colour, blended between the levels), with a
// colour scale beside it, the method in the title and "Korvane" on the page.
// Blank nodes are left white. Drawn on the suite's canvas and drawn again at
// each resize.

#include <QString>
#include <QWidget>

#include <vector>

#include "kv16/sections/grid_export.h"
#include "platform/canvas_types.h"

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

enum class MapKind { kContour, kImage };

// A velocity level and the colour of the band that starts at it.
struct MapLevel {
  double velocity = 0;
  korvane::Colour colour = korvane::kWhite;
};

// The section chart's levels, 400 to 5000 m/s, coloured from blue to red.
std::vector<MapLevel> default_map_levels();

// The colour of velocity `v`: on a contour map the band it falls in (below
// the first level: the first band), on an image map blended linearly between
// the colours of the two levels around it.
korvane::Colour map_colour(const std::vector<MapLevel>& levels, double v, MapKind kind);

class GridMapWindow : public QWidget {
  Q_OBJECT

 public:
  GridMapWindow(NodeGrid grid, MapKind kind, QString title, QWidget* parent = nullptr);

  MapKind kind() const { return kind_; }
  const NodeGrid& grid() const { return grid_; }
  korvane::CanvasWidget& picture() { return *picture_; }
  // Draws the map again at the picture's size.
  void draw();

 private:
  void draw_contours(double left, double top, double width, double height);
  void draw_image(double left, double top, double width, double height);
  void draw_scale(double left, double top, double height);

  NodeGrid grid_;
  MapKind kind_;
  std::vector<MapLevel> levels_;
  korvane::CanvasWidget* picture_ = nullptr;
};

}  // namespace kv16
