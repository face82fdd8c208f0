#include "kv16/depth/depth_section.h"

#include <algorithm>

#include <cmath>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

using namespace receiver_row;

// 11 receivers 10 m apart on a 100 m line at elevation `ground`, shots at
// the given positions and elevations.
ProjectModel section_line(const std::vector<double>& shots, const std::vector<double>& elevations,
                          double ground) {
  ProjectModel model = test_lines::make_line(11, 10, shots);
  for (std::size_t s = 0; s < shots.size(); ++s) model.Shot_Elevation[s + 1] = elevations[s];
  for (int r = 1; r <= 11; ++r) model.Receiver_Table(kElevation, r) = static_cast<float>(ground);
  return model;
}

SectionPlan plan(const ProjectModel& model, const std::string& mode) {
  InterpretationState state;
  return Plan_Seismic_Profile(model, {.mode = mode, .elevations = Section_Elevations(model)},
                              state);
}

const ChartOp* text_op(const ChartOps& ops, const std::string& text) {
  const auto found = std::find_if(ops.begin(), ops.end(), [&](const ChartOp& op) {
    return op.kind == ChartOpKind::kText && op.text == text;
  });
  return found == ops.end() ? nullptr : &*found;
}

// The lowest point drawn in `colour`.
std::optional<double> lowest(const ChartOps& ops, ChartColour colour) {
  std::optional<double> y;
  for (const ChartOp& op : ops) {
    if ((op.kind == ChartOpKind::kPoint || op.kind == ChartOpKind::kLineTo) &&
        op.colour == colour) {
      y = y ? std::min(*y, op.y1) : op.y1;
    }
  }
  return y;
}

