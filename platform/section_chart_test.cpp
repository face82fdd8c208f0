#include "platform/section_chart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QSvgRenderer>
#include <QTest>
#include <fstream>

#include "platform/canvas_target.h"
#include "platform/canvas_widget.h"
#include "shared/level_file.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

// Two columns of 8 rows: column 1 slow over fast, column 2 empty above.
SectionChartData small_chart() {
  SectionChartData chart;
  chart.nx = 2;
  chart.ny = 8;
  chart.dx = 10;
  chart.dy = 0.25;
  chart.x0 = 0;
  chart.y0 = 100;
  chart.values = {3000, 3000, 3000, 3000, 500, 500, 500, 500, 3000, 3000, 3000, 3000, 0, 0, 0, 0};
  chart.levels = {{400, rgb(0, 0, 255)}, {1000, rgb(0, 255, 0)}, {2800, rgb(255, 0, 0)}};
  chart.header = "Shot point depth computation     ";
  chart.footer = "Line 1";
  chart.legend_title = "Velocity meters/s";
  return chart;
}

TEST(SectionChart, LevelAndColourFiles) {
  const auto levels = parse_level_file(
      "LVL levels\r\n"
      "' a remark\n"
      "1200 #00FF00\n"
      "400 255 0 0\n"
      "\n"
      "2000\n");
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 3u);
  EXPECT_EQ((*levels)[0], (SectionChartLevel{400, rgb(255, 0, 0)}));
  EXPECT_EQ((*levels)[1], (SectionChartLevel{1200, rgb(0, 255, 0)}));
  EXPECT_EQ((*levels)[2].value, 2000);  // a colour of the ramp
  // The contouring program's own form keeps its fill colours (the third
  // quoted field) and counts the ones it cannot read.
  std::size_t unread = 99;
  const auto lvl2 = parse_level_file(
      "LVL2\r\n"
      "'Level Flags LColor LStyle LWidth FFGColor FBGColor FPattern FMode\r\n"
      "400 0 \"Black\" \"Solid\" 0 \"R0 G0 B200\" \"White\" \"Solid\" 1\r\n"
      "1500 1 \"Black\" \"Solid\" 0 \"Yellow\" \"White\" \"Solid\" 1 ' sand\r\n"
      "3000 0 \"Black\" \"Solid\" 0 \"R255 G0 B0 A100\" \"White\" \"Solid\" 1\r\n"
      "4000 0 \"Black\" \"Solid\" 0 \"Sea Mist\" \"White\" \"Solid\" 1\r\n",
      &unread);
  ASSERT_TRUE(lvl2);
  ASSERT_EQ(lvl2->size(), 4u);
  EXPECT_EQ((*lvl2)[0], (SectionChartLevel{400, rgb(0, 0, 200)}));
  EXPECT_EQ((*lvl2)[1], (SectionChartLevel{1500, rgb(255, 255, 0)}));
  EXPECT_EQ((*lvl2)[2], (SectionChartLevel{3000, rgb(255, 0, 0)}));
  EXPECT_EQ((*lvl2)[3].value, 4000);
  EXPECT_EQ(unread, 1u);
  const auto lvl3 = parse_level_file(
      "LVL3\n'Level Flags LColor LStyle LWidth FVersion FFGColor\n"
      "800 0 \"Black\" \"Solid\" 0 1 \"R10 G20 B30\" \"White\" \"Solid\" 1\n",
      &unread);
  ASSERT_TRUE(lvl3);
  EXPECT_EQ((*lvl3)[0], (SectionChartLevel{800, rgb(10, 20, 30)}));
  EXPECT_EQ(unread, 0u);
  EXPECT_FALSE(parse_level_file("no levels here\n"));
  EXPECT_FALSE(parse_level_file(""));
  EXPECT_FALSE(read_level_file("/nonexistent/korvane.lvl"));

  const auto stops = parse_colour_stops("0 #0000FF\n100 255,0,0\n50 0 255 0\n150 #FF0000\n");
  ASSERT_TRUE(stops);
  EXPECT_EQ(*stops, (std::vector<ColourStop>{
                        {0, rgb(0, 0, 255)}, {50, rgb(0, 255, 0)}, {100, rgb(255, 0, 0)}}));
  EXPECT_FALSE(parse_colour_stops("10\n20 #12345\n30 1 2 256\n"));  // no usable colour

  test_support::TempFolder folder;
  const std::string path = (folder / "default.lvl").string();
  std::ofstream(path) << "500\n1500\n";
  const auto read = read_level_file(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), 2u);
}

