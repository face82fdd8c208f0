#include "kv16/traveltime/chart_scales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

TEST(TimeScaleFactor, ChoosesTheFactorByTheGreatestPick) {
  const struct {
    const char* name;
    double max_pick;
    double factor;
  } rows[] = {
      {.name = "no pick", .max_pick = 0, .factor = 0.5},
      {.name = "just below 50", .max_pick = 49.9, .factor = 0.5},
      {.name = "exactly 50", .max_pick = 50, .factor = 1},
      {.name = "exactly 100", .max_pick = 100, .factor = 1},
      {.name = "above 100", .max_pick = 100.1, .factor = 1.5},
      {.name = "exactly 200", .max_pick = 200, .factor = 2},
      {.name = "exactly 300", .max_pick = 300, .factor = 3},
      {.name = "exactly 500", .max_pick = 500, .factor = 5},
      {.name = "just above 500", .max_pick = 500.1, .factor = 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Time_Factor_For(row.max_pick), row.factor);
  }
}

TEST(TimeScaleFactor, TakesTheGreatestPositivePickOfTheLine) {
  ProjectModel model = test_lines::make_line(4, 5, {0, 15});
  model.Picks(1, 2) = 12.5f;
  model.Picks(2, 4) = 151.0f;
  model.Picks(2, 1) = -300.0f;
  const TimeScale scale = Time_Scale_Factor(model);
  EXPECT_FLOAT_EQ(scale.max_pick_time, 151.0);
  EXPECT_EQ(scale.time_factor, 2);

  ProjectModel unsized;
  unsized.Nb_Shots = 3;
  unsized.Nb_Geophones = 12;
  EXPECT_EQ(Time_Scale_Factor(unsized).max_pick_time, 0);
  EXPECT_EQ(Time_Scale_Factor(unsized).time_factor, 0.5);
}

TEST(ReceiverPosition, MapsTheLineOntoNinetySixUnits) {
  ProjectModel model = test_lines::make_line(25, 5, {0});
  EXPECT_DOUBLE_EQ(*Receiver_Position(model, 1), 0);
  EXPECT_DOUBLE_EQ(*Receiver_Position(model, 13), 48);
  EXPECT_DOUBLE_EQ(*Receiver_Position(model, 25), 96);
  model.Line_Length = 0;
  EXPECT_FALSE(Receiver_Position(model, 13).has_value());
  model.Line_Length.reset();
  EXPECT_FALSE(Receiver_Position(model, 13).has_value());
}

std::vector<int> labelled_receivers(const ProjectModel& model) {
  std::vector<int> receivers;
  for (const ReceiverTick& tick : Receiver_Ticks(model)) receivers.push_back(tick.receiver);
  return receivers;
}

std::vector<int> every(int first, int step, int last) {
  std::vector<int> values;
  for (int v = first; v <= last; v += step) values.push_back(v);
  return values;
}

TEST(ReceiverTicks, LabelEveryReceiverUpTo24AndEverySecondUpTo48) {
  const struct {
    const char* name;
    int receivers;
    std::vector<int> labelled;
  } rows[] = {
      {.name = "24 receivers", .receivers = 24, .labelled = every(1, 1, 24)},
      {.name = "25 receivers", .receivers = 25, .labelled = every(1, 2, 25)},
      {.name = "48 receivers", .receivers = 48, .labelled = every(1, 2, 47)},
      {.name = "60 receivers", .receivers = 60, .labelled = every(1, 4, 60)},
      {.name = "96 receivers", .receivers = 96, .labelled = every(1, 12, 96)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(labelled_receivers(test_lines::make_line(row.receivers, 5, {0})), row.labelled);
  }
}

TEST(ReceiverTicks, OnlyReceiverOneCarriesThePrefixesAndDistancesAreRoundedDown) {
  const std::vector<ReceiverTick> ticks = Receiver_Ticks(test_lines::make_line(20, 2.5, {0}));
  ASSERT_EQ(ticks.size(), 20u);
  EXPECT_EQ(ticks[0].number_label, "g= 1");
  EXPECT_EQ(ticks[0].distance_label, "m= 0");
  EXPECT_EQ(ticks[1].number_label, " 2");
  EXPECT_EQ(ticks[1].distance_label, " 2.5");
  EXPECT_EQ(ticks[2].distance_label, " 5");
  EXPECT_EQ(ticks[3].distance_label, " 7.5");

  // Every second receiver of 30: receiver 4 at 7.5 shows a whole unit.
  const std::vector<ReceiverTick> wide = Receiver_Ticks(test_lines::make_line(30, 2.5, {0}));
  const auto fourth = std::find_if(wide.begin(), wide.end(),
                                   [](const ReceiverTick& tick) { return tick.receiver == 4; });
  EXPECT_TRUE(fourth == wide.end());  // 4 is not visited: 1, 3, 5, ...
  EXPECT_EQ(wide[1].receiver, 3);
  EXPECT_EQ(wide[1].distance_label, " 5");
  EXPECT_EQ(wide[2].distance_label, " 10");

  ProjectModel odd = test_lines::make_line(30, 2.5, {0});
  odd.Receiver_Table(receiver_row::kDistance, 3) = 7.5f;
  EXPECT_EQ(Receiver_Ticks(odd)[1].distance_label, " 7");

  // One decimal of a single-precision distance: 0.7 is shown as .7, not .6.
  ProjectModel fine = test_lines::make_line(10, 1, {0});
  fine.Receiver_Table(receiver_row::kDistance, 2) = 0.7f;
  EXPECT_EQ(Receiver_Ticks(fine)[1].distance_label, " .7");
}

TEST(ReceiverTicks, BeyondFortyEightReceiversShowTheLineDistance) {
  const std::vector<ReceiverTick> ticks = Receiver_Ticks(test_lines::make_line(60, 2, {0}));
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].number_label, " 1");
  EXPECT_EQ(ticks[1].receiver, 5);
  EXPECT_EQ(ticks[1].number_label, " 5");
  EXPECT_EQ(ticks[1].distance_label, " 8");
}