TEST(DepthSection, ElevationsScaleAndWarning) {
  struct Case {
    const char* name;
    std::vector<double> elevations;
    bool warning;
    double max, min, factor;
    int label_y;
    const char* label;
  };
  const Case cases[] = {
      {"120 to 131", {120, 125, 131}, false, 140, 120, 1, 90, "130.0m"},
      {"100 to 195", {100, 150, 195}, true, 200, 100, 1, 10, "110.0m"},
      {"45 to 140", {45, 100, 140}, true, 150, 45, 2, 10, "-30.0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectModel model = section_line({0, 50, 100}, c.elevations, c.elevations[0]);
    const SectionPlan p = plan(model, "Profil");
    EXPECT_FALSE(p.error);
    EXPECT_EQ(p.elevation_warning, c.warning);
    EXPECT_EQ(p.max, c.max);
    EXPECT_EQ(p.min, c.min);
    EXPECT_EQ(p.factor, c.factor);
    const ChartOp* label = text_op(p.echelle, c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->y1, c.label_y + 1);
  }
  // 45 / 140, F 2: the shot at 140 lies at y 95, the one at 45 at 47.5.
  const ProjectModel model = section_line({0, 100}, {140, 45}, 100);
  const SectionPlan p = plan(model, "Profil");
  EXPECT_EQ(text_op(p.dromo1, "Shot  1")->y1, 95 + 9);
  EXPECT_EQ(text_op(p.dromo1, "Shot  2")->y1, 47.5 + 9);
}

TEST(DepthSection, ReceiverArcsByMode) {
  ProjectModel model = section_line({0, 50, 100}, {120, 125, 131}, 125);
  model.Receiver_Table(kBedrockDepth, 4) = 10.02f;
  model.GRM_Table(grm_row::kBedrockDepth, 6) = 8.0;
  const double surface = 100 - (140 - 125);  // y of the receivers
  struct Case {
    const char* mode;
    bool abc, grm;
  };
  for (const Case& c :
       {Case{"Profil", false, false}, Case{"Profil2", true, false}, Case{"Profil4", false, true},
        Case{"Profil3", true, true}, Case{"profil2", false, false}}) {
    SCOPED_TRACE(c.mode);
    const SectionPlan p = plan(model, c.mode);
    const std::optional<double> blue = lowest(p.dromo1, 0xFF0000);
    const std::optional<double> dark_red = lowest(p.dromo1, 0x000080);
    EXPECT_EQ(blue.has_value(), c.abc);
    EXPECT_EQ(dark_red.has_value(), c.grm);
    // The arcs reach their depth straight below the receiver: the GRM one
    // as deep as the ABC one of the same depth, not 14 % deeper.
    if (blue) {
      EXPECT_NEAR(*blue, surface - 10.02, 1e-5);
    }
    if (dark_red) {
      EXPECT_NEAR(*dark_red, surface - 8.0, 1e-9);
    }
  }
}

TEST(DepthSection, DrawingTwiceDrawsTheSameAndLeavesTheDistances) {
  ProjectModel model = section_line({0, 50, 100}, {120, 125, 131}, 125);
  for (int r = 1; r <= 11; ++r) model.Receiver_Table(kElevation, r) = 120 + r;  // a slope
  model.Shot_Thickness(2, 1) = 4;
  model.Shot_Thickness(2, 2) = 6;
  model.Velocity_A(2, 1) = model.Velocity_B(2, 1) = 500;
  model.Velocity_A(2, 2) = model.Velocity_B(2, 2) = 1500;
  model.Velocity_A(2, 3) = model.Velocity_B(2, 3) = 3000;
  const ProjectModel before = model;
  const SectionPlan first = plan(model, "Profil2");
  const SectionPlan second = plan(model, "Profil2");
  EXPECT_EQ(first.dromo1, second.dromo1);
  EXPECT_EQ(model, before);
  // The shot's velocities beside its boundaries.
  EXPECT_NE(text_op(first.dromo1, " 500m/s"), nullptr);
  EXPECT_NE(text_op(first.dromo1, " 1500m/s"), nullptr);
  EXPECT_NE(text_op(first.dromo1, " 3000m/s"), nullptr);
}

TEST(DepthSection, InnerShotsJoinTheSurfaceLine) {
  // Shot 3 lies between the last two receivers (at 90 and 100 m).
  const ProjectModel model = section_line({0, 45, 95, 100}, {125, 125, 125, 125}, 125);
  const SectionPlan p = plan(model, "Profil");
  const double x95 = 10 + 95 * 180 / 100.0;
  const bool joined = std::any_of(p.dromo1.begin(), p.dromo1.end(), [&](const ChartOp& op) {
    return op.kind == ChartOpKind::kLine && op.colour == 0x00FF00 && std::abs(op.x2 - x95) < 1e-9;
  });
  EXPECT_TRUE(joined);
  EXPECT_NE(text_op(p.dromo1, "Shot  3"), nullptr);
  EXPECT_NE(text_op(p.dromo1, "Shot  2"), nullptr);
}

TEST(DepthSection, MarkersArcsAndRefusal) {
  ChartOps ops;
  Draw_Shot_Marker(ops, 19, 50, 60);
  EXPECT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops.back().x1, 50);
  EXPECT_EQ(ops.back().y1, 60);
  ops.clear();
  Draw_Shot_Marker(ops, 20, 50, 60);
  EXPECT_TRUE(ops.empty());

  Draw_Depth_Arc(ops, 10, 50, 5, 30, 0xFF0000);
  ASSERT_EQ(ops.size(), 13u);  // -30 .. 30 every 5 degrees
  EXPECT_EQ(ops.front().kind, ChartOpKind::kPoint);
  EXPECT_NEAR(ops[6].y1, 45, 1e-12);
  EXPECT_NEAR(ops.front().x1, 10 - 5 * std::sin(30 * 3.14159 / 180), 1e-12);

  ProjectModel model = section_line({0, 100}, {100, 100}, 100);
  model.Line_Length = 0;
  EXPECT_EQ(plan(model, "Profil").error, "Seismic profile Error ");
}

}  // namespace
}  // namespace kv16
