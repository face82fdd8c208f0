#pragma once
// Charts of the suite, drawn through the canvas so that the same chart shows
// on screen, goes into an SVG picture and onto a print page:
//  - the XY chart: a header, two axes (X across, Y up) with titles and
//    automatic or fixed limits, one series of points joined by a line and
//    marked by symbols, chart and plot-area colours, and an optional picture
//    stretched over the plot area (a georeferenced map under the points);
//  - the 3D view: points inside a wireframe box with labelled X, Y and Z
//    axes, seen in orthographic projection after rotations about X, Y and Z.
//
// Conventions: data in the chart's own units; colours 0x00BBGGRR; sizes of
// texts in points, of lines and symbols in pixels at 96 dots an inch (scaled
// on other devices); angles in degrees, counter-clockwise, never wrapped.

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_target.h"
#include "shared/result.h"

namespace korvane {

enum class MarkerShape { kNone, kSquare, kCircle, kCross };

struct ChartAxis {
  std::string title{};
  double label_points = 9;
  // Fixed limits; without them the axis fits the data.
  std::optional<double> min{};
  std::optional<double> max{};
};

struct ChartSeries {
  std::vector<QPointF> points{};
  bool line = true;
  Colour line_colour = kRed;
  double line_width = 1;
  MarkerShape marker = MarkerShape::kSquare;
  Colour marker_colour = kRed;
  double marker_size = 5;
};

struct XyChartModel {
  std::string header{};
  double header_points = 12;
  ChartAxis x_axis{};  // across
  ChartAxis y_axis{};  // up
  ChartSeries series{};
  Colour chart_colour = rgb(236, 233, 216);
  Colour plot_colour = kWhite;
  // Stretched over the plot area, its corners on the axis limits.
  QImage picture{};
};

// The limits an axis shows: the fixed ones, else the data's extent with a
// twentieth of it added on each side (±1 around a single value; 0..1
// without data). A fixed pair with min >= max is ignored.
std::pair<double, double> axis_limits(const ChartAxis& axis, const std::vector<double>& values);

// Where the plot area lies on a device of `size` pixels (the axes' frame).
struct ChartFrame {
  QRectF plot;  // device pixels
  double x_min, x_max, y_min, y_max;
  // Device position of a data point.
  QPointF to_device(double x, double y) const;
};
// `area`: the chart's place on the device, in pixels; `scale`: device pixels
// per pixel at 96 dots an inch (1 on screen).
ChartFrame xy_chart_frame(const XyChartModel& model, const QRectF& area, double scale = 1);

// Draws the whole chart over `area` of the canvas's target (device pixels;
// the canvas is put into pixel mode).
void draw_xy_chart(Canvas& canvas, const XyChartModel& model, const QRectF& area);

// --- 3D view ---------------------------------------------------------------

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct ViewAngles {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A point of the unit box space rotated about Z, then Y, then X, and
// projected orthographically: (u across, v up). With all angles 0 the view
// looks down on the XY plane (u = x, v = y); 90 about X shows the XZ plane
// (u = x, v = z).
QPointF project(const Point3& point, const ViewAngles& angles);

struct Chart3dModel {
  std::vector<Point3> points{};
  // Points holding this value in any coordinate are holes, not drawn.
  double hole = -1000;
  // Box lengths along X, Y and Z, relative to one another.
  double box_x = 100;
  double box_y = 100;
  double box_z = 100;
  ViewAngles angles{};
  std::string header{};
  CanvasFont header_font{.name = "Arial", .size_points = 12, .bold = true, .italic = true};
  std::string footer{};
  CanvasFont footer_font{.name = "Arial", .size_points = 10, .bold = true};
  Colour chart_colour = rgb(236, 233, 216);
  Colour marker_colour = kBlue;
  double marker_size = 4;
};

// Device positions of the eight box corners (index bits: 1 = x max, 2 = y
// max, 4 = z max) for a device of `size` pixels.
std::array<QPointF, 8> box_corners(const Chart3dModel& model, const QRectF& area);

void draw_3d_chart(Canvas& canvas, const Chart3dModel& model, const QRectF& area);

// --- Widgets ---------------------------------------------------------------

// A chart on a tab: redrawn whenever its model or size changes; the right
// button opens its menu ("Copy": the picture to the clipboard; "Print").
class ChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ChartWidget(QWidget* parent = nullptr);

  // Saves the chart at its size on screen as an SVG picture.
  Status save_svg(const QString& path);
  // Prints the chart fitted to the page on the printer, or a PDF without one.
  Status print(const QString& document_title);
  // The chart as drawn on screen.
  QImage picture();
  // The chart changed: the next paint draws it again.
  void invalidate();

 signals:
  void print_requested();

 protected:
  // Draws the chart over `area` of the canvas's target (device pixels).
  virtual void draw(Canvas& canvas, const QRectF& area) = 0;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QImage shown_;  // what the last paint drew; null when out of date
};

class XyChartWidget final : public ChartWidget {
  Q_OBJECT

 public:
  using ChartWidget::ChartWidget;
  const XyChartModel& model() const { return model_; }
  void set_model(XyChartModel model);

 protected:
  void draw(Canvas& canvas, const QRectF& area) override;

 private:
  XyChartModel model_;
};

// Dragging with both buttons held turns the view (the chart's own angles).
class Chart3dWidget final : public ChartWidget {
  Q_OBJECT

 public:
  using ChartWidget::ChartWidget;
  const Chart3dModel& model() const { return model_; }
  void set_model(Chart3dModel model);
  void set_angles(const ViewAngles& angles);

 protected:
  void draw(Canvas& canvas, const QRectF& area) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Chart3dModel model_;
  QPointF drag_from_;
};

}  // namespace korvane
