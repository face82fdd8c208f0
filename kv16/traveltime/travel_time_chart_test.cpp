#include "kv16/traveltime/travel_time_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kv16/project/project_file.h"
#include "kv16/traveltime/curve_colours.h"
#include "kv16/traveltime/test_lines.h"
#include "platform/canvas_target.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

// The chart drawn at 10 pixels a chart unit both ways.
class ChartPicture {
 public:
  ChartPicture() : target_(QSize(960, 1000)), canvas_(target_) {}
  korvane::Canvas& canvas() { return canvas_; }
  korvane::ImageTarget& target() { return target_; }

  // True when a pixel within `reach` pixels of chart point (x, y) has `colour`.
  bool has_colour_near(double x, double y, korvane::Colour colour, int reach = 2) {
    const QPointF device = canvas_.to_device(x, y);
    const QImage& image = target_.image();
    for (int dx = -reach; dx <= reach; ++dx) {
      for (int dy = -reach; dy <= reach; ++dy) {
        const QPoint p(static_cast<int>(device.x()) + dx, static_cast<int>(device.y()) + dy);
        if (!image.rect().contains(p)) continue;
        if (korvane::from_qrgb(image.pixel(p)) == colour) return true;
      }
    }
    return false;
  }

  std::vector<const korvane::Primitive*> texts() const {
    std::vector<const korvane::Primitive*> found;
    for (const korvane::Primitive& p : canvas_.recorded()) {
      if (p.kind == korvane::PrimitiveKind::kText) found.push_back(&p);
    }
    return found;
  }

  const korvane::Primitive* text(const std::string& label) const {
    for (const korvane::Primitive* p : texts()) {
      if (p->text == label) return p;
    }
    return nullptr;
  }

 private:
  korvane::ImageTarget target_;
  korvane::Canvas canvas_;
};

ProjectModel sample_line() {
  ProjectModel model;
  const std::filesystem::path path = std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.KV5";
  auto report = Read_Project_File(model, path);
  EXPECT_TRUE(report.has_value()) << path;
  return model;
}

TEST(DrawTravelTimes, PutsTheSampleLinesPicksAtTheirChartPositions) {
  const ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  ASSERT_EQ(model.Nb_Geophones, 24);
  DisplayState display;
  display.Mode_Affichage = "Velocity";
  const Settings settings;
  ChartPicture picture;
  Draw_Travel_Times(picture.canvas(), model, display, settings);

  EXPECT_EQ(display.Mode_Affichage, "DROMO");
  EXPECT_EQ(display.Dromo_State, 1);
  EXPECT_EQ(display.Time_Factor, 1) << "greatest pick " << display.Max_Pick_Time;

  const struct {
    const char* name;
    int shot;
    int receiver;
  } picks[] = {
      {.name = "shot 1 at receiver 12", .shot = 1, .receiver = 12},
      {.name = "shot 2 at receiver 2", .shot = 2, .receiver = 2},
      {.name = "shot 3 at receiver 20", .shot = 3, .receiver = 20},
  };
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.name);
    const double x = model.Receiver_Table(receiver_row::kDistance, pick.receiver) * 96.0 / 120.0;
    const double y = model.Picks(pick.shot, pick.receiver) / display.Time_Factor;
    const korvane::Colour colour = Shot_Curve_Color(pick.shot, 5);
    EXPECT_TRUE(picture.has_colour_near(x, y, colour)) << x << ", " << y;
    EXPECT_FALSE(picture.has_colour_near(x, y + 5, colour, 0)) << "nothing of it 5 units higher";
  }
  // The plotting area is white with its light grey grid.
  EXPECT_TRUE(picture.has_colour_near(1, 95, korvane::kWhite, 0));
  EXPECT_TRUE(picture.has_colour_near(0, 50, korvane::kBlack, 1)) << "frame outline";
}

