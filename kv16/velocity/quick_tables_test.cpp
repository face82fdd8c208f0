#include "kv16/velocity/quick_tables.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"
#include "kv16/velocity/sample_line_picks.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

using namespace quick_column;

// 24 receivers every 4 m from 4 m on a 96 m line, one shot at `shot_at`.
ProjectModel four_metre_line(double shot_at) {
  ProjectModel model = test_lines::make_line(24, 4, {shot_at});
  for (int r = 1; r <= 24; ++r) model.Receiver_Table(receiver_row::kDistance, r) = 4.0f * r;
  model.Line_Length = 96;
  return model;
}

TEST(QuickTables, SegmentsBetweenTheLimitsOfAnEndShot) {
  ProjectModel model = four_metre_line(0);
  for (int r = 1; r <= 24; ++r) model.Picks(1, r) = static_cast<float>(3.0 * r + (r % 3));
  QuickMarkers markers{};
  markers[1][1] = 20;
  markers[1][2] = 50;
  QuickTable table(3);
  SegmentFitView view;
  view.mode = "quick";
  Quick_Segment_Velocities(model, 1, 3, markers, table, view);

  // Receiver 5 at 20 m does not pass the limit at 20: 1-5, 6-12, 13-24.
  struct Segment {
    int16_t first, last;
    const char* target;
  };
  const std::vector<Segment> segments = {{1, 5, "V1A"}, {6, 12, " "}, {13, 24, " "}};
  for (std::size_t k = 0; k < segments.size(); ++k) {
    SegmentFitView alone;
    const SegmentFitResult fit = Fit_Segment_Velocity(model, 1, segments[k].first, segments[k].last,
                                                      segments[k].target, alone);
    const int row = static_cast<int>(k) + 1;
    ASSERT_TRUE(fit.velocity);
    EXPECT_EQ(table.cell(row, kVLeft), korvane::plain_text(*fit.velocity)) << row;
    EXPECT_EQ(table.cell(row, kVRight), table.cell(row, kVLeft)) << row;
    EXPECT_EQ(table.cell(row, kITLeft), korvane::plain_text(fit.intercept_time)) << row;
    EXPECT_EQ(table.cell(row, kITRight), table.cell(row, kITLeft)) << row;
  }
  EXPECT_EQ(table.cell(0, kVLeft), "V Left");
  EXPECT_EQ(table.cell(0, kDepth), "Depth");
}

TEST(QuickTables, SampleLineEndAndInsideShots) {
  const ProjectModel model = test_lines::sample_line();
  const double u = 96.0 / 120.0;  // chart units per metre
  struct Case {
    int16_t shot;
    QuickMarkers markers;
  };
  QuickMarkers end_shot{};
  end_shot[1][1] = 20 * u;  // the crossover lies at 20.7 m
  QuickMarkers inside{};    // shot 3 at 60 m
  inside[1][1] = 40 * u;
  inside[2][1] = 80 * u;
  for (const Case& c : {Case{1, end_shot}, Case{3, inside}}) {
    QuickTable table(2);
    SegmentFitView view;
    view.mode = "quick";
    const QuickSegmentRun run = Quick_Segment_Velocities(model, c.shot, 2, c.markers, table, view);
    EXPECT_TRUE(run.messages.empty()) << c.shot;
    for (const int column : {kVLeft, kVRight}) {
      EXPECT_EQ(table.cell(1, column), "500") << c.shot;
      EXPECT_NEAR(korvane::leading_number(table.cell(2, column)), 2000, 1) << c.shot;
    }
    const QuickDepths depths = Quick_Layer_Depths(table, "0");
    EXPECT_EQ(table.cell(1, kDepth), "0");
    ASSERT_TRUE(depths.Z[1]) << c.shot;
    EXPECT_NEAR(*depths.Z[1], 8, 0.16) << c.shot;
    EXPECT_NEAR(korvane::leading_number(table.cell(2, kDepth)), 8, 0.16) << c.shot;
  }
}

