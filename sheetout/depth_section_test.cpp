#include "sheetout/depth_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kv16/project/grm_file.h"
#include "shared/test_support.h"
#include "sheetout/labels.h"
#include "sheetout/page_recording_for_tests.h"
#include "sheetout/traveltime_plot.h"

namespace sheetout {
namespace {

using testing_page::PageRecord;
using testing_page::PageShape;
using testing_page::PageText;
namespace ts = korvane::test_support;

constexpr double kLeft = 1000;
constexpr double kTop = 2000;
constexpr double kMm = 56.7;

// Six receivers 5 m apart on flat ground at 100 m, shots at 0, 12.5 and 25.
struct Section {
  ts::TempFolder folder;
  SheetoutState state;
  korvane::PageDocument page;
  LayoutInput input;
  LayoutOutput output;
  std::vector<Notice> notices;
  NoticeFn notify = [this](const Notice& n) { notices.push_back(n); };

  explicit Section(int plot_choice = 4) {
    kv16::ProjectModel& p = state.project;
    p.Nb_Geophones = 6;
    p.Nb_Shots = 3;
    p.Line_Length = 25.0;
    kv16::Size_Project_Arrays(p);
    p.Project_File = (folder / "LINE1.KV5").string();
    for (int g = 1; g <= 6; ++g) {
      p.Receiver_Table(10, g) = 5.0f * (g - 1);
      p.Receiver_Table(7, g) = 100;
    }
    const double positions[] = {0, 12.5, 25};
    for (int s = 1; s <= 3; ++s) {
      p.Shot_Position[static_cast<std::size_t>(s)] = positions[s - 1];
      p.Shot_Elevation[static_cast<std::size_t>(s)] = 100.0;
    }
    state.language.Lang_English = true;
    state.Plot_Width_Twips = 9600;
    state.Plot_Height_Twips = 5670;
    state.Plot_Height_mm = 100;
    state.Y_Factor = 1;
    state.Plot_Choice = static_cast<int16_t>(plot_choice);
    input.Text5 = "100";
    input.Text7 = "120";
    input.Text17 = "20";
    input.print_velocities = true;
    input.receiver_numbers = true;
    page.set_margins(korvane::PageMargins{.left = kLeft, .top = kTop, .right = 500, .bottom = 500});
    page.start_doc();
  }
  void draw() {
    int16_t type = state.Plot_Choice;
    Print_Profile(state, page, type, input, output, notify);
  }
  PageRecord record() {
    page.end_doc();
    return testing_page::record_of(page);
  }
  // The page point of a shot at 100 m with Max_Elevation 120.
  double shot_x(double along) const { return kLeft + along * 9600 / 25; }
  double ground_y() const { return kTop + 20 * kMm; }
};

std::vector<const PageShape*> arcs(const PageRecord& page, korvane::PageColour colour) {
  std::vector<const PageShape*> found;
  for (const PageShape& s : page.shapes)
    if (!s.closed && s.points.size() == 21 && s.pen == colour) found.push_back(&s);
  return found;
}

TEST(DepthSection, ElevationScale) {
  struct Row {
    const char* name;
    std::string max;
    double factor;
    std::string unit;
    std::vector<std::string> labels;
    std::size_t lines;
  };
  const std::vector<Row> rows = {
      {.name = "120 m",
       .max = "120",
       .factor = 1,
       .unit = "meters",
       .labels = {" 110m", " 100m", " 90m", " 80m", " 70m", " 60m", " 50m", " 40m", " 30m"},
       .lines = 9},
      {.name = "125 m: no label ends in 0",
       .max = "125",
       .factor = 1,
       .unit = "meters",
       .labels = {},
       .lines = 9},
      {.name = "factor 2: four lines inside",
       .max = "120",
       .factor = 2,
       .unit = "meters",
       .labels = {" 110m", " 100m", " 90m", " 80m"},
       .lines = 4},
      {.name = "feet",
       .max = "120",
       .factor = 2,
       .unit = "feet",
       .labels = {" 110f", " 100f", " 90f", " 80f"},
       .lines = 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Section c;
    c.input.Text7 = row.max;
    c.state.Y_Factor = row.factor;
    c.state.Length_Unit = row.unit;
    c.state.project.Nb_Shots = 0;  // the scale alone
    c.draw();
    const PageRecord page = c.record();
    std::vector<std::string> labels;
    for (const PageText& t : page.texts)
      if (t.x == kLeft + 9600 + 200) labels.push_back(t.text);
    EXPECT_EQ(labels, row.labels);
    std::vector<double> ys;
    for (const PageShape& s : page.shapes)
      if (s.pen == kGridGrey && s.points.size() == 2 && s.points[0].y == s.points[1].y)
        ys.push_back(s.points[0].y);
    ASSERT_EQ(ys.size(), row.lines);
    EXPECT_NEAR(ys[0] - kTop, 567 * row.factor, 0.05);
  }
}

TEST(DepthSection, ShotArcsAndVelocities) {
  for (bool velocities : {true, false}) {
    SCOPED_TRACE(velocities);
    Section c;
    c.input.print_velocities = velocities;
    kv16::ProjectModel& p = c.state.project;
    p.Shot_Thickness(2, 1) = 5.0;
    p.Shot_Thickness(2, 2) = 10.0;
    p.Velocity_A(2, 1) = 400;
    p.Velocity_B(2, 1) = 500;   // mean 450
    p.Velocity_A(2, 2) = 1500;  // one side only
    p.Velocity_B(2, 3) = 3000;
    c.draw();
    const PageRecord page = c.record();
    const std::vector<const PageShape*> red = arcs(page, kShotRed);
    ASSERT_EQ(red.size(), 2u);
    const double x = c.shot_x(12.5), y = c.ground_y();
    EXPECT_NEAR(red[0]->points[10].x, x, 0.05);
    EXPECT_NEAR(red[0]->points[10].y, y + 5 * kMm, 0.05);
    EXPECT_NEAR(red[1]->points[10].y, y + 15 * kMm, 0.05);

    const PageText* v1 = page.find_text(" 450");
    ASSERT_NE(v1, nullptr);
    EXPECT_FLOAT_EQ(v1->x, x - 200);
    EXPECT_FLOAT_EQ(v1->y, y - 300);
    const PageText* v2 = page.find_text(" 1500");
    EXPECT_EQ(v2 != nullptr, velocities);
    if (v2) {
      EXPECT_FLOAT_EQ(v2->y, y + 5 * kMm);
    }
    const PageText* v3 = page.find_text(" 3000");
    ASSERT_NE(v3, nullptr);
    EXPECT_FLOAT_EQ(v3->y, y + 15 * kMm + 100);
    // Layers 4 and 5 have no velocity on either side: nothing printed for them.
    std::size_t small = 0;
    for (const PageText& t : page.texts) small += t.size == 8 && t.angle == 0 ? 1 : 0;
    EXPECT_EQ(small, velocities ? 3u : 2u);
    // No receiver arcs in the IT type.
    EXPECT_TRUE(arcs(page, kMethodNavy).empty());
  }
}

TEST(DepthSection, GroundShotMarksAndLabels) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    Section c;
    c.input.label_horizontal = horizontal;
    c.state.Curve_Color = 0x123456;
    c.draw();
    const PageRecord page = c.record();
    std::string shot_word;
    Texte_Label(c.state, 6, shot_word);
    for (int s = 1; s <= 3; ++s) {
      const PageText* label = page.find_text(shot_word + " " + std::to_string(s));
      ASSERT_NE(label, nullptr) << s;
      EXPECT_EQ(label->angle, horizontal ? 0 : 900);
      EXPECT_EQ(label->size, 11);
      EXPECT_FLOAT_EQ(label->y, kTop);
    }
    const PageShape* ground = nullptr;
    std::size_t flashes = 0, receiver_marks = 0;
    for (const PageShape& s : page.shapes) {
      if (!s.closed && s.pen == kGroundGreen) ground = &s;
      if (s.closed && s.points.size() == 6) ++flashes;
      if (s.closed && s.points.size() == 4 && s.brush == 0x123456) ++receiver_marks;
    }
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->points.size(), 8u);  // the two end shots and six receivers
    EXPECT_NEAR(ground->points.front().y, c.ground_y(), 0.05);
    EXPECT_EQ(flashes, 3u);
    EXPECT_EQ(receiver_marks, 6u);
  }
}