// The strip under the chart at the width of a 1024-pixel window: no two
// labels of a row overlap ("m= 2.5" and "7.5" once ran together).
TEST(DrawTravelTimes, ReceiverLabelsNeverOverlapOnANarrowStrip) {
  const ProjectModel model = sample_line();
  DisplayState display;
  const Settings settings;
  ChartPicture chart;
  korvane::ImageTarget strip_target(QSize(860, 50));
  korvane::Canvas strip(strip_target);
  TravelTimeViews views;
  views.echelle_x = &strip;
  Draw_Travel_Times(chart.canvas(), views, model, display, settings);
  std::vector<const korvane::Primitive*> texts;
  for (const korvane::Primitive& p : strip.recorded()) {
    if (p.kind == korvane::PrimitiveKind::kText) texts.push_back(&p);
  }
  ASSERT_FALSE(texts.empty());
  bool distance_start = false;
  for (std::size_t a = 0; a < texts.size(); ++a) {
    if (texts[a]->text.rfind("m=", 0) == 0) distance_start = true;
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      if (texts[a]->points[0].y() != texts[b]->points[0].y()) continue;
      const double a_left = texts[a]->points[0].x();
      const double b_left = texts[b]->points[0].x();
      const double a_right = a_left + strip.text_width(texts[a]->text);
      const double b_right = b_left + strip.text_width(texts[b]->text);
      EXPECT_TRUE(a_right <= b_left || b_right <= a_left)
          << "\"" << texts[a]->text << "\" overlaps \"" << texts[b]->text << "\"";
    }
  }
  EXPECT_TRUE(distance_start) << "the first distance label stays";
}

TEST(DrawTravelTimes, LabelsEveryShotOfTheSampleLineOnce) {
  const ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  DisplayState display;
  const Settings settings;
  ChartPicture picture;
  // Drawn twice: a fresh chart carries every label again.
  Draw_Travel_Times(picture.canvas(), model, display, settings);
  Draw_Travel_Times(picture.canvas(), model, display, settings);

  const double receiver_6 = model.Receiver_Table(receiver_row::kDistance, 6) * 96.0 / 120.0;
  const double receiver_12 = model.Receiver_Table(receiver_row::kDistance, 12) * 96.0 / 120.0;
  const double receiver_18 = model.Receiver_Table(receiver_row::kDistance, 18) * 96.0 / 120.0;
  const struct {
    const char* label;
    double x;
    double y;
  } labels[] = {
      {" 1", 0, 4},
      {" 2", receiver_6 - 1, 4},
      {" 3", receiver_12 - 1, 4},
      {" 4", receiver_18 - 1, 4},
      {" 5", 94.5, 4},
  };
  for (const auto& label : labels) {
    SCOPED_TRACE(label.label);
    const auto texts = picture.texts();
    const auto count = std::count_if(texts.begin(), texts.end(), [&](const korvane::Primitive* p) {
      return p->text == label.label && p->font.size_points == 9;
    });
    const korvane::Primitive* found = picture.text(label.label);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(found->points[0].x(), label.x, 1e-9);
    EXPECT_NEAR(found->points[0].y(), label.y, 1e-9);
  }
  EXPECT_NE(picture.text(" ms"), nullptr);
  EXPECT_NE(picture.text("m"), nullptr);
}

