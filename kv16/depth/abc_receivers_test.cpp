#include "kv16/depth/abc_receivers.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

using namespace receiver_row;

// `receivers` receivers at 5, 15, ... (10 m apart) on a line of
// 10 × receivers metres, shots at `shots`.
ProjectModel line(int receivers, const std::vector<double>& shots) {
  ProjectModel model = test_lines::make_line(receivers, 10, shots);
  for (int r = 1; r <= receivers; ++r) model.Receiver_Table(kDistance, r) = 5 + 10.0f * (r - 1);
  model.Line_Length = 10.0 * receivers;
  return model;
}

void set_shot(ProjectModel& model, int shot, std::vector<int> v, std::vector<double> it = {}) {
  for (std::size_t k = 0; k < v.size(); ++k) {
    model.Velocity_A(shot, static_cast<int>(k) + 1) = static_cast<int16_t>(v[k]);
    model.Velocity_B(shot, static_cast<int>(k) + 1) = static_cast<int16_t>(v[k]);
  }
  for (std::size_t k = 0; k < it.size(); ++k) {
    model.Intercept_A(shot, static_cast<int>(k) + 1) = it[k];
    model.Intercept_B(shot, static_cast<int>(k) + 1) = it[k];
  }
}

std::vector<float> row_of(const ProjectModel& model, int row) {
  std::vector<float> values;
  for (int r = 1; r <= model.Nb_Geophones; ++r) values.push_back(model.Receiver_Table(row, r));
  return values;
}

TEST(AbcInterpolation, LinearAtEachReceiversDistance) {
  ProjectModel two = line(10, {0, 100});
  set_shot(two, 1, {400, 2000});
  set_shot(two, 2, {600, 2000});
  EXPECT_TRUE(Interpolate_Shot_Values(two, 2).written);
  EXPECT_EQ(row_of(two, kV1),
            (std::vector<float>{410, 430, 450, 470, 490, 510, 530, 550, 570, 590}));
  EXPECT_EQ(row_of(two, kV2), std::vector<float>(10, 2000));

  ProjectModel three = line(10, {0, 50, 100});
  set_shot(three, 1, {400, 2000});
  set_shot(three, 2, {500, 2000});
  set_shot(three, 3, {700, 2000});
  Interpolate_Shot_Values(three, 2);
  EXPECT_EQ(row_of(three, kV1),
            (std::vector<float>{410, 430, 450, 470, 490, 520, 560, 600, 640, 680}));

  // Receivers outside the first and last shot take that shot's values;
  // offset shots take no part.
  ProjectModel inner = line(10, {-20, 20, 80, 120});
  set_shot(inner, 1, {100, 200});
  set_shot(inner, 2, {400, 2000});
  set_shot(inner, 3, {1000, 2000});
  set_shot(inner, 4, {100, 200});
  Interpolate_Shot_Values(inner, 2);
  EXPECT_EQ(row_of(inner, kV1),
            (std::vector<float>{400, 400, 450, 550, 650, 750, 850, 950, 1000, 1000}));
}

TEST(AbcInterpolation, TwentyShotsInsideTheLine) {
  std::vector<double> positions;
  for (int k = 0; k < 20; ++k) positions.push_back(k * 100.0 / 19);
  ProjectModel model = line(10, positions);
  for (int shot = 1; shot <= 20; ++shot) set_shot(model, shot, {400 + 19 * (shot - 1), 4000});
  const InterpolationResult out = Interpolate_Shot_Values(model, 2);
  EXPECT_EQ(out.shots.size(), 20u);
  // V1 = 400 + 3.61 d all along the line.
  for (int r = 1; r <= 10; ++r) {
    const double d = model.Receiver_Table(kDistance, r);
    EXPECT_EQ(model.Receiver_Table(kV1, r), std::floor(400 + 3.61 * d + 1e-6)) << r;
  }
}

TEST(AbcInterpolation, InterceptTimesAndTheirRows) {
  // 10 and 13 ms at shots 40 m apart: cut down to tenths, no half step.
  ProjectModel model = line(4, {0, 40});
  for (int r = 1; r <= 4; ++r) model.Receiver_Table(kDistance, r) = 10.0f * r;
  model.Line_Length = 40;
  set_shot(model, 1, {500, 1500, 3000}, {10});
  set_shot(model, 2, {500, 1500, 3000}, {13});
  for (int r = 1; r <= 4; ++r) model.Receiver_Table(kIT2, r) = 99;
  Interpolate_Shot_Values(model, 3);
  EXPECT_EQ(row_of(model, kIT1), (std::vector<float>{10.7f, 11.5f, 12.2f, 13}));
  EXPECT_EQ(row_of(model, kV3), std::vector<float>(4, 3000));
  EXPECT_EQ(row_of(model, kIT2), std::vector<float>(4, 0));  // its pass did not run

  Interpolate_Shot_Values(model, 2);
  EXPECT_EQ(row_of(model, kIT1), std::vector<float>(4, 0));
}

