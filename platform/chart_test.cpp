#include "platform/chart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSvgRenderer>
#include <cmath>

#include "shared/test_support.h"

namespace korvane {
namespace {

TEST(Chart, AxisLimitsAreFixedOrFitTheData) {
  struct Row {
    const char* name;
    ChartAxis axis;
    std::vector<double> values;
    double low;
    double high;
  };
  const Row rows[] = {
      {.name = "fits with a twentieth each side",
       .axis = {},
       .values = {0, 100},
       .low = -5,
       .high = 105},
      {.name = "fixed limits win, 0 and negatives included",
       .axis = {.min = -10, .max = 0},
       .values = {50, 60},
       .low = -10,
       .high = 0},
      {.name = "reversed fixed limits are ignored",
       .axis = {.min = 5, .max = 5},
       .values = {1, 3},
       .low = 0.9,
       .high = 3.1},
      {.name = "one value", .axis = {}, .values = {7}, .low = 6, .high = 8},
      {.name = "no data", .axis = {}, .values = {}, .low = 0, .high = 1},
      {.name = "non-finite values left out",
       .axis = {},
       .values = {NAN, 0, 20, INFINITY},
       .low = -1,
       .high = 21},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto [low, high] = axis_limits(row.axis, row.values);
    EXPECT_NEAR(low, row.low, 1e-12);
    EXPECT_NEAR(high, row.high, 1e-12);
  }
}

// A picture of two colours (left half red, right half blue) under fixed
// limits: its corners are the plot's corners, so a point at a map corner
// lies on the picture's corner.
TEST(Chart, PictureUnderThePointsMeetsTheAxesAtItsCorners) {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) picture.setPixelColor(x, y, Qt::blue);
  XyChartModel model;
  model.x_axis = {.title = "X", .min = 0, .max = 1000};
  model.y_axis = {.title = "Y", .min = 0, .max = 500};
  model.picture = picture;
  model.series.points = {{0, 0}, {1000, 500}};
  model.series.marker = MarkerShape::kNone;
  model.series.line = false;
  ImageTarget target(QSize(500, 400));
  Canvas canvas(target, {.scale_mode = ScaleMode::kPixels});
  const QRectF area(0, 0, 500, 400);
  draw_xy_chart(canvas, model, area);
  const ChartFrame frame = xy_chart_frame(model, area);
  EXPECT_EQ(frame.to_device(0, 0), frame.plot.bottomLeft());
  EXPECT_EQ(frame.to_device(1000, 500), frame.plot.topRight());
  target.end_painting();
  const QImage& image = target.image();
  const QPoint inside_left = (frame.plot.bottomLeft() + QPointF(3, -3)).toPoint();
  const QPoint inside_right = (frame.plot.topRight() + QPointF(-3, 3)).toPoint();
  const QPoint middle_left = frame.to_device(480, 250).toPoint();
  const QPoint middle_right = frame.to_device(520, 250).toPoint();
  EXPECT_EQ(image.pixelColor(inside_left), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(inside_right), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(middle_left), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(middle_right), QColor(Qt::blue));
  // Outside the plot the chart's own colour.
  EXPECT_EQ(image.pixelColor(2, 2), to_qcolor(rgb(236, 233, 216)));
}

TEST(Chart, SeriesLineAndMarkersAreDrawnInTheirColours) {
  XyChartModel model;
  model.series = {.points = {{0, 0}, {10, 10}},
                  .line_colour = kGreen,
                  .marker = MarkerShape::kSquare,
                  .marker_colour = kGreen,
                  .marker_size = 6};
  ImageTarget target(QSize(400, 300));
  Canvas canvas(target, {.scale_mode = ScaleMode::kPixels});
  draw_xy_chart(canvas, model, QRectF(0, 0, 400, 300));
  const ChartFrame frame = xy_chart_frame(model, QRectF(0, 0, 400, 300));
  target.end_painting();
  const QPoint mid = frame.to_device(5, 5).toPoint();
  int green = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      green += target.image().pixelColor(mid + QPoint(dx, dy)) == QColor(0, 255, 0);
  EXPECT_GT(green, 0) << "the line passes the middle";
  const QPoint end = frame.to_device(10, 10).toPoint();
  EXPECT_EQ(target.image().pixelColor(end + QPoint(2, 2)), QColor(0, 255, 0));
}

TEST(Chart, ProjectionOfTheBoxCorners) {
  struct Row {
    const char* name;
    ViewAngles angles;
    Point3 point;
    QPointF expected;
  };
  const Row rows[] = {
      {.name = "plan view", .angles = {}, .point = {1, 2, 3}, .expected = {1, 2}},
      {.name = "90 about X shows X and Z",
       .angles = {.x = 90},
       .point = {1, 2, 3},
       .expected = {1, 3}},
      {.name = "90 about Z turns the plan",
       .angles = {.z = 90},
       .point = {1, 0, 0},
       .expected = {0, 1}},
      {.name = "90 about Y brings Z across",
       .angles = {.y = 90},
       .point = {0, 0, 1},
       .expected = {1, 0}},
      {.name = "angles beyond 360 are not wrapped away",
       .angles = {.z = 450},
       .point = {1, 0, 0},
       .expected = {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QPointF q = project(row.point, row.angles);
    EXPECT_NEAR(q.x(), row.expected.x(), 1e-12);
    EXPECT_NEAR(q.y(), row.expected.y(), 1e-12);
  }

  // On a device: the plan of a box twice as long in X as in Y is a
  // rectangle twice as wide as high, centred, x to the right and y up.
  Chart3dModel model;
  model.points = {{0, 0, 0}, {10, 10, 10}, {-1000, 5, 5}};
  model.box_x = 200;
  model.box_y = 100;
  const std::array<QPointF, 8> corners = box_corners(model, QRectF(0, 0, 600, 400));
  const double width = corners[1].x() - corners[0].x();
  const double height = corners[0].y() - corners[2].y();
  EXPECT_NEAR(width, 2 * height, 1e-9);
  EXPECT_NEAR((corners[0].x() + corners[1].x()) / 2, 300, 1e-9);
  EXPECT_NEAR(corners[4].x(), corners[0].x(), 1e-9);  // Z points at the viewer
  model.angles = {.x = 90};
  const std::array<QPointF, 8> side = box_corners(model, QRectF(0, 0, 600, 400));
  EXPECT_NEAR(side[2].y(), side[0].y(), 1e-9);  // Y now points away
  EXPECT_LT(side[4].y(), side[0].y());          // Z up
}

TEST(Chart, SvgPictureHasTheChartSize) {
  test_support::TempFolder folder;
  XyChartWidget chart;
  chart.resize(640, 360);
  XyChartModel model;
  model.header = "XY Control ";
  model.series.points = {{1, 2}, {3, 4}};
  chart.set_model(model);
  const QString path = QString::fromStdString((folder / "map.svg").string());
  ASSERT_TRUE(chart.save_svg(path).has_value());
  QSvgRenderer svg(path);
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 640, 360));
  EXPECT_FALSE(
      chart.save_svg(QString::fromStdString((folder / "no" / "map.svg").string())).has_value());
}

}  // namespace
}  // namespace korvane