TEST(DrawTravelTimes, HiddenShotsAreLeftOutUnlessAllAreShown) {
  const ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  const Settings settings;
  const struct {
    const char* name;
    bool display_all;
    std::vector<std::string> labels;
  } rows[] = {
      {.name = "marks respected", .display_all = false, .labels = {" 1", " 3"}},
      {.name = "display all shot", .display_all = true, .labels = {" 1", " 2", " 3", " 4", " 5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DisplayState display;
    display.Display_All_Shots = row.display_all;
    display.Hidden_Shots = {false, false, true, false, true, true};
    ChartPicture picture;
    Draw_Travel_Times(picture.canvas(), model, display, settings);
    std::vector<std::string> labels;
    for (const korvane::Primitive* p : picture.texts()) {
      if (p->font.size_points == 9 || p->text == " 5") labels.push_back(p->text);
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, row.labels);
  }
}

TEST(DrawTravelTimes, ColoursSegmentsByVelocityClassWhenAsked) {
  const ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  DisplayState display;
  Settings settings;
  settings.Color_By_Velocity = true;
  // Classes that the two layers fall into: 500 m/s below 1000 (class 2),
  // 2000 m/s from 1500 (class 4 .. 6).
  settings.velocity_classes.Velocity_Limits = {0, 100, 1000, 1200, 1500, 1800};
  settings.velocity_classes.Class_Color = {0,        0x111111, 0x0000AA, 0x222222,
                                           0x333333, 0x444444, 0x00AA00};
  ChartPicture picture;
  Draw_Travel_Times(picture.canvas(), model, display, settings);

  bool direct_wave = false;
  bool head_wave = false;
  for (const korvane::Primitive& p : picture.canvas().recorded()) {
    if (p.kind != korvane::PrimitiveKind::kLine) continue;
    direct_wave |= p.colour == 0x0000AA;
    head_wave |= p.colour == 0x00AA00;
  }
  EXPECT_TRUE(direct_wave);
  EXPECT_TRUE(head_wave);
  // Shot 1's far end is the head wave: the segment into receiver 24.
  const double x = 117.5 * 96.0 / 120.0;
  EXPECT_TRUE(picture.has_colour_near(x, model.Picks(1, 24), 0x00AA00));
}

TEST(DrawShotCurve, RefusesAShotOffTheLineAndDrawsNothingWithoutAProject) {
  ProjectModel model = test_lines::make_line(4, 10, {0, 30});
  DisplayState display;
  const Settings settings;
  ChartPicture picture;
  uint32_t colour = kCurveBlue;
  double factor = 0;
  {
    korvane::ScriptedDialogs dialogs;
    dialogs.expect_message("Wrong Shot number", korvane::Answer::kOk);
    Draw_Shot_Curve(picture.canvas(), model, display, settings, 3, colour, 0, factor, 30);
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(display.Dromo_State, 0);

  model.Picks(1, 2) = 20;
  Draw_Shot_Curve(picture.canvas(), model, display, settings, 1, colour, 0, factor, 30);
  EXPECT_EQ(factor, 1) << "a factor of 0 becomes 1";
  EXPECT_EQ(display.Dromo_State, 1) << "the frame is drawn first";

  model.Project_File = "*.kv5";
  picture.canvas().clear_recording();
  Draw_Shot_Curve(picture.canvas(), model, display, settings, 1, colour, 0, factor, 30);
  EXPECT_TRUE(picture.canvas().recorded().empty());
}

TEST(DrawTravelTimes, ScreenshotOfTheSampleLine) {
  const ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  DisplayState display;
  const Settings settings;
  korvane::ImageTarget chart(QSize(720, 420));
  korvane::ImageTarget strip_x(QSize(720, 40));
  korvane::ImageTarget strip_y(QSize(60, 420));
  korvane::Canvas dromo(chart);
  korvane::Canvas echelle_x(strip_x);
  korvane::Canvas echelle_y(strip_y);
  QTableWidget grid;
  const TravelTimeViews views{.echelle_x = &echelle_x, .echelle_y = &echelle_y, .buildgrid = &grid};
  Draw_Travel_Times(dromo, views, model, display, settings);
  EXPECT_EQ(grid.rowCount(), 27);
  EXPECT_EQ(grid.columnCount(), 9);

  const auto picture = korvane::test_support::screenshot_path("travel_time_chart.png");
  if (!picture) return;
  QImage whole(780, 460, QImage::Format_RGB32);
  whole.fill(Qt::lightGray);
  QPainter painter(&whole);
  painter.drawImage(0, 0, strip_y.image());
  painter.drawImage(60, 0, chart.image());
  painter.drawImage(60, 420, strip_x.image());
  painter.end();
  whole.save(QString::fromStdString(picture->string()));
}

}  // namespace
}  // namespace kv16