TEST(AbcInterpolation, ARefusedShotIsLeftOutWithOneMessage) {
  struct Case {
    const char* name;
    int layers;
    std::vector<int> v;
    std::vector<double> it;
    const char* message;
  };
  const Case cases[] = {
      {.name = "V2 below V1",
       .layers = 2,
       .v = {500, 300},
       .it = {},
       .message = "Velocity 2 must be greater as 1"},
      {.name = "no V2",
       .layers = 2,
       .v = {500},
       .it = {},
       .message = "Layer 2 velocity is missing"},
      {.name = "IT2 below IT1",
       .layers = 4,
       .v = {500, 1500, 3000, 5000},
       .it = {12, 8},
       .message = "Intercept 2 must be greater as 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectModel model = line(10, {0, 50, 100});
    const std::vector<int> good = {400, 1500, 3000, 5000};
    set_shot(model, 1, {good.begin(), good.begin() + std::max(c.layers, 2)}, {5, 10, 15});
    set_shot(model, 2, c.v, c.it);
    set_shot(model, 3, {good.begin(), good.begin() + std::max(c.layers, 2)}, {5, 10, 15});
    model.Velocity_A(3, 1) = model.Velocity_B(3, 1) = 600;
    const InterpolationResult out = Interpolate_Shot_Values(model, c.layers);
    EXPECT_EQ(out.left_out, std::vector<int>{2});
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->rfind(c.message, 0), 0u) << *out.message;
    EXPECT_NE(out.message->find("left out of the interpolation: 2"), std::string::npos);
    // Shots 1 and 3 alone: 400 to 600 across the line.
    EXPECT_EQ(model.Receiver_Table(kV1, 1), 410);
    EXPECT_EQ(model.Receiver_Table(kV1, 10), 590);
  }

  // No usable shot at all: the table stays as it was.
  ProjectModel model = line(4, {0, 40});
  set_shot(model, 1, {500, 300});
  set_shot(model, 2, {500, 300});
  model.Receiver_Table(kV1, 2) = 77;
  const InterpolationResult none = Interpolate_Shot_Values(model, 2);
  EXPECT_FALSE(none.written);
  EXPECT_TRUE(none.message);
  EXPECT_EQ(model.Receiver_Table(kV1, 2), 77);
}

TEST(AbcDepthsUnderReceivers, ThreeLayersFromTheShotsRecords) {
  // 500 / 1500 / 3000 m/s, 3 and 7.5 m: delay 20.49 and IT1 11.31 ms,
  // stored as 20.4 (the delay window cuts to tenths) and 11.3.
  ProjectModel model = line(5, {0, 50});
  set_shot(model, 1, {500, 1500, 3000}, {11.31});
  set_shot(model, 2, {500, 1500, 3000}, {11.31});
  for (int r = 1; r <= 5; ++r) model.Receiver_Table(kDelayTime, r) = 20.4f;
  Interpolate_Shot_Values(model, 3);
  EXPECT_EQ(model.Receiver_Table(kIT1, 3), 11.3f);
  Compute_Receiver_Depths(model, Repair_Delay_Times(model), 3, 0);
  EXPECT_NEAR(model.Receiver_Table(kE1, 3), 2.99, 0.05);
  EXPECT_NEAR(model.Receiver_Table(kE2, 3), 10.4, 0.05);
  EXPECT_NEAR(model.Receiver_Table(kBedrockDepth, 3), 10.43, 0.05);
}