TEST(SectionChart, BandsAndHoles) {
  const SectionChartData chart = small_chart();
  const struct {
    double value;
    std::optional<Colour> colour;
  } rows[] = {{0, std::nullopt},     {300, rgb(0, 0, 255)},  {400, rgb(0, 0, 255)},
              {999, rgb(0, 0, 255)}, {1000, rgb(0, 255, 0)}, {2800, rgb(255, 0, 0)},
              {9000, rgb(255, 0, 0)}};
  for (const auto& row : rows) EXPECT_EQ(band_colour(chart, row.value), row.colour) << row.value;

  // Drawn: the empty cells stay white, the others take their band.
  SectionChartData plain = chart;
  plain.header.clear();
  plain.footer.clear();
  plain.show_legend = false;
  ImageTarget target(QSize(400, 300));
  Canvas canvas(target);
  const ChartPlot plot = draw_section_chart(canvas, plain);
  const auto colour_at = [&](double x, double y) {
    const double px =
        plot.left + (x - plot.region.x_min) / (plot.region.x_max - plot.region.x_min) * plot.width;
    const double py =
        plot.top + (plot.region.y_max - y) / (plot.region.y_max - plot.region.y_min) * plot.height;
    return target.image().pixelColor(static_cast<int>(px), static_cast<int>(py));
  };
  EXPECT_EQ(colour_at(0, 101.5), QColor(0, 0, 255));   // column 1, row 7: 500
  EXPECT_EQ(colour_at(0, 100.25), QColor(255, 0, 0));  // row 2: 3000
  EXPECT_EQ(colour_at(10, 101.5), QColor(Qt::white));  // column 2 empty
  EXPECT_EQ(colour_at(10, 100.25), QColor(255, 0, 0));
  // Column 1 centred at X = 0, column 2 at X = 10.
  EXPECT_DOUBLE_EQ(plot.region.x_min, -5);
  EXPECT_DOUBLE_EQ(plot.region.x_max, 15);
  EXPECT_DOUBLE_EQ(plot.region.y_min, 99.875);
}

TEST(SectionChart, PicturesHaveTheChartsSize) {
  test_support::TempFolder folder;
  const SectionChartData chart = small_chart();
  const QSize size(640, 360);
  const std::string svg = (folder / "line._p.svg").string();
  const std::string jpg = (folder / "line_abc.jpg").string();
  ASSERT_TRUE(save_section_chart_svg(chart, size, svg));
  ASSERT_TRUE(save_section_chart_jpeg(chart, size, jpg));
  QSvgRenderer renderer(QString::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox().size(), size);
  QImageReader reader(QString::fromStdString(jpg));
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), size);
  // A folder that is not there: the write fails, nothing is claimed.
  EXPECT_FALSE(save_section_chart_jpeg(chart, size, (folder / "no/such.jpg").string()));

  const std::string pdf_path = (folder / "print.pdf").string();
  auto pdf = PageTarget::open_pdf(pdf_path, {.dpi = 300});
  ASSERT_TRUE(pdf);
  ASSERT_TRUE(print_section_chart(chart, **pdf));
  ASSERT_TRUE((*pdf)->finish());
  QFile file(QString::fromStdString(pdf_path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(
      bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

TEST(SectionChart, CtrlRegionZoomsToItsBoxAndRGoesBack) {
  SectionChartWidget widget;
  widget.resize(600, 400);
  widget.show();
  SectionChartData chart = small_chart();
  chart.show_legend = false;
  widget.set_chart(chart);
  QWidget* area = &widget.canvas_widget();
  QTest::mousePress(area, Qt::LeftButton, Qt::ControlModifier, QPoint(200, 150));
  for (const QPoint p : {QPoint(300, 140), QPoint(320, 260), QPoint(210, 250)}) {
    QMouseEvent move(QEvent::MouseMove, p, area->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(area, &move);
  }
  QTest::mouseRelease(area, Qt::LeftButton, Qt::ControlModifier, QPoint(210, 250));
  ASSERT_TRUE(widget.zoom());
  const ChartRegion zoom = *widget.zoom();
  EXPECT_LT(zoom.x_min, zoom.x_max);
  EXPECT_LT(zoom.y_min, zoom.y_max);
  EXPECT_GT(zoom.x_min, -5);
  EXPECT_LT(zoom.x_max, 15);
  // A press without Ctrl does not zoom.
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
  EXPECT_TRUE(widget.zoom());
  QTest::keyClick(area, Qt::Key_R);
  EXPECT_FALSE(widget.zoom());
}

}  // namespace
}  // namespace korvane