TEST(DepthSection, ElevationChecks) {
  const std::string kBelow = "Maximale elevation < Minimale elevation !!!";
  const std::string kTooLow =
      "The maximale Elevation desired is too low to print all the profile !!!";
  struct Row {
    const char* name;
    std::vector<double> ground;  // receivers 1 to 6; the end shots take 1 and 6, shot 2 receiver 3
    double layer1 = 0, layer2 = 0;  // under shot 2
    float abc_depth = 0;            // receiver 4's bedrock depth (row 2)
    int plot_choice = 4;
    double factor = 1;  // 100 mm plot: the frame spans 100 / factor below its top
    std::string max;
    std::string box;  // empty: none
    bool drawn = true;
  };
  const std::vector<Row> rows = {
      {.name = "ground 112.6 to 118.5 and 9 m layers under 120 fit",
       .ground = {112.6, 114, 118.5, 117, 115, 113},
       .layer1 = 9,
       .layer2 = 9,
       .max = "120",
       .box = ""},
      {.name = "ground above a top of 115",
       .ground = {112.6, 114, 118.5, 117, 115, 113},
       .layer1 = 9,
       .layer2 = 9,
       .max = "115",
       .box = kTooLow},
      {.name = "a top just at the highest ground point",
       .ground = {112.6, 114, 118.5, 117, 115, 113},
       .max = "118.5",
       .box = ""},
      {.name = "a top below the ground but above the layers",
       .ground = {100, 100, 100, 100, 100, 100},
       .layer1 = 30,
       .max = "90",
       .box = kTooLow},
      {.name = "a top below the whole section",
       .ground = {100, 100, 100, 100, 100, 100},
       .layer1 = 5,
       .max = "90",
       .box = kBelow,
       .drawn = false},
      {.name = "a top below flat ground without layers",
       .ground = {100, 100, 100, 100, 100, 100},
       .max = "90",
       .box = kBelow,
       .drawn = false},
      {.name = "a thick layer fits under a high top",
       .ground = {100, 100, 100, 100, 100, 100},
       .layer1 = 30,
       .max = "120",
       .box = ""},
      {.name = "layers below the frame's bottom (50 units at factor 2)",
       .ground = {100, 100, 100, 100, 100, 100},
       .layer1 = 20,
       .layer2 = 20,
       .factor = 2,
       .max = "120",
       .box = kTooLow},
      {.name = "layers just above the frame's bottom",
       .ground = {100, 100, 100, 100, 100, 100},
       .layer1 = 15,
       .layer2 = 14.9,
       .factor = 2,
       .max = "120",
       .box = ""},
      {.name = "an ABC depth below the frame",
       .ground = {100, 100, 100, 100, 100, 100},
       .abc_depth = 85,
       .plot_choice = 5,
       .max = "120",
       .box = kTooLow},
      {.name = "the same depth is not drawn in the IT type",
       .ground = {100, 100, 100, 100, 100, 100},
       .abc_depth = 85,
       .plot_choice = 4,
       .max = "120",
       .box = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Section c(row.plot_choice);
    kv16::ProjectModel& p = c.state.project;
    for (int g = 1; g <= 6; ++g)
      p.Receiver_Table(7, g) = static_cast<float>(row.ground[static_cast<std::size_t>(g - 1)]);
    p.Shot_Elevation[1] = row.ground[0];
    p.Shot_Elevation[2] = row.ground[2];
    p.Shot_Elevation[3] = row.ground[5];
    p.Shot_Thickness(2, 1) = row.layer1;
    p.Shot_Thickness(2, 2) = row.layer2;
    p.Receiver_Table(2, 4) = row.abc_depth;
    c.state.Y_Factor = row.factor;
    c.input.Text7 = row.max;
    c.draw();
    std::vector<std::string> boxes;
    for (const Notice& n : c.notices) {
      boxes.push_back(n.text);
      EXPECT_EQ(n.icon, NoticeIcon::kCritical);
      EXPECT_TRUE(n.titled);
    }
    EXPECT_EQ(boxes,
              row.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.box});
    const PageRecord page = c.record();
    const PageShape* ground = nullptr;
    for (const PageShape& shape : page.shapes)
      if (!shape.closed && shape.pen == kGroundGreen) ground = &shape;
    EXPECT_EQ(ground != nullptr, row.drawn);
    if (!row.box.empty() || ground == nullptr) continue;
    // No box: the ground and every arc lie inside the frame.
    std::vector<const PageShape*> drawn = arcs(page, kShotRed);
    for (const PageShape* navy : arcs(page, kMethodNavy)) drawn.push_back(navy);
    drawn.push_back(ground);
    EXPECT_EQ(drawn.size(), 1u + (row.layer1 > 0) + (row.layer2 > 0) +
                                (row.plot_choice == 5 && row.abc_depth > 0));
    for (const PageShape* shape : drawn)
      for (const korvane::PagePoint& point : shape->points) {
        EXPECT_GE(point.y, kTop - 0.05);
        EXPECT_LE(point.y, kTop + 5670 + 0.05);
      }
    EXPECT_LE(c.state.Min_Elevation, row.ground[2] - row.layer1 - row.layer2);
  }
}

