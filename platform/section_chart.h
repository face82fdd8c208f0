#pragma once
// A coloured map of a regular raster over distance and elevation, drawn on
// the canvas: colour bands at the levels of a level list, cells holding the
// hole value left empty, a legend with its title, a header and a footer, the
// axis titles and text labels with offsets and leader lines. The screen, SVG,
// JPEG, the print page and the clipboard get the same picture.
//
// On screen (SectionChartWidget): a region drawn with the mouse while Ctrl is
// held is enlarged to its bounding box, R returns to the whole raster, and a
// right click opens a panel for the titles, the legend and the level colours.
//
// Level files are read by shared/level_file.h; a level without a colour
// takes the colour of the default ramp.

#include <QImage>
#include <QSize>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas_types.h"
#include "shared/result.h"

namespace korvane {

class Canvas;
class CanvasWidget;
class PageTarget;

struct SectionChartLevel {
  double value = 0;
  Colour colour = kWhite;
  bool operator==(const SectionChartLevel&) const = default;
};

struct SectionChartLabel {
  double x = 0;  // anchor, data units
  double y = 0;
  std::string text;
  double size_points = 10;
  double offset_x_points = 0;  // to the right
  double offset_y_points = 0;  // downward; negative: above the anchor
  bool leader = false;         // a line from the text to its anchor
};

struct SectionChartData {
  int nx = 0;
  int ny = 0;
  // Column by column, bottom row first: values[(i - 1) * ny + (j - 1)].
  std::vector<double> values;
  double x0 = 0;  // centre of column 1
  double y0 = 0;  // centre of row 1
  double dx = 1;
  double dy = 0.25;
  double hole = 0;  // cells holding it are not drawn
  // Height of the plot over its width; 0 or no number: the plot fills its room.
  double aspect = 0;
  std::vector<SectionChartLevel> levels;  // rising
  std::string header;
  std::string footer;
  std::string legend_title;
  std::string x_title = "Distance";
  std::string y_title = "Elevation";
  bool show_legend = true;
  std::vector<SectionChartLabel> labels;
};

struct ChartRegion {
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

// The colour of a value: the band of the highest level at or below it (the
// lowest band below the first level); no colour for the hole value or
// without levels.
std::optional<Colour> band_colour(const SectionChartData& chart, double value);

// Colours for `count` levels from blue through green and yellow to red.
std::vector<Colour> default_level_colours(std::size_t count);
// `levels` with colours: theirs where the file gave one, else the ramp.
std::vector<SectionChartLevel> levels_with_colours(const std::vector<double>& values);

// The levels of a level file's text; no value when it holds none.
// `unread_colours`, when given, receives the number of levels whose colour
// the file gave in a form not understood (they take the ramp's colour).
std::optional<std::vector<SectionChartLevel>> parse_level_file(
    std::string_view text, std::size_t* unread_colours = nullptr);
// Reads a level file (at most 1 MB); no value when it cannot be read or holds
// no level.
std::optional<std::vector<SectionChartLevel>> read_level_file(
    const std::string& path, std::size_t* unread_colours = nullptr);

// Draws the chart over the whole target of `canvas` (its scale becomes
// pixels). `zoom`: the data region shown; none: the whole raster. Returns the
// plot rectangle in pixels and the region it shows.
struct ChartPlot {
  double left = 0, top = 0, width = 0, height = 0;  // pixels
  ChartRegion region;
};
ChartPlot draw_section_chart(Canvas& canvas, const SectionChartData& chart,
                             const std::optional<ChartRegion>& zoom = {});

// The picture at `size` pixels.
QImage render_section_chart(const SectionChartData& chart, QSize size,
                            const std::optional<ChartRegion>& zoom = {});
Status save_section_chart_svg(const SectionChartData& chart, QSize size, const std::string& path,
                              const std::optional<ChartRegion>& zoom = {});
// JPEG, quality 90.
Status save_section_chart_jpeg(const SectionChartData& chart, QSize size, const std::string& path,
                               const std::optional<ChartRegion>& zoom = {});
// Draws on a print page, scaled to it.
Status print_section_chart(const SectionChartData& chart, PageTarget& page,
                           const std::optional<ChartRegion>& zoom = {});

class SectionChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SectionChartWidget(QWidget* parent = nullptr);

  void set_chart(SectionChartData chart);
  const SectionChartData& chart() const { return chart_; }
  SectionChartData& chart() { return chart_; }
  const std::optional<ChartRegion>& zoom() const { return zoom_; }
  void set_zoom(const std::optional<ChartRegion>& zoom);
  void redraw();
  // The picture as shown (its size and zoom).
  QImage picture() const;
  QSize picture_size() const;
  CanvasWidget& canvas_widget() { return *canvas_; }
  // The panel of titles, legend and level colours (the right click).
  void open_panel();

 private:
  void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
  void moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
  void released(Qt::MouseButton button, double x, double y);

  CanvasWidget* canvas_ = nullptr;
  SectionChartData chart_;
  std::optional<ChartRegion> zoom_;
  ChartPlot plot_;
  std::vector<QPointF> region_;  // pixels, while Ctrl draws
  bool drawing_region_ = false;
};

}  // namespace korvane
