#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

#include "platform/canvas_target.h"
#include "platform/canvas_widget.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Colour kCyan = rgb(0, 255, 255);

// 2000 x 1000 user units on 400 x 200 pixels: 5 units a pixel both ways.
class CanvasTest : public testing::Test {
 protected:
  CanvasTest() : target_(QSize(400, 200)), canvas_(target_) { canvas_.scale(0, 0, 2000, 1000); }

  Colour persistent(int x, int y) { return from_qrgb(target_.image().pixel(x, y)); }
  Colour visible(int x, int y) { return from_qrgb(target_.composed().pixel(x, y)); }

  ImageTarget target_;
  Canvas canvas_;
};

struct Probe {
  int x;
  int y;
  Colour colour;
};

void expect_probes(ImageTarget& target, const std::vector<Probe>& probes) {
  const QImage& image = target.image();
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
    EXPECT_EQ(from_qrgb(image.pixel(p.x, p.y)), p.colour);
  }
}

TEST_F(CanvasTest, LineAndFilledCircleLandWhereTheScaleSays) {
  canvas_.line(0, 500, 2000, 500, kRed);
  canvas_.set_fill_style(FillStyle::kSolid);
  canvas_.set_fill_colour(kBlue);
  canvas_.circle(1500, 250, 100, {.colour = kGreen});

  expect_probes(target_, {
                             {.x = 10, .y = 100, .colour = kRed},
                             {.x = 390, .y = 100, .colour = kRed},
                             {.x = 200, .y = 95, .colour = kWhite},
                             {.x = 200, .y = 105, .colour = kWhite},
                             {.x = 300, .y = 50, .colour = kBlue},   // centre
                             {.x = 312, .y = 50, .colour = kBlue},   // inside
                             {.x = 300, .y = 38, .colour = kBlue},   // inside
                             {.x = 325, .y = 50, .colour = kWhite},  // beyond 20 px
                             {.x = 300, .y = 25, .colour = kWhite},
                         });
  EXPECT_EQ(canvas_.current_x(), 1500);
  EXPECT_EQ(canvas_.current_y(), 250);

  const std::vector<Primitive>& rec = canvas_.recorded();
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].kind, PrimitiveKind::kLine);
  EXPECT_EQ(rec[0].colour, kRed);
  EXPECT_EQ(rec[0].points, (std::vector<QPointF>{{0, 500}, {2000, 500}}));
  EXPECT_EQ(rec[1].kind, PrimitiveKind::kCircle);
  EXPECT_EQ(rec[1].points, (std::vector<QPointF>{{1500, 250}}));
  EXPECT_EQ(rec[1].radius, 100);
  EXPECT_EQ(rec[1].colour, kGreen);
  EXPECT_EQ(rec[1].fill_style, FillStyle::kSolid);
  EXPECT_EQ(rec[1].fill_colour, kBlue);
}