TEST(DepthSection, ReceiverArcsByMethod) {
  {
    Section c(5);  // IT + ABC
    c.state.project.Receiver_Table(11, 3) = 4.2f;
    c.draw();
    const PageRecord page = c.record();
    const std::vector<const PageShape*> navy = arcs(page, kMethodNavy);
    ASSERT_EQ(navy.size(), 1u);
    EXPECT_NEAR(navy[0]->points[10].y, c.ground_y() + 4.2 * kMm, 0.05);
    EXPECT_TRUE(c.notices.empty());
  }
  {
    Section c(6);  // IT + GRM, from the project's GRM file
    kv16::ProjectModel grm = c.state.project;
    for (int g = 1; g <= 6; ++g)
      for (int row = 1; row <= 9; ++row) grm.GRM_Table(row, g) = row == 9 ? 2.0 + g : 1.0;
    ASSERT_TRUE(kv16::Write_GRM_File(grm, c.folder / "line1.GRM"));
    c.draw();
    const PageRecord page = c.record();
    const std::vector<const PageShape*> navy = arcs(page, kMethodNavy);
    ASSERT_EQ(navy.size(), 6u);
    EXPECT_NEAR(navy[0]->points[10].y, c.ground_y() + 3 * kMm, 0.05);
    EXPECT_TRUE(c.notices.empty());
  }
  {
    Section c(7);  // IT + ABC + GRM without a GRM file
    c.draw();
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_EQ(c.notices[0].text, kv16::GRM_File_Name(c.state.project.Project_File).string() +
                                     " not found: no GRM depths drawn");
  }
}

TEST(DepthSection, MeanVelocity) {
  Section c;
  kv16::ProjectModel& p = c.state.project;
  p.Velocity_A(1, 1) = 400;
  p.Velocity_B(1, 1) = 501;
  p.Velocity_B(1, 2) = 900;
  p.Velocity_A(1, 3) = 1200;
  EXPECT_EQ(VitesseMoyenne(c.state, 1, 1), 450.5);
  EXPECT_EQ(VitesseMoyenne(c.state, 1, 2), 900);
  EXPECT_EQ(VitesseMoyenne(c.state, 1, 3), 1200);
  EXPECT_EQ(VitesseMoyenne(c.state, 1, 4), std::nullopt);
}

}  // namespace
}  // namespace sheetout