TEST(AbcDepthsUnderReceivers, ZeroDelaysAreRepairedForTheComputationOnly) {
  ProjectModel model = line(5, {0, 50});
  const float delays[] = {0, 0, 4, 6, 0};
  for (int r = 1; r <= 5; ++r) {
    model.Receiver_Table(kDelayTime, r) = delays[r - 1];
    model.Receiver_Table(kV1, r) = 500;
    model.Receiver_Table(kV2, r) = 2000;
  }
  const RepairedDelays repaired = Repair_Delay_Times(model);
  // Receiver 1: receiver 2's 0, then the mean of entry 0 and receiver 2;
  // receiver 2: the mean of the repaired receiver 1 and receiver 3; the last
  // receiver the one before it.
  EXPECT_EQ(repaired.delay, (std::vector<double>{0, 0, 2, 4, 6, 6}));
  EXPECT_EQ(repaired.repaired, (std::vector<bool>{false, false, true, false, false, true}));

  Compute_Receiver_Depths(model, repaired, 2, 0);
  EXPECT_EQ(model.Receiver_Table(kDelayTime, 2), 0);  // nothing invented in the table
  EXPECT_EQ(model.Receiver_Table(kDelayTime, 5), 0);
  EXPECT_GT(model.Receiver_Table(kBedrockDepth, 5), 0);  // the marked value has a depth
  EXPECT_EQ(model.Receiver_Table(kBedrockDepth, 1), 0);

  // The grid shows the repaired value; a save reads it back.
  const GridTexts texts = Receiver_Grid_Texts(model, repaired);
  EXPECT_EQ(texts[5][3], "6");
  ProjectModel saved = model;
  Read_Receiver_Grid(saved, texts);
  EXPECT_EQ(saved.Receiver_Table(kDelayTime, 5), 6);
}

TEST(AbcWindow, ProposedLayerCountAndTypedCount) {
  ProjectModel model = line(10, {0, 50, 100});
  EXPECT_EQ(Proposed_Layer_Count(model), 1);
  set_shot(model, 2, {500, 1500, 3000});
  EXPECT_EQ(Proposed_Layer_Count(model), 3);  // one three-layer shot is enough
  set_shot(model, 3, {500, 1500, 3000, 4000, 6000});
  EXPECT_EQ(Proposed_Layer_Count(model), 4);  // the method's most

  EXPECT_EQ(Read_Layer_Count("5").refusal, "Too many Layers..max: 4");
  EXPECT_EQ(Read_Layer_Count("").refusal, "Layer Number is missing...");
  EXPECT_EQ(Read_Layer_Count("3").layers, 3);
}

TEST(AbcWindow, GridTextsAndReadingBack) {
  ProjectModel model = line(3, {0, 55.5});
  model.Receiver_Table(kDistance, 3) = 10;
  model.Receiver_Table(kIT1, 3) = 12.5;
  model.Receiver_Table(kDelayTime, 3) = 20.4f;
  model.Receiver_Table(kBedrockDepth, 3) = 10.43f;
  model.Shot_Thickness(2, 1) = 3;
  model.Shot_Thickness(2, 2) = 7.5;
  model.Velocity_A(2, 1) = 500;
  const GridTexts receivers = Receiver_Grid_Texts(model, Repair_Delay_Times(model));
  EXPECT_EQ(receivers[0][10], "Rock");
  EXPECT_EQ(receivers[3][0], " 3/ 10");
  EXPECT_EQ(receivers[3][1], "12.5");
  EXPECT_EQ(receivers[3][10], " 10.43");  // the bedrock depth, row 2

  const GridTexts shots = Shot_Grid_Texts(model);
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(shots[3][0], " Shot. 2");
  EXPECT_EQ(shots[4][0], " 55.5m");
  EXPECT_EQ(shots[3][4], " 500");
  EXPECT_EQ(shots[3][8], "3");
  EXPECT_EQ(shots[3][9], "10.5");
  EXPECT_EQ(shots[3][10], "0");
  EXPECT_EQ(shots[4][8], "");

  // A save after a two-layer computation keeps the bedrock depth; empty
  // cells keep the table's values in columns 1 .. 7 and store 0 in 8 .. 10.
  GridTexts edited = receivers;
  edited[3][1] = "";
  edited[3][4] = "abc";
  edited[3][8] = "";
  model.Receiver_Table(kV1, 3) = 480;
  model.Receiver_Table(kE1, 3) = 3;
  Read_Receiver_Grid(model, edited);
  EXPECT_EQ(model.Receiver_Table(kIT1, 3), 12.5f);
  EXPECT_EQ(model.Receiver_Table(kV1, 3), 480);
  EXPECT_EQ(model.Receiver_Table(kE1, 3), 0);
  EXPECT_EQ(model.Receiver_Table(kBedrockDepth, 3), 10.43f);
}

}  // namespace
}  // namespace kv16