TEST_F(CanvasTest, CircleAspectArcsAndPies) {
  // Centre at pixel (200, 100); radius 100 units = 20 px. Only closed shapes
  // are filled (blue); the outline is black.
  struct Row {
    const char* name;
    CircleOptions options;
    std::vector<Probe> probes;
  };
  const std::vector<Row> rows = {
      {.name = "flattened ellipse keeps the horizontal radius",
       .options = {.aspect = 0.5},
       .probes = {{.x = 215, .y = 100, .colour = kBlue},
                  {.x = 200, .y = 85, .colour = kWhite},
                  {.x = 200, .y = 95, .colour = kBlue}}},
      {.name = "tall ellipse takes the radius vertically",
       .options = {.aspect = 2},
       .probes = {{.x = 200, .y = 85, .colour = kBlue},
                  {.x = 215, .y = 100, .colour = kWhite},
                  {.x = 205, .y = 100, .colour = kBlue}}},
      {.name = "pie with both radii is filled in its quadrant only",
       .options = {.start_angle = -1e-9, .end_angle = -kPi / 2},
       .probes = {{.x = 207, .y = 93, .colour = kBlue},
                  {.x = 193, .y = 107, .colour = kWhite},
                  {.x = 193, .y = 93, .colour = kWhite}}},
      {.name = "open arc is not filled",
       .options = {.start_angle = 0, .end_angle = kPi},
       .probes = {{.x = 200, .y = 95, .colour = kWhite},
                  {.x = 200, .y = 80, .colour = kBlack},
                  {.x = 200, .y = 120, .colour = kWhite}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    canvas_.set_fill_style(FillStyle::kSolid);
    canvas_.set_fill_colour(kBlue);
    canvas_.cls();
    canvas_.circle(1000, 500, 100, row.options);
    expect_probes(target_, row.probes);
  }
}

TEST_F(CanvasTest, NegativeHeightScaleFlipsY) {
  canvas_.scale_corners(0, 1000, 2000, 0);  // y grows upwards
  EXPECT_EQ(canvas_.scale_height(), -1000);
  canvas_.line(0, 250, 2000, 250, kRed);
  expect_probes(target_,
                {{.x = 100, .y = 150, .colour = kRed}, {.x = 100, .y = 50, .colour = kWhite}});

  const QPointF device = canvas_.to_device(500, 750);
  EXPECT_DOUBLE_EQ(device.x(), 100);
  EXPECT_DOUBLE_EQ(device.y(), 50);
  const QPointF user = canvas_.to_user(device);
  EXPECT_DOUBLE_EQ(user.x(), 500);
  EXPECT_DOUBLE_EQ(user.y(), 750);
  // One text line lower is a smaller y on an upward scale.
  EXPECT_LT(canvas_.text_height("Coord"), 0);
}

TEST_F(CanvasTest, BoxesAndFilledBoxes) {
  // Corners (500, 250) and (1000, 750): pixels (100, 50) to (200, 150).
  struct Row {
    const char* name;
    LineBox box;
    FillStyle fill_style;
    Colour edge;
    Colour inside;
    PrimitiveKind kind;
  };
  const Row rows[] = {
      {.name = "box with transparent fill is an outline",
       .box = LineBox::kBox,
       .fill_style = FillStyle::kTransparent,
       .edge = kRed,
       .inside = kWhite,
       .kind = PrimitiveKind::kBox},
      {.name = "box with solid fill takes the fill colour",
       .box = LineBox::kBox,
       .fill_style = FillStyle::kSolid,
       .edge = kRed,
       .inside = kGreen,
       .kind = PrimitiveKind::kBox},
      {.name = "filled box takes the line colour, not the fill colour",
       .box = LineBox::kFilledBox,
       .fill_style = FillStyle::kTransparent,
       .edge = kRed,
       .inside = kRed,
       .kind = PrimitiveKind::kFilledBox},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    canvas_.cls();
    canvas_.set_fill_style(row.fill_style);
    canvas_.set_fill_colour(kGreen);
    canvas_.line(1000, 750, 500, 250, kRed, row.box);  // corners in either order
    expect_probes(target_, {{.x = 100, .y = 100, .colour = row.edge},
                            {.x = 150, .y = 50, .colour = row.edge},
                            {.x = 200, .y = 100, .colour = row.edge},
                            {.x = 150, .y = 100, .colour = row.inside},
                            {.x = 90, .y = 100, .colour = kWhite},
                            {.x = 210, .y = 100, .colour = kWhite}});
    EXPECT_EQ(canvas_.current_x(), 500);
    EXPECT_EQ(canvas_.current_y(), 250);
    ASSERT_EQ(canvas_.recorded().size(), 2u);  // the clear, then the box
    EXPECT_EQ(canvas_.recorded()[0].kind, PrimitiveKind::kClear);
    EXPECT_EQ(canvas_.recorded()[1].kind, row.kind);
  }
}

TEST_F(CanvasTest, LineFromCurrentPointAndPoints) {
  canvas_.pset(500, 500, kBlue);
  EXPECT_EQ(persistent(100, 100), kBlue);
  canvas_.line_to(1500, 500, kRed);
  EXPECT_EQ(persistent(250, 100), kRed);
  EXPECT_EQ(canvas_.current_x(), 1500);
  EXPECT_EQ(canvas_.point(1250, 500), kRed);
  EXPECT_EQ(canvas_.point(1250, 900), kWhite);
  EXPECT_EQ(canvas_.point(-10, 500), std::nullopt);
  EXPECT_EQ(canvas_.point(2000, 500), std::nullopt);  // right edge lies outside the picture

  canvas_.set_draw_width(5);
  canvas_.pset(1000, 900, kGreen);
  EXPECT_EQ(persistent(201, 181), kGreen);  // a dot of the draw width, not one pixel
}

TEST_F(CanvasTest, OutOfRangeCoordinatesAreSkipped) {
  canvas_.set_current(100, 100);
  canvas_.line(0, 0, std::nan(""), 10, kRed);
  canvas_.line(0, 0, 1e300, 10, kRed);
  canvas_.circle(std::numeric_limits<double>::infinity(), 0, 10);
  const std::vector<QPointF> bad = {{0, 0}, {1e300, 0}};
  canvas_.polyline(bad);
  EXPECT_TRUE(canvas_.recorded().empty());
  EXPECT_EQ(canvas_.current_x(), 100);
  EXPECT_EQ(canvas_.current_y(), 100);
  // A zero-sized scale is refused and the previous one stays.
  canvas_.scale(0, 0, 0, 1000);
  EXPECT_EQ(canvas_.scale_width(), 2000);
}

TEST_F(CanvasTest, PrintAdvancesTheCurrentPoint) {
  canvas_.set_font_size(12);
  const double width = canvas_.text_width("Coord= 12.5");
  const double height = canvas_.text_height("Coord= 12.5");
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);

  canvas_.set_current(100, 100);
  canvas_.print("Coord= 12.5", PrintEnd::kKeepPosition);
  EXPECT_DOUBLE_EQ(canvas_.current_x(), 100 + width);
  EXPECT_DOUBLE_EQ(canvas_.current_y(), 100);

  // The ink starts at the current point and stays within the text width:
  // text_width is in user units (5 a pixel), not pixels.
  const QImage& image = target_.image();
  int first = image.width();
  int last = -1;
  for (int y = 20; y < 20 + static_cast<int>(height / 5); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (from_qrgb(image.pixel(x, y)) != kWhite) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  EXPECT_GE(first, 20);
  EXPECT_LE(first, 23);
  EXPECT_LE(last, 20 + width / 5 + 1);
  EXPECT_GT(last, 20 + width / 5 * 0.7);

  canvas_.print(" ms");
  EXPECT_EQ(canvas_.current_x(), 0);  // back to the left edge
  EXPECT_DOUBLE_EQ(canvas_.current_y(), 100 + height);

  canvas_.print("a\r\nb\nc");
  EXPECT_DOUBLE_EQ(canvas_.current_y(), 100 + 4 * height);
  EXPECT_DOUBLE_EQ(canvas_.text_height("a\r\nb\nc"), 3 * height);
  EXPECT_DOUBLE_EQ(canvas_.text_width("ab\r\nabcd"), canvas_.text_width("abcd"));

  const Primitive& text = canvas_.recorded().front();
  EXPECT_EQ(text.kind, PrimitiveKind::kText);
  EXPECT_EQ(text.text, "Coord= 12.5");
  EXPECT_EQ(text.points, (std::vector<QPointF>{{100, 100}}));
  EXPECT_EQ(text.font.size_points, 12);

  // The same text is twice as wide in a scale twice as fine.
  canvas_.scale(0, 0, 4000, 1000);
  EXPECT_DOUBLE_EQ(canvas_.text_width("Coord= 12.5"), 2 * width);
}

TEST_F(CanvasTest, ClsClearsToBackColourAndResetsThePoint) {
  canvas_.line(0, 0, 2000, 1000, kRed);
  canvas_.set_back_colour(kGreen);  // clears as the old platform did
  EXPECT_EQ(persistent(200, 100), kGreen);
  canvas_.line(0, 0, 2000, 1000, kRed);
  canvas_.cls();
  EXPECT_EQ(persistent(200, 100), kGreen);
  EXPECT_EQ(canvas_.current_x(), 0);
  EXPECT_EQ(canvas_.current_y(), 0);
  ASSERT_EQ(canvas_.recorded().size(), 1u);
  EXPECT_EQ(canvas_.recorded()[0].kind, PrimitiveKind::kClear);
  EXPECT_EQ(canvas_.recorded()[0].colour, kGreen);
}

TEST_F(CanvasTest, XorOverlayTwiceLeavesNothingAndSparesThePicture) {
  canvas_.line(0, 500, 2000, 500, kBlack);
  const QImage before = target_.image().copy();

  canvas_.set_draw_mode(DrawMode::kXorPen);
  canvas_.set_draw_width(3);
  canvas_.line(1000, 0, 1000, 1000, kRed);
  EXPECT_TRUE(target_.has_overlay());
  EXPECT_EQ(visible(200, 50), kCyan);          // white xor red
  EXPECT_EQ(visible(200, 100), kRed);          // black xor red
  EXPECT_EQ(canvas_.point(1000, 250), kCyan);  // read-back sees what is shown
  EXPECT_EQ(target_.image(), before);          // the persistent picture is untouched
  EXPECT_EQ(canvas_.recorded().back().layer, CanvasLayer::kOverlay);

  canvas_.line(1000, 0, 1000, 1000, kRed);
  EXPECT_EQ(target_.composed(), before);
  EXPECT_EQ(target_.image(), before);
  ASSERT_EQ(canvas_.recorded().size(), 1u);  // only the persistent line is left
  EXPECT_EQ(canvas_.recorded()[0].layer, CanvasLayer::kPersistent);

  // Invert also lives in the overlay; clear_overlay removes it.
  canvas_.set_draw_mode(DrawMode::kInvert);
  canvas_.line(0, 250, 2000, 250, kRed);
  EXPECT_EQ(visible(100, 50), kBlack);  // inverted white
  canvas_.clear_overlay();
  EXPECT_EQ(target_.composed(), before);
  EXPECT_EQ(canvas_.recorded().size(), 1u);

  // Text and filled shapes cancel as well.
  canvas_.set_draw_mode(DrawMode::kXorPen);
  canvas_.set_fill_style(FillStyle::kSolid);
  for (int twice = 0; twice < 2; ++twice) {
    canvas_.set_current(100, 100);
    canvas_.print("35.2 ms");
    canvas_.circle(1000, 500, 200, {.colour = kBlue});
  }
  EXPECT_EQ(target_.composed(), before);
}

TEST_F(CanvasTest, TransientDrawingGoesWithTheNextClear) {
  canvas_.line(0, 500, 2000, 500, kBlack);
  canvas_.set_draw_mode(DrawMode::kXorPen);
  canvas_.line(0, 250, 2000, 250, kRed);  // the ruler
  canvas_.set_draw_mode(DrawMode::kCopyPen);

  canvas_.set_auto_redraw(false);
  canvas_.line(1000, 0, 1000, 1000, kBlue);  // the rubber line
  EXPECT_EQ(visible(200, 150), kBlue);
  EXPECT_EQ(persistent(200, 150), kWhite);

  canvas_.set_auto_redraw(true);
  canvas_.line(0, 900, 2000, 900, kGreen);  // persistent while the rubber line shows
  EXPECT_EQ(visible(100, 180), kGreen);
  EXPECT_EQ(persistent(100, 180), kGreen);
  EXPECT_EQ(visible(200, 150), kBlue);

  canvas_.set_auto_redraw(false);
  canvas_.cls();
  EXPECT_EQ(visible(200, 150), kWhite);  // rubber line gone
  EXPECT_EQ(visible(100, 100), kBlack);  // persistent drawing stays
  EXPECT_EQ(visible(100, 50), kCyan);    // and the ruler too
  for (const Primitive& p : canvas_.recorded()) EXPECT_NE(p.layer, CanvasLayer::kTransient);

  // Mask pen on the transient picture: the colour ands with what is there.
  canvas_.set_draw_mode(DrawMode::kMaskPen);
  canvas_.set_fill_style(FillStyle::kSolid);
  canvas_.line(0, 400, 2000, 600, rgb(128, 128, 255), LineBox::kFilledBox);
  EXPECT_EQ(visible(50, 90), rgb(128, 128, 255));  // white and colour
  EXPECT_EQ(visible(50, 100), kBlack);             // black and colour
  EXPECT_EQ(persistent(50, 90), kWhite);
}

TEST_F(CanvasTest, PolylinesAndPolygonsAreOnePrimitive) {
  std::vector<QPointF> wiggle(100000);
  for (std::size_t i = 0; i < wiggle.size(); ++i) {
    const double y = 1000.0 * static_cast<double>(i) / static_cast<double>(wiggle.size());
    wiggle[i] = QPointF(1001 + 500 * std::sin(y / 20), y);
  }
  canvas_.polyline(wiggle);
  ASSERT_EQ(canvas_.recorded().size(), 1u);
  EXPECT_EQ(canvas_.recorded()[0].kind, PrimitiveKind::kPolyline);
  EXPECT_EQ(canvas_.recorded()[0].points.size(), wiggle.size());
  EXPECT_FALSE(canvas_.recorded()[0].device_points);
  EXPECT_EQ(persistent(static_cast<int>(std::floor(wiggle[0].x() / 5)), 0), kBlack);

  // A lobe in device pixels, filled solid like the trace drawing does.
  canvas_.set_fill_style(FillStyle::kSolid);
  canvas_.set_fill_colour(rgb(128, 128, 128));
  canvas_.set_fore_colour(kBlack);
  const std::vector<QPoint> lobe = {{300, 20}, {340, 60}, {300, 100}};
  canvas_.polygon_pixels(lobe);
  EXPECT_EQ(persistent(310, 60), rgb(128, 128, 128));
  EXPECT_EQ(persistent(299, 60), kWhite);
  EXPECT_EQ(persistent(300, 60), kBlack);  // the outline on the axis
  const Primitive& recorded = canvas_.recorded().back();
  EXPECT_EQ(recorded.kind, PrimitiveKind::kPolygon);
  EXPECT_TRUE(recorded.device_points);
  EXPECT_EQ(recorded.points, (std::vector<QPointF>{{300, 20}, {340, 60}, {300, 100}}));

  canvas_.set_recording(false);
  canvas_.polyline(wiggle);
  EXPECT_EQ(canvas_.recorded().size(), 2u);
}

TEST_F(CanvasTest, DrawStylesFollowTheOldPenRules) {
  auto colours_on_row = [&](int y) {
    std::set<Colour> seen;
    for (int x = 0; x < 400; ++x) seen.insert(persistent(x, y));
    return seen;
  };
  canvas_.set_draw_style(DrawStyle::kDot);
  canvas_.line(0, 250, 2000, 250, kRed);
  EXPECT_EQ(colours_on_row(50), (std::set<Colour>{kRed, kWhite}));
  canvas_.set_draw_width(3);  // wide pens draw solid
  canvas_.line(0, 750, 2000, 750, kRed);
  EXPECT_EQ(colours_on_row(150), (std::set<Colour>{kRed}));
  canvas_.set_draw_style(DrawStyle::kInvisible);
  canvas_.set_draw_width(1);
  canvas_.line(0, 500, 2000, 500, kRed);
  EXPECT_EQ(colours_on_row(100), (std::set<Colour>{kWhite}));
}

TEST(CanvasScaleTest, PixelAndTwipModesFollowTheDevice) {
  ImageTarget target(QSize(400, 200));
  Canvas canvas(target);  // twips by default, 15 a pixel on the 96 dpi picture
  EXPECT_EQ(canvas.scale_mode(), ScaleMode::kTwips);
  EXPECT_DOUBLE_EQ(canvas.scale_width(), 6000);
  EXPECT_DOUBLE_EQ(canvas.scale_height(), 3000);
  EXPECT_DOUBLE_EQ(canvas.scale_x(1, ScaleMode::kInches, ScaleMode::kTwips), 1440);
  EXPECT_NEAR(canvas.scale_y(1, ScaleMode::kMillimetres, ScaleMode::kTwips), 56.69, 0.01);
  canvas.set_draw_width_in(30, ScaleMode::kTwips);
  EXPECT_DOUBLE_EQ(canvas.draw_width(), 2);

  canvas.set_scale_mode(ScaleMode::kPixels);
  EXPECT_DOUBLE_EQ(canvas.scale_width(), 400);
  canvas.scale(0, 0, 96, 100);
  EXPECT_NEAR(canvas.scale_x(400, ScaleMode::kPixels, ScaleMode::kUser), 96, 1e-12);
  EXPECT_NEAR(canvas.scale_y(-50, ScaleMode::kUser, ScaleMode::kPixels), -100, 1e-12);

  // On resize a user scale keeps its rectangle; pixel mode follows the size.
  target.resize(QSize(800, 400), kWhite);
  canvas.device_resized();
  EXPECT_DOUBLE_EQ(canvas.scale_width(), 96);
  EXPECT_DOUBLE_EQ(canvas.to_device(96, 100).x(), 800);
  canvas.set_scale_mode(ScaleMode::kPixels);
  EXPECT_DOUBLE_EQ(canvas.scale_width(), 800);
}

TEST(CanvasTargetTest, ResizeKeepsTheDrawingAtTheTopLeft) {
  ImageTarget target(QSize(100, 100));
  Canvas canvas(target, {.scale_mode = ScaleMode::kPixels});
  canvas.line(10, 10, 90, 10, kRed);
  canvas.set_draw_mode(DrawMode::kXorPen);
  canvas.line(50, 0, 50, 99, kRed);
  canvas.set_draw_mode(DrawMode::kCopyPen);
  canvas.set_auto_redraw(false);
  canvas.line(0, 50, 99, 50, kBlue);

  target.resize(QSize(200, 150), kGreen);
  canvas.device_resized();
  EXPECT_EQ(from_qrgb(target.image().pixel(20, 10)), kRed);
  EXPECT_EQ(from_qrgb(target.image().pixel(150, 10)), kGreen);
  EXPECT_EQ(from_qrgb(target.image().pixel(20, 120)), kGreen);
  EXPECT_EQ(canvas.point(50, 30), kCyan);   // the overlay stays in place
  EXPECT_EQ(canvas.point(20, 50), kWhite);  // transient drawing is gone
  for (const Primitive& p : canvas.recorded()) EXPECT_NE(p.layer, CanvasLayer::kTransient);
  EXPECT_EQ(canvas.recorded().size(), 2u);
}

TEST(CanvasTargetTest, SvgAndPdfFilesAreWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string svg_path = (dir.path() + "/page.svg").toStdString();
  const std::string pdf_path = (dir.path() + "/page.pdf").toStdString();

  auto draw = [](Canvas& canvas) {
    canvas.set_scale_mode(ScaleMode::kTwips);
    canvas.set_draw_width_in(5, ScaleMode::kTwips);
    canvas.line(1000, 1000, 5000, 3000, kRed);
    canvas.set_fill_style(FillStyle::kSolid);
    canvas.circle(3000, 2000, 500);
    canvas.set_current(1000, 4000);
    canvas.print("Travel time");
  };

  {
    auto svg = SvgTarget::open(svg_path, {.size_pixels = QSize(8000, 6000), .dpi = 1440});
    ASSERT_TRUE(svg.has_value());
    Canvas canvas(**svg);
    draw(canvas);
    EXPECT_DOUBLE_EQ(canvas.scale_width(), 8000);  // one pixel a twip
    EXPECT_EQ(canvas.point(100, 100), std::nullopt);
    EXPECT_TRUE((*svg)->finish().has_value());
  }
  {
    auto pdf = PageTarget::open_pdf(pdf_path, {.title = "Korvane"});
    ASSERT_TRUE(pdf.has_value());
    PageTarget& page = **pdf;
    // A4 from the paper's corner: 210 x 297 mm at 56.7 twips a millimetre.
    EXPECT_NEAR(page.page_width_twips(), 210 * 1440 / 25.4, 10);
    EXPECT_NEAR(page.page_height_twips(), 297 * 1440 / 25.4, 10);
    Canvas canvas(page);
    EXPECT_NEAR(canvas.scale_width(), page.page_width_twips(), 1e-6);
    draw(canvas);
    ASSERT_TRUE(page.new_page().has_value());
    draw(canvas);
    EXPECT_TRUE(page.finish().has_value());
    EXPECT_TRUE(page.finish().has_value());  // a second finish is harmless
  }

  QFile svg_file(QString::fromStdString(svg_path));
  ASSERT_TRUE(svg_file.open(QIODevice::ReadOnly));
  const QByteArray svg_bytes = svg_file.readAll();
  EXPECT_TRUE(svg_bytes.contains("<svg"));
  EXPECT_TRUE(svg_bytes.contains("Travel time"));
  QFile pdf_file(QString::fromStdString(pdf_path));
  ASSERT_TRUE(pdf_file.open(QIODevice::ReadOnly));
  const QByteArray pdf_bytes = pdf_file.readAll();
  EXPECT_TRUE(pdf_bytes.startsWith("%PDF"));
  EXPECT_GT(pdf_bytes.size(), 500);
}

TEST(CanvasTargetTest, PrinterPagesStartAtThePaperCorner) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.path() + "/printed.pdf");
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  PageTarget page(printer);
  // The whole paper, not the area inside the margins.
  EXPECT_NEAR(page.page_width_twips(), 210 * 1440 / 25.4, 10);
  Canvas canvas(page);
  canvas.line(0, 0, 11000, 16000, kBlack);
  EXPECT_TRUE(page.finish().has_value());
  EXPECT_GT(QFileInfo(dir.path() + "/printed.pdf").size(), 0);
}

