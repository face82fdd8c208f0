#include "sheetout/traveltime_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "shared/test_support.h"
#include "sheetout/labels.h"
#include "sheetout/page_recording_for_tests.h"

namespace sheetout {
namespace {

using testing_page::PageRecord;
using testing_page::PageShape;
using testing_page::PageText;

constexpr double kLeft = 1000;
constexpr double kTop = 2000;
constexpr double kWidth = 9600;   // 100 twips a unit of the 96-unit axis
constexpr double kHeight = 5670;  // 100 mm
constexpr double kBottom = kTop + kHeight;

// A line of `receivers` receivers 5 m apart and the given shots, on a page
// with its document open.
struct Chart {
  SheetoutState state;
  korvane::PageDocument page;
  CurveColours colours;
  std::vector<Notice> notices;
  NoticeFn notify = [this](const Notice& n) { notices.push_back(n); };
  LayoutInput input;
  LayoutOutput output;

  Chart(int receivers, std::vector<double> shot_positions) {
    kv16::ProjectModel& p = state.project;
    p.Nb_Geophones = static_cast<int16_t>(receivers);
    p.Nb_Shots = static_cast<int16_t>(shot_positions.size());
    p.Line_Length = 5.0 * (receivers - 1);
    kv16::Size_Project_Arrays(p);
    for (int g = 1; g <= receivers; ++g) p.Receiver_Table(10, g) = 5.0f * (g - 1);
    for (std::size_t s = 0; s < shot_positions.size(); ++s)
      p.Shot_Position[s + 1] = shot_positions[s];
    state.language.Lang_English = true;
    state.Plot_Width_Twips = kWidth;
    state.Plot_Height_Twips = kHeight;
    state.Plot_Height_mm = 100;
    state.Y_Factor = 1;
    state.Color_By_Shot = true;
    for (int k = 1; k <= 16; ++k) state.TT_Color[static_cast<std::size_t>(k)] = 1000u + k;
    page.set_margins(korvane::PageMargins{.left = kLeft, .top = kTop, .right = 500, .bottom = 500});
    page.start_doc();
  }
  double length() const { return kv16::value_of(state.project.Line_Length); }
  // Page x of a distance along the line.
  double x_of(double along) const { return kLeft + along * 96 / length() * kWidth / 96; }
  double y_of(double t) const { return kBottom - t * kHeight / 100; }
  // Picks of shot s: |distance - shot| / 2 + 10 ms, 0 at the receivers in `unpicked`.
  void pick_shot(int s, std::vector<int> unpicked = {}) {
    kv16::ProjectModel& p = state.project;
    for (int g = 1; g <= p.Nb_Geophones; ++g) {
      const double d = std::abs(p.Receiver_Table(10, g) -
                                kv16::value_of(p.Shot_Position[static_cast<std::size_t>(s)]));
      p.Picks(s, g) = static_cast<float>(d / 2 + 10);
    }
    for (int g : unpicked) p.Picks(s, g) = 0;
  }
  PageRecord record() {
    page.end_doc();
    return testing_page::record_of(page);
  }
};

TEST(TravelTimePlot, TimeScale) {
  struct Row {
    const char* name;
    double height_mm;
    double factor;
    std::vector<std::string> labels;
    double pitch;
  };
  const std::vector<Row> rows = {
      {.name = "100 mm",
       .height_mm = 100,
       .factor = 1,
       .labels = {" 10 ms", " 20 ms", " 30 ms", " 40 ms", " 50 ms", " 60 ms", " 70 ms", " 80 ms",
                  " 90 ms"},
       .pitch = 567},
      {.name = "100 mm at factor 0.5",
       .height_mm = 100,
       .factor = 0.5,
       .labels = {" 20 ms", " 40 ms", " 60 ms", " 80 ms", " 100 ms", " 120 ms", " 140 ms",
                  " 160 ms", " 180 ms"},
       .pitch = 567},
      {.name = "104 mm: a line every 10 mm",
       .height_mm = 104,
       .factor = 1,
       .labels = {" 10 ms", " 20 ms", " 30 ms", " 40 ms", " 50 ms", " 60 ms", " 70 ms", " 80 ms",
                  " 90 ms"},
       .pitch = 567},
      {.name = "under 15 mm", .height_mm = 14, .factor = 1, .labels = {}, .pitch = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Chart c(24, {0});
    c.state.Plot_Height_mm = row.height_mm;
    c.state.Plot_Height_Twips = std::round(row.height_mm * 56.7);
    c.state.Y_Factor = row.factor;
    Print_temps(c.state, c.page);
    const PageRecord page = c.record();
    std::vector<std::string> labels;
    for (const PageText& t : page.texts) labels.push_back(t.text);
    EXPECT_EQ(labels, row.labels);
    // Grid line, then two ticks, for every line.
    ASSERT_EQ(page.shapes.size(), 3 * row.labels.size());
    const double bottom = kTop + c.state.Plot_Height_Twips;
    for (std::size_t i = 0; i < row.labels.size(); ++i) {
      const PageShape& grid = page.shapes[3 * i];
      EXPECT_EQ(grid.pen, kGridGrey);
      EXPECT_NEAR(bottom - grid.points[0].y, row.pitch * static_cast<double>(i + 1), 0.5);
      EXPECT_FLOAT_EQ(page.texts[i].x, kLeft + kWidth + 40);
      EXPECT_EQ(page.shapes[3 * i + 1].pen, 0u);
    }
  }
}

TEST(TravelTimePlot, ReceiverLabels) {
  struct Row {
    const char* name;
    int receivers;
    bool numbers;
    std::vector<std::string> labels;
    bool title;
  };
  std::vector<std::string> all;
  for (int g = 1; g <= 24; ++g) all.push_back(" " + std::to_string(g));
  std::vector<std::string> distances;
  for (int g = 1; g <= 24; ++g) distances.push_back(" " + std::to_string(5 * (g - 1)));
  const std::vector<Row> rows = {
      {.name = "24 receivers: all",
       .receivers = 24,
       .numbers = true,
       .labels = all,
       .title = false},
      {.name = "25 receivers: every sixth",
       .receivers = 25,
       .numbers = true,
       .labels = {" 6", " 12", " 18", " 24"},
       .title = false},
      {.name = "distances and their title",
       .receivers = 24,
       .numbers = false,
       .labels = distances,
       .title = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Chart c(row.receivers, {0});
    Print_geophone(c.state, c.page, row.numbers, c.notify);
    const PageRecord page = c.record();
    std::vector<std::string> labels;
    for (const PageText& t : page.texts)
      if (t.angle == 900) labels.push_back(t.text);
    EXPECT_EQ(labels, row.labels);
    std::string title;
    Texte_Label(c.state, 3, title);
    EXPECT_EQ(page.find_text(title) != nullptr, row.title);
    ASSERT_EQ(page.shapes.size(), 2u * static_cast<std::size_t>(row.receivers));
    // Receiver 1: its grey grid line up the frame, its black tick at the bottom.
    const PageShape& grid_line = page.shapes[0];
    const PageShape& tick = page.shapes[1];
    EXPECT_EQ(grid_line.pen, kGridGrey);
    EXPECT_NEAR(grid_line.points[0].y, kBottom, 0.05);
    EXPECT_NEAR(grid_line.points[1].y, kTop, 0.05);
    EXPECT_EQ(tick.pen, 0u);
    EXPECT_NEAR(tick.points[0].y, kBottom, 0.05);
    EXPECT_NEAR(tick.points[1].y, kBottom - 100, 0.05);
    const PageText& first = *page.find_text(row.labels.front());
    const double x = c.x_of(row.labels.front() == " 6" ? 25 : 0);
    EXPECT_FLOAT_EQ(first.x, x - 100);
    EXPECT_FLOAT_EQ(first.y, kBottom + 500);
  }
}

TEST(TravelTimePlot, DelayMarks) {
  Chart c(24, {0});
  c.state.project.Receiver_Table(1, 3) = 12.5f;
  Plot_delay(c.state, c.page, c.notify);
  const PageRecord page = c.record();
  ASSERT_EQ(page.shapes.size(), 1u);
  const PageShape& square = page.shapes[0];
  EXPECT_TRUE(square.closed);
  EXPECT_EQ(square.brush_style, korvane::PageBrush::kTransparent);
  const double x = c.x_of(10), y = c.y_of(12.5);
  const std::vector<korvane::PagePoint> corners = {
      {x - 15, y - 15}, {x - 15, y + 15}, {x + 15, y + 15}, {x + 15, y - 15}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(square.points[i].x, corners[i].x, 0.01);
    EXPECT_NEAR(square.points[i].y, corners[i].y, 0.01);
  }
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_EQ(page.texts[0].text, " 12.");
}

// The curve of each shot: its polyline's points.
std::vector<korvane::PagePoint> curve_points(const PageRecord& page) {
  for (auto it = page.shapes.rbegin(); it != page.shapes.rend(); ++it)
    if (!it->closed && it->points.size() > 2) return it->points;
  return {};
}

std::size_t marks(const PageRecord& page) {
  std::size_t n = 0;
  for (const PageShape& s : page.shapes) n += s.closed ? 1 : 0;
  return n;
}

void expect_point(const korvane::PagePoint& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 0.05);
  EXPECT_NEAR(p.y, y, 0.05);
}

TEST(TravelTimeCurves, ShotAtTheFirstLineEnd) {
  Chart c(24, {0});
  c.pick_shot(1);
  PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
  const PageRecord page = c.record();
  const std::vector<korvane::PagePoint> points = curve_points(page);
  ASSERT_EQ(points.size(), 25u);
  expect_point(points[0], kLeft, kBottom);
  expect_point(points[1], c.x_of(0), c.y_of(10));
  expect_point(points[24], c.x_of(115), c.y_of(115.0 / 2 + 10));
  EXPECT_EQ(marks(page), 24u);
  EXPECT_TRUE(page.texts.empty());  // no shot number
}

TEST(TravelTimeCurves, ShotAtTheSecondLineEnd) {
  Chart c(24, {115});
  c.pick_shot(1);
  PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
  const std::vector<korvane::PagePoint> points = curve_points(c.record());
  ASSERT_EQ(points.size(), 25u);
  expect_point(points[0], c.x_of(0), c.y_of(115.0 / 2 + 10));
  expect_point(points.back(), kLeft + kWidth, kBottom);
}

TEST(TravelTimeCurves, ShotBetweenReceiversFiveAndSix) {
  Chart c(24, {22.5});
  c.pick_shot(1);
  PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
  const PageRecord page = c.record();
  const std::vector<korvane::PagePoint> points = curve_points(page);
  ASSERT_EQ(points.size(), 25u);
  expect_point(points[4], c.x_of(20), c.y_of(11.25));  // receiver 5
  expect_point(points[5], c.x_of(22.5), kBottom);      // the shot at time 0
  expect_point(points[6], c.x_of(25), c.y_of(11.25));  // receiver 6
  // The vertical line through the shot, and its number at the top.
  bool vertical = false;
  for (const PageShape& s : page.shapes)
    if (s.points.size() == 2 && std::abs(s.points[0].x - c.x_of(22.5)) < 0.05) {
      vertical = true;
      EXPECT_NEAR(s.points[0].y, kBottom, 0.05);
      EXPECT_NEAR(s.points[1].y, kTop, 0.05);
    }
  EXPECT_TRUE(vertical);
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_EQ(page.texts[0].text, " 1");
  EXPECT_NEAR(page.texts[0].y, kTop, 0.05);
  EXPECT_EQ(marks(page), 24u);
}

TEST(TravelTimeCurves, OffEndShotJoinsThePicksOnly) {
  Chart c(24, {-10});
  c.pick_shot(1);
  PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
  const PageRecord page = c.record();
  const std::vector<korvane::PagePoint> points = curve_points(page);
  ASSERT_EQ(points.size(), 24u);
  expect_point(points[0], c.x_of(0), c.y_of(15));
  for (const korvane::PagePoint& p : points) EXPECT_LT(p.y, kBottom - 1);
  EXPECT_TRUE(page.texts.empty());
}

TEST(TravelTimeCurves, UnpickedFirstReceiversStartAtTheThird) {
  Chart c(24, {57.5});
  c.pick_shot(1, {1, 2});
  PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
  const PageRecord page = c.record();
  const std::vector<korvane::PagePoint> points = curve_points(page);
  ASSERT_FALSE(points.empty());
  expect_point(points[0], c.x_of(10), c.y_of(57.5 / 2 - 10 / 2.0 + 10));
  EXPECT_EQ(marks(page), 21u);  // receivers 4 to 24
}

TEST(TravelTimeCurves, ColourByShot) {
  std::vector<double> positions(17, 0.0);
  Chart c(6, positions);
  for (int s = 1; s <= 17; ++s) c.pick_shot(s);
  PrintDromo2(c.state, c.page, 16, 0, c.length(), c.colours, c.notify);
  EXPECT_EQ(c.state.Curve_Color, 1016u);
  PrintDromo2(c.state, c.page, 17, 0, c.length(), c.colours, c.notify);
  EXPECT_EQ(c.state.Curve_Color, 1016u);
  const PageRecord page = c.record();
  EXPECT_EQ(page.shapes.back().pen, 1016u);

  Chart bw(6, {0});
  bw.pick_shot(1);
  bw.state.Black_White = true;
  bw.state.Color_By_Shot = false;
  PrintDromo2(bw.state, bw.page, 1, 0, bw.length(), bw.colours, bw.notify);
  for (const PageShape& s : bw.record().shapes) {
    EXPECT_EQ(s.pen, 0u);
    if (s.closed) {
      EXPECT_EQ(s.brush, 0u);
    }
  }
}

TEST(TravelTimeCurves, ColourByVelocity) {
  CurveColours colours;
  SheetoutState state;
  std::vector<Notice> notices;
  const NoticeFn notify = [&](const Notice& n) { notices.push_back(n); };
  struct Row {
    double velocity;
    std::size_t colour_class;
  };
  for (const Row& row : std::vector<Row>{{100, 1},
                                         {500, 2},
                                         {1200, 3},
                                         {-1200, 3},
                                         {2500, 4},
                                         {3999, 5},
                                         {4000, 6},
                                         {10000, 6}}) {
    SCOPED_TRACE(row.velocity);
    double v = row.velocity;
    std::uint32_t colour = 7;
    Selection_Couleur(state, colours, v, colour, notify);
    EXPECT_EQ(colour, colours.classes.Class_Color[row.colour_class]);
    EXPECT_EQ(v, std::abs(row.velocity));
  }
  EXPECT_EQ(colours.classes.Class_Color[3], 0x0080FFu);  // "&H000080FF&"
  EXPECT_TRUE(notices.empty());

  // Receivers 5 m apart, picks 4.1667 ms apart: 1200 m/s; equal picks: 10000.
  Chart c(4, {-10});
  c.state.Color_By_Shot = false;
  c.state.project.Picks(1, 1) = 10;
  c.state.project.Picks(1, 2) = 10 + 5.0f / 1.2f;
  c.state.project.Picks(1, 3) = 10 + 5.0f / 1.2f;
  c.state.project.Picks(1, 4) = 10 + 5.0f / 1.2f + 1;  // 5000 m/s
  PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
  const PageRecord page = c.record();
  std::vector<std::uint32_t> mark_colours;
  for (const PageShape& s : page.shapes)
    if (s.closed) mark_colours.push_back(s.brush);
  const auto& classes = c.colours.classes.Class_Color;
  ASSERT_EQ(mark_colours.size(), 4u);
  EXPECT_EQ(mark_colours[1], classes[3]);
  EXPECT_EQ(mark_colours[2], classes[6]);
  EXPECT_EQ(mark_colours[3], classes[6]);
}

TEST(TravelTimeCurves, MissingClassColoursAreSaidOncePerLayout) {
  korvane::test_support::TempFolder folder;
  korvane::test_support::EnvGuard env;
  env.set("KORVANE_WINDIR", folder.path().c_str());
  korvane::test_support::write_file(folder / "Korvan32.INI",
                                    "[Color]\r\nColor 1=0\r\nColor 2=0\r\nColor 3=&H0&\r\n");
  for (int layout = 0; layout < 2; ++layout) {
    Chart c(6, {-10});
    c.colours = read_curve_colours();
    c.state.Color_By_Shot = false;
    c.pick_shot(1);
    PrintDromo2(c.state, c.page, 1, 0, c.length(), c.colours, c.notify);
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_EQ(c.notices[0].text, "Select velocity color in KORVANE ! first");
  }
}

TEST(TravelTimePlot, EndShotsTooLongHalveTheFactor) {
  Chart c(6, {0, 12.5, 25});
  const std::string message_1 =
      "The first arrival times of shot  1 are greater than  100 ms\n\r and will be printed "
      "outside of Travel Time Frame. \n\rThe Y scale factor divided by two";
  for (int s = 1; s <= 3; ++s) c.pick_shot(s);
  c.state.project.Picks(1, 6) = 150;  // too long at 1, fits at 0.5
  c.state.project.Picks(3, 1) = 300;  // still too long at 0.5
  c.input.Text10 = "1";
  int16_t type = 1;
  Print_Dromo(c.state, c.page, type, c.input, c.output, c.notify, c.colours);
  ASSERT_EQ(c.notices.size(), 2u);
  EXPECT_EQ(c.notices[0].text, message_1);
  EXPECT_EQ(c.notices[0].icon, NoticeIcon::kCritical);
  EXPECT_TRUE(c.notices[0].titled);
  EXPECT_NE(c.notices[1].text.find("shot  3 are greater"), std::string::npos);
  EXPECT_EQ(c.output.Text10, "0.25");
  EXPECT_EQ(c.state.Y_Factor, 0.25);

  // Everything is drawn at the factor the two messages left: the first
  // curve's receiver 6 (150 ms) at 37.5 ms, and the time lines labelled for
  // 0.25 (line i at i x 10 mm stands for i x 40 ms).
  const PageRecord page = c.record();
  bool found = false;
  for (const PageShape& s : page.shapes)
    if (!s.closed && s.points.size() == 7) {
      expect_point(s.points[6], c.x_of(25), c.y_of(37.5));
      found = true;
      break;
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(page.find_text(" 90 ms"), nullptr);
  const PageText* label = page.find_text(" 360 ms");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->y + 100, c.y_of(90), 0.05);
}

// The time labels and the curves of a page share one factor: each pick lies
// between the time lines whose labels bound it.
TEST(TravelTimePlot, PicksSitBetweenTheLabelsThatBoundThem) {
  struct Row {
    const char* name;
    double height_mm;
    double factor;
    float pick;       // the first shot's largest pick, at receiver 6
    float last_pick;  // the last shot's pick at receiver 1, 0 to keep its own
  };
  const std::vector<Row> rows = {
      {.name = "35 mm plot, a 51.6 ms pick halves the factor",
       .height_mm = 35,
       .factor = 1,
       .pick = 51.6f,
       .last_pick = 0},
      {.name = "halved by each end shot",
       .height_mm = 35,
       .factor = 1,
       .pick = 51.6f,
       .last_pick = 100},
      {.name = "fits at factor 1", .height_mm = 100, .factor = 1, .pick = 51.6f, .last_pick = 0},
      {.name = "fits at factor 0.5",
       .height_mm = 100,
       .factor = 0.5,
       .pick = 151.6f,
       .last_pick = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Chart c(6, {0, 25});
    c.state.Plot_Height_mm = row.height_mm;
    c.state.Plot_Height_Twips = std::round(row.height_mm * 56.7);
    c.state.Y_Factor = row.factor;
    c.pick_shot(1);
    c.pick_shot(2);
    c.state.project.Picks(1, 6) = row.pick;
    if (row.last_pick > 0) c.state.project.Picks(2, 1) = row.last_pick;
    int16_t type = 1;
    Print_Dromo(c.state, c.page, type, c.input, c.output, c.notify, c.colours);
    const PageRecord page = c.record();
    const double bottom = kTop + c.state.Plot_Height_Twips;
    const double per_ms = c.state.Plot_Height_Twips / row.height_mm;  // at factor 1
    // The labelled time of every line, from its label's place on the page.
    std::vector<std::pair<double, double>> lines;  // (line y, time it is labelled with)
    for (const PageText& t : page.texts) {
      if (!t.text.ends_with(" ms") || t.angle != 0) continue;
      lines.emplace_back(t.y + 100, std::stod(t.text));
      // The label names the time a pick plotted on that line has.
      EXPECT_NEAR(bottom - std::stod(t.text) * c.state.Y_Factor * per_ms, t.y + 100, 0.6) << t.text;
    }
    ASSERT_FALSE(lines.empty());
    const std::vector<korvane::PagePoint> curve = [&] {
      for (const PageShape& s : page.shapes)
        if (!s.closed && s.points.size() == 7) return s.points;
      return std::vector<korvane::PagePoint>{};
    }();
    ASSERT_EQ(curve.size(), 7u);
    const double pick_y = curve[6].y;
    EXPECT_LE(pick_y, bottom);
    EXPECT_GE(pick_y, kTop);  // the frame holds it
    // The lines just below and above the pick carry the times that bound it.
    for (const auto& [y, time] : lines) {
      if (y > pick_y) {
        EXPECT_LT(time, row.pick) << time;
      } else if (y < pick_y) {
        EXPECT_GT(time, row.pick) << time;
      }
    }
  }
}

}  // namespace
}  // namespace sheetout
