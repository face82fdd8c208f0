#include "kv16/traveltime/shot_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kv16/traveltime/curve_colours.h"
#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

// A drawn line of the plan, with the pen followed as the canvas does.
struct Segment {
  double x1, y1, x2, y2;
  std::optional<ChartColour> colour;
};

std::vector<Segment> segments(const ChartOps& ops) {
  std::vector<Segment> lines;
  double x = 0;
  double y = 0;
  for (const ChartOp& op : ops) {
    switch (op.kind) {
      case ChartOpKind::kLineTo:
        lines.push_back({x, y, op.x1, op.y1, op.colour});
        x = op.x1;
        y = op.y1;
        break;
      case ChartOpKind::kLine:
        lines.push_back({op.x1, op.y1, op.x2, op.y2, op.colour});
        x = op.x2;
        y = op.y2;
        break;
      case ChartOpKind::kMoveTo:
      case ChartOpKind::kPoint:
      case ChartOpKind::kCircle:
        x = op.x1;
        y = op.y1;
        break;
      default:
        break;
    }
  }
  return lines;
}

std::vector<const ChartOp*> of_kind(const ChartOps& ops, ChartOpKind kind) {
  std::vector<const ChartOp*> found;
  for (const ChartOp& op : ops) {
    if (op.kind == kind) found.push_back(&op);
  }
  return found;
}

// 13 receivers 10 m apart (line 120 m, receiver r at x = 8 (r - 1)); picks of
// 2 ms a receiver away from the shot, so every segment is 5000 m/s.
ProjectModel line_with_shot(double shot_position) {
  ProjectModel model = test_lines::make_line(13, 10, {shot_position});
  for (int r = 1; r <= 13; ++r) {
    const double distance = (r - 1) * 10.0;
    model.Picks(1, r) = static_cast<float>(std::fabs(distance - shot_position) / 5 + 2);
  }
  return model;
}

ShotCurveOptions options_for(const ProjectModel& model) {
  return {.shot = 1, .time_factor = 1, .line_length = value_of(model.Line_Length)};
}

TEST(PlanShotCurve, ShotAtTheStartIsLabelledAtZeroAndJoinedToItsFirstPick) {
  const ProjectModel model = line_with_shot(0);
  ShotCurveState state{.colour = kCurveBlue};
  const ChartOps ops = Plan_Shot_Curve(model, options_for(model), state);

  const std::vector<Segment> lines = segments(ops);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_EQ(lines[0].y1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 0);
  EXPECT_FLOAT_EQ(lines[0].y2, 2);
  EXPECT_DOUBLE_EQ(lines[12].x2, 96);
  EXPECT_FLOAT_EQ(lines[12].y2, 26);
  for (const Segment& line : lines) EXPECT_EQ(line.colour, kCurveBlue);

  EXPECT_EQ(of_kind(ops, ChartOpKind::kCircle).size(), 13u);
  EXPECT_DOUBLE_EQ(of_kind(ops, ChartOpKind::kCircle)[0]->size, 0.2);
  const std::vector<const ChartOp*> texts = of_kind(ops, ChartOpKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, " 1");
  EXPECT_EQ(texts[0]->x1, 0);
  EXPECT_EQ(texts[0]->y1, 4);
  EXPECT_EQ(state.last_labelled_shot, 0) << "a label inside the curve is not an end label";
}