TEST(TimeTicks, SpanTheChartForEachFactor) {
  const struct {
    const char* name;
    double factor;
    double first;
    double last;
    double last_y;
    std::size_t count;
  } rows[] = {
      {.name = "factor 1", .factor = 1, .first = 10, .last = 90, .last_y = 90, .count = 9},
      {.name = "factor 0.5", .factor = 0.5, .first = 5, .last = 50, .last_y = 100, .count = 10},
      {.name = "factor 1.5", .factor = 1.5, .first = 15, .last = 135, .last_y = 90, .count = 9},
      {.name = "factor 10", .factor = 10, .first = 100, .last = 900, .last_y = 90, .count = 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TimeTick> ticks = Time_Ticks(row.factor);
    ASSERT_EQ(ticks.size(), row.count);
    EXPECT_EQ(ticks.front().time, row.first);
    EXPECT_EQ(ticks.back().time, row.last);
    EXPECT_DOUBLE_EQ(ticks.back().y, row.last_y);
  }
  EXPECT_EQ(Time_Ticks(1).front().label, "   10 ms");
  EXPECT_EQ(Time_Ticks(10).front().label, " 100 ms");
}

TEST(ChartScales, FollowScrollZoomAndZeroOnTop) {
  const struct {
    const char* name;
    ChartView view;
    ChartScales scales;
  } rows[] = {
      {.name = "whole chart, time upward",
       .view = {},
       .scales = {.dromo = {0, 100, 96, 0},
                  .echelle_x = {0, 0, 96, 10},
                  .echelle_y = {0, 101, 10, -1}}},
      {.name = "time zoom 3 shows 0 .. 33",
       .view = {.zoom_time = 3},
       .scales = {.dromo = {0, 33, 96, 0},
                  .echelle_x = {0, 0, 96, 10},
                  .echelle_y = {0, 34, 10, -1}}},
      {.name = "zero on top, time downward",
       .view = {.vscroll = 10, .zoom_time = 2, .zero_on_top = true},
       .scales = {.dromo = {0, 10, 96, 60},
                  .echelle_x = {0, 0, 96, 10},
                  .echelle_y = {0, 11, 10, 59}}},
      {.name = "distance zoom 5 from 20, 96 / 5 rounded",
       .view = {.hscroll = 20, .zoom_distance = 5},
       .scales = {.dromo = {20, 100, 39, 0},
                  .echelle_x = {20, 0, 39, 10},
                  .echelle_y = {0, 101, 10, -1}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Chart_Scales(row.view), row.scales);
  }
}

TEST(UnitLetter, OnlyExactMetersIsMetres) {
  EXPECT_EQ(Unit_Letter("meters"), "m");
  EXPECT_EQ(Unit_Letter("Meters"), "f");
  EXPECT_EQ(Unit_Letter("feet"), "f");
}

TEST(PlanDromoScales, DrawsFrameGridAndUnitTexts) {
  ProjectModel model = test_lines::make_line(24, 5, {0, 115});
  model.Picks(1, 24) = 80;
  const ScalesDrawing drawing = Plan_Dromo_Scales(model, {}, "meters");
  EXPECT_EQ(drawing.time_scale.time_factor, 1);
  const auto count = [](const ChartOps& ops, ChartOpKind kind, ChartColour colour) {
    return std::count_if(ops.begin(), ops.end(),
                         [&](const ChartOp& op) { return op.kind == kind && op.colour == colour; });
  };
  EXPECT_EQ(count(drawing.dromo, ChartOpKind::kLine, kChartLightGrey), 24 + 9);
  EXPECT_EQ(count(drawing.dromo, ChartOpKind::kFilledBox, kChartWhite), 1);
  EXPECT_EQ(count(drawing.dromo, ChartOpKind::kBox, kChartBlack), 2);
  std::vector<std::string> dromo_texts;
  for (const ChartOp& op : drawing.dromo) {
    if (op.kind == ChartOpKind::kText) dromo_texts.push_back(op.text);
  }
  EXPECT_EQ(dromo_texts, (std::vector<std::string>{" ms", "m", "0"}));
  EXPECT_EQ(count(drawing.echelle_x, ChartOpKind::kPoint, kChartStripAnchor), 48);
  EXPECT_EQ(count(drawing.echelle_y, ChartOpKind::kPoint, kChartLightCyan), 9);
}

}  // namespace
}  // namespace kv16