TEST(QuickTables, ShotOfTheShotBox) {
  for (const auto& [text, shot] : std::vector<std::pair<std::string, int16_t>>{
           {" 3", 3}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {"99999", 0}}) {
    EXPECT_EQ(Quick_Shot_Of(text), shot) << text;
  }
}

// The table of two layers read back: 500 / 520 over 1200 / 900 with
// intercepts 20 and 22 ms.
QuickTable two_layer_table() {
  QuickTable table(2);
  table.set(1, kVLeft, "500");
  table.set(1, kVRight, "520");
  table.set(2, kVLeft, "1200");
  table.set(2, kITLeft, "20");
  table.set(2, kVRight, "900");
  table.set(2, kITRight, "22");
  return table;
}

TEST(QuickTables, LayerDepthsOfTheTable) {
  QuickTable table = two_layer_table();
  QuickDepths depths = Quick_Layer_Depths(table, "0");
  EXPECT_NEAR(*depths.Z[1], 6.173, 5e-4);
  EXPECT_EQ(table.cell(1, kThick), "6.2");
  EXPECT_EQ(table.cell(2, kDepth), "6.2");
  EXPECT_EQ(table.cell(1, kDepth), "0");

  // A shot-depth box of 4 adds 2 to layer 1 only.
  depths = Quick_Layer_Depths(table, "4");
  EXPECT_DOUBLE_EQ(depths.Explosion_Depth, 2);
  EXPECT_EQ(table.cell(1, kThick), "8.2");

  // Thicknesses beyond 3276.7 are written too.
  table.set(2, kITLeft, "20000");
  table.set(2, kITRight, "22000");
  Quick_Layer_Depths(table, "0");
  EXPECT_EQ(table.cell(1, kThick), "6173.1");

  // A failed check leaves the depths empty, not at the shot depth.
  table.set(2, kVLeft, "400");
  table.set(1, kThick, "old");
  depths = Quick_Layer_Depths(table, "4");
  EXPECT_TRUE(depths.velocities.message);
  EXPECT_EQ(table.cell(1, kThick), "");
  EXPECT_EQ(table.cell(2, kDepth), "");
}

TEST(QuickTables, ThreeLayersStripTheUpperLayersTimes) {
  // 500 / 1500 / 3000 m/s, layers 3 and 7.5 m thick, shot 2 m deep: the
  // intercepts lack the shot's share of layer 1, which is added back once.
  const double h = 2;
  const double it1 = 2 * 3 * std::cos(std::asin(1.0 / 3)) / 500 * 1000;
  const double it2 =
      (2 * 3 * std::cos(std::asin(1.0 / 6)) / 500 + 2 * 7.5 * std::cos(std::asin(0.5)) / 1500) *
      1000;
  QuickTable table(3);
  const std::vector<std::string> velocities = {"", "500", "1500", "3000"};
  for (int k = 1; k <= 3; ++k) {
    table.set(k, kVLeft, velocities[static_cast<std::size_t>(k)]);
    table.set(k, kVRight, velocities[static_cast<std::size_t>(k)]);
  }
  // Layer 1's time from the buried shot lacks the shot's half depth.
  const double it1_buried = it1 - h / 2 * 2 * std::cos(std::asin(1.0 / 3)) / 500 * 1000;
  const double it2_buried = it2 - h / 2 * 2 * std::cos(std::asin(1.0 / 6)) / 500 * 1000;
  for (const int column : {kITLeft, kITRight}) {
    table.set(2, column, korvane::plain_text(it1_buried));
    table.set(3, column, korvane::plain_text(it2_buried));
  }
  const QuickDepths depths = Quick_Layer_Depths(table, korvane::plain_text(h));
  EXPECT_NEAR(*depths.Z[1], 3, 1e-9);
  EXPECT_NEAR(*depths.Z[2], 7.5, 1e-9);
  EXPECT_EQ(table.cell(3, kDepth), "10.5");
}

}  // namespace
}  // namespace kv16