TEST(CanvasTargetTest, FilesInMissingFoldersFailToOpen) {
  QTemporaryDir dir;
  const std::string missing = (dir.path() + "/no/such/folder/x").toStdString();
  auto svg = SvgTarget::open(missing + ".svg", {});
  ASSERT_FALSE(svg.has_value());
  EXPECT_EQ(svg.error().code, ErrorCode::kOpenFailed);
  auto pdf = PageTarget::open_pdf(missing + ".pdf", {});
  ASSERT_FALSE(pdf.has_value());
  EXPECT_EQ(pdf.error().code, ErrorCode::kOpenFailed);
  Status saved = save_image(QImage(10, 10, QImage::Format_RGB32), missing + ".png");
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error().code, ErrorCode::kOpenFailed);
}

TEST(CanvasTargetTest, PicturesAreSavedInTheFormatOfTheirName) {
  QTemporaryDir dir;
  ImageTarget target(QSize(40, 20));
  Canvas canvas(target, {.scale_mode = ScaleMode::kPixels});
  canvas.line(10, 5, 30, 15, kRed, LineBox::kFilledBox);
  struct Row {
    const char* name;
    const char* file;
    ImageFormat format;
    const char* reader_format;  // nullptr: the save is refused
  };
  const Row rows[] = {
      {.name = "png",
       .file = "a.PNG",
       .format = ImageFormat::kFromExtension,
       .reader_format = "PNG"},
      {.name = "bmp",
       .file = "a.bmp",
       .format = ImageFormat::kFromExtension,
       .reader_format = "BMP"},
      {.name = "jpeg by name",
       .file = "a.jpg",
       .format = ImageFormat::kFromExtension,
       .reader_format = "JPEG"},
      {.name = "explicit format wins over the name",
       .file = "picture.wmf",
       .format = ImageFormat::kPng,
       .reader_format = "PNG"},
      {.name = "unknown extension",
       .file = "a.wmf",
       .format = ImageFormat::kFromExtension,
       .reader_format = nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.path() + "/" + row.file;
    Status saved = save_image(target.image(), path.toStdString(), row.format);
    if (row.reader_format == nullptr) {
      ASSERT_FALSE(saved.has_value());
      EXPECT_EQ(saved.error().code, ErrorCode::kInvalidArgument);
      EXPECT_FALSE(QFile::exists(path));
      continue;
    }
    ASSERT_TRUE(saved.has_value());
    QImage loaded;
    ASSERT_TRUE(loaded.load(path, row.reader_format));
    EXPECT_EQ(loaded.size(), QSize(40, 20));
    const QColor mid = loaded.pixelColor(20, 10);
    EXPECT_GT(mid.red(), 200);
    EXPECT_LT(mid.green(), 60);
  }
}

TEST(CanvasWidgetTest, MouseEventsArriveInUserUnits) {
  CanvasWidget widget(nullptr, QSize(400, 200));
  widget.canvas().scale_corners(0, 100, 96, 0);  // travel-time chart: y upwards
  QSignalSpy pressed(&widget, &CanvasWidget::mouse_pressed);
  QSignalSpy released(&widget, &CanvasWidget::mouse_released);
  QTest::mousePress(&widget, Qt::RightButton, Qt::ShiftModifier, QPoint(100, 50));
  QTest::mouseRelease(&widget, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(pressed[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(pressed[0][2].toDouble(), 24);
  EXPECT_DOUBLE_EQ(pressed[0][3].toDouble(), 75);
  ASSERT_EQ(released.count(), 1);
  EXPECT_DOUBLE_EQ(released[0][2].toDouble(), 48);
  EXPECT_DOUBLE_EQ(released[0][3].toDouble(), 25);
}

TEST(CanvasWidgetTest, DoubleClickAndKeysAreReported) {
  CanvasWidget widget(nullptr, QSize(400, 200));
  widget.canvas().scale(0, 0, 2000, 1000);
  QSignalSpy pressed(&widget, &CanvasWidget::mouse_pressed);
  QSignalSpy double_clicked(&widget, &CanvasWidget::double_clicked);
  QSignalSpy keys(&widget, &CanvasWidget::key_pressed);
  // The second press of a double click arrives as the double click alone.
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(40, 20), QPointF(40, 20), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
  EXPECT_EQ(pressed.count(), 0);
  ASSERT_EQ(double_clicked.count(), 1);
  EXPECT_DOUBLE_EQ(double_clicked[0][2].toDouble(), 200);
  EXPECT_DOUBLE_EQ(double_clicked[0][3].toDouble(), 100);
  QTest::keyClick(&widget, Qt::Key_PageUp);
  ASSERT_EQ(keys.count(), 1);
  EXPECT_EQ(keys[0][0].toInt(), Qt::Key_PageUp);
}

// Pictures sharing a redraw key, resized on screen inside a batch, are drawn
// once at the end of the outermost batch; a hidden picture waits until it is
// shown; without a batch a resize draws at once.
TEST(CanvasWidgetTest, RedrawBatchDrawsEachKeyOnceAtItsEnd) {
  QWidget parent;
  CanvasWidget chart(&parent);
  CanvasWidget scale(&parent);
  CanvasWidget hidden(&parent);
  int shared = 0;
  int own = 0;
  int late = 0;
  const int key = 0;
  chart.set_redraw([&] { ++shared; }, &key);
  scale.set_redraw([&] { ++shared; }, &key);
  hidden.set_redraw([&] { ++late; });
  hidden.hide();
  parent.show();
  QApplication::processEvents();
  shared = 0;  // the first show drew them
  {
    const RedrawBatch outer;
    {
      const RedrawBatch inner;
      chart.resize(300, 200);
      scale.resize(30, 200);
      RedrawBatch::add(&key, [&] { ++shared; });
      RedrawBatch::add(&own, [&] { ++own; });
      hidden.resize(50, 50);
    }
    EXPECT_EQ(shared, 0) << "the inner batch drew";
  }
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(late, 0);
  hidden.show();
  EXPECT_EQ(late, 1);
  chart.resize(310, 200);
  EXPECT_EQ(shared, 2) << "no batch: at once";
}

TEST(CanvasWidgetTest, ScreenshotShowsPictureAndOverlay) {
  CanvasWidget widget(nullptr, QSize(400, 200));
  Canvas& canvas = widget.canvas();
  canvas.scale(0, 0, 2000, 1000);
  canvas.line(0, 500, 2000, 500, kBlack);
  canvas.set_fill_style(FillStyle::kSolid);
  canvas.set_fill_colour(kBlue);
  canvas.circle(1500, 250, 100, {.colour = kRed});
  canvas.set_current(100, 600);
  canvas.set_font_size(12);
  canvas.print("Korvane canvas");
  canvas.set_draw_mode(DrawMode::kXorPen);
  canvas.line(1000, 0, 1000, 1000, kRed);
  canvas.set_draw_mode(DrawMode::kCopyPen);

  const QImage shot = widget.grab().toImage();
  if (const auto picture = test_support::screenshot_path("canvas_widget.png")) {
    shot.save(QString::fromStdString(picture->string()));
  }
  ASSERT_EQ(shot.size(), QSize(400, 200));
  EXPECT_EQ(from_qrgb(shot.pixel(300, 50)), kBlue);
  EXPECT_EQ(from_qrgb(shot.pixel(50, 100)), kBlack);
  EXPECT_EQ(from_qrgb(shot.pixel(200, 20)), kCyan);  // overlay composited on top
  EXPECT_EQ(from_qrgb(widget.picture().pixel(200, 20)), kWhite);
}

}  // namespace
}  // namespace korvane