TEST(PlanShotCurve, ShotAtTheEndRunsToNinetySixAndIsLabelledNearIt) {
  const ProjectModel model = line_with_shot(120);
  ShotCurveState state{.colour = kCurveRed};
  const ChartOps ops = Plan_Shot_Curve(model, options_for(model), state);
  const std::vector<Segment> lines = segments(ops);
  ASSERT_FALSE(lines.empty());
  EXPECT_DOUBLE_EQ(lines.back().x2, 96);
  EXPECT_DOUBLE_EQ(lines.back().y2, 0);
  const std::vector<const ChartOp*> texts = of_kind(ops, ChartOpKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_DOUBLE_EQ(texts[0]->x1, 94.5);
  EXPECT_DOUBLE_EQ(texts[0]->y1, 4);
  EXPECT_EQ(state.last_labelled_shot, 1);

  // Drawn again without clearing, the number is not written twice.
  const ChartOps again = Plan_Shot_Curve(model, options_for(model), state);
  EXPECT_TRUE(of_kind(again, ChartOpKind::kText).empty());
}

TEST(PlanShotCurve, ShotBetweenTwoReceiversGetsAVerticalLineAndItsNumberLeftOfThem) {
  const ProjectModel model = line_with_shot(55);  // between receivers 6 (50 m) and 7 (60 m)
  ShotCurveState state{.colour = kCurveGreen};
  const ChartOps ops = Plan_Shot_Curve(model, options_for(model), state);
  const double sx = 55 * 96.0 / 120;
  bool vertical = false;
  bool to_shot = false;
  for (const Segment& line : segments(ops)) {
    vertical |= line.x1 == sx && line.y1 == 100 && line.x2 == sx && line.y2 == 0;
    to_shot |= line.x1 == 40 && line.x2 == sx && line.y2 == 0;
  }
  EXPECT_TRUE(vertical);
  EXPECT_TRUE(to_shot) << "the branch runs from receiver 6 down to the shot";
  const std::vector<const ChartOp*> texts = of_kind(ops, ChartOpKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_DOUBLE_EQ(texts[0]->x1, 39);
  EXPECT_DOUBLE_EQ(texts[0]->y1, 4);
}

TEST(PlanShotCurve, AMissingPickIsBridgedAndColouredByTheWiderPair) {
  ProjectModel model = line_with_shot(0);
  model.Picks(1, 3) = 0;
  // From receiver 2 (4 ms) 20 m in 8 ms, 2500 m/s (class 4); the pair 4 and 3
  // would have given 10 m in 12 ms (class 2).
  model.Picks(1, 4) = 12;
  const VelocityClasses classes;
  ShotCurveOptions options = options_for(model);
  options.color_by_velocity = true;
  options.classes = &classes;
  ShotCurveState state{.colour = 0};
  const std::vector<Segment> lines = segments(Plan_Shot_Curve(model, options, state));
  const auto from_receiver_2 = std::find_if(
      lines.begin(), lines.end(), [](const Segment& line) { return line.x1 == 8 && line.x2 != 8; });
  ASSERT_NE(from_receiver_2, lines.end());
  EXPECT_DOUBLE_EQ(from_receiver_2->x2, 24) << "straight on to receiver 4";
  EXPECT_EQ(from_receiver_2->colour, classes.Class_Color[4]);
}

TEST(SegmentVelocity, LooksBackToTheNearestPickedReceiver) {
  ProjectModel model = test_lines::make_line(6, 5, {0});
  const struct {
    const char* name;
    std::vector<float> picks;  // receivers 1 .. 6
    int receiver;
    double velocity;
  } rows[] = {
      {.name = "5 m in 2 ms", .picks = {0, 10, 12, 0, 0, 0}, .receiver = 3, .velocity = 2500},
      {.name = "equal times", .picks = {0, 10, 10, 0, 0, 0}, .receiver = 3, .velocity = 10000},
      {.name = "one gap: pair 4 and 2",
       .picks = {0, 10, 0, 14, 0, 0},
       .receiver = 4,
       .velocity = 2500},
      {.name = "three gaps: the fourth back",
       .picks = {10, 0, 0, 0, 20, 0},
       .receiver = 5,
       .velocity = 2000},
      {.name = "start of the line: entry 0",
       .picks = {0, 0, 4, 0, 0, 0},
       .receiver = 3,
       .velocity = 2500},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (int r = 1; r <= 6; ++r) model.Picks(1, r) = row.picks[static_cast<std::size_t>(r - 1)];
    EXPECT_DOUBLE_EQ(Segment_Velocity(model, 1, row.receiver), row.velocity);
  }
}

TEST(PlanShotCurve, AShiftKeepsPicksAboveTheAxisAndDropsMissingOnes) {
  ProjectModel model = test_lines::make_line(4, 10, {-10});
  model.Picks(1, 1) = 15;
  model.Picks(1, 2) = 0;
  model.Picks(1, 3) = 40;
  model.Picks(1, 4) = 45;
  ShotCurveOptions options = options_for(model);
  options.shift = 20;
  ShotCurveState state;
  const ChartOps ops = Plan_Shot_Curve(model, options, state);
  const std::vector<const ChartOp*> circles = of_kind(ops, ChartOpKind::kCircle);
  ASSERT_GE(circles.size(), 1u);
  EXPECT_DOUBLE_EQ(circles[0]->y1, 0.5) << "15 - 20 is lifted to 0.5";
  for (const ChartOp* circle : circles) EXPECT_NE(circle->x1, 32) << "receiver 2 has no pick";
}

}  // namespace
}  // namespace kv16
