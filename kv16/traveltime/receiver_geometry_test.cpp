#include "kv16/traveltime/receiver_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kv16 {
namespace {

struct Shot {
  double position;
  double elevation;
};

// A line with the given shots and receivers (distance along the ground,
// elevation); the line length is the last on-line shot's position.
ProjectModel line(const std::vector<Shot>& shots,
                  const std::vector<std::pair<double, double>>& receivers, double length) {
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots.size());
  model.Nb_Geophones = static_cast<int16_t>(receivers.size());
  model.Line_Length = length;
  Size_Project_Arrays(model);
  for (std::size_t s = 0; s < shots.size(); ++s) {
    model.Shot_Position[s + 1] = shots[s].position;
    model.Shot_Elevation[s + 1] = shots[s].elevation;
  }
  for (std::size_t r = 0; r < receivers.size(); ++r) {
    const int column = static_cast<int>(r) + 1;
    model.Receiver_Table(receiver_row::kDistance, column) = static_cast<float>(receivers[r].first);
    model.Receiver_Table(receiver_row::kElevation, column) =
        static_cast<float>(receivers[r].second);
  }
  return model;
}

float elevation(const ProjectModel& model, int receiver) {
  return model.Receiver_Table(receiver_row::kElevation, receiver);
}

TEST(UpdateReceiverElevations, InterpolatesBetweenShotsAndKeepsReceiversAtOrOutsideThem) {
  // Receivers at 20 (between), 50 (at shot 2), 60 (beyond the last shot on
  // the line, which is shot 2: shot 3 lies past the line's end).
  ProjectModel model = line({{0, 100}, {50, 110}, {80, 200}}, {{20, 1}, {50, 2}, {60, 3}}, 50);
  EXPECT_EQ(Update_Receiver_Elevations(model), 1);
  EXPECT_FLOAT_EQ(elevation(model, 1), 104.0f);
  EXPECT_FLOAT_EQ(elevation(model, 2), 2.0f);
  EXPECT_FLOAT_EQ(elevation(model, 3), 3.0f);
  EXPECT_EQ(model.Receiver_Table(receiver_row::kDistance, 1), 20.0f);
}

TEST(UpdateReceiverElevations, CutsDownToHundredths) {
  struct Case {
    double shot_elevation;
    float expected;
  };
  for (const Case c : {Case{104.567, 104.56f}, Case{-0.005, -0.01f}, Case{7.999, 7.99f}}) {
    ProjectModel model = line({{0, c.shot_elevation}, {50, c.shot_elevation}}, {{25, 0}}, 50);
    Update_Receiver_Elevations(model);
    EXPECT_FLOAT_EQ(elevation(model, 1), c.expected) << c.shot_elevation;
  }
}

TEST(UpdateReceiverElevations, ShotsOutOfOrderOrAloneUpdateNothing) {
  // The second shot before the first: no receiver lies strictly between.
  ProjectModel reversed = line({{50, 100}, {0, 110}}, {{20, 7}}, 50);
  EXPECT_EQ(Update_Receiver_Elevations(reversed), 0);
  EXPECT_FLOAT_EQ(elevation(reversed, 1), 7.0f);
  // One shot on the line, the others off its ends.
  ProjectModel alone = line({{-10, 100}, {20, 110}, {60, 90}}, {{10, 7}, {30, 8}}, 50);
  EXPECT_EQ(Update_Receiver_Elevations(alone), 0);
  EXPECT_FLOAT_EQ(elevation(alone, 2), 8.0f);
}

TEST(UpdateReceiverElevations, CellTextsAreTheElevationColumnAndRow) {
  ProjectModel model = line({{0, 100}, {50, 110.5}}, {{20, 0}, {40, 0}}, 50);
  Update_Receiver_Elevations(model);
  // Two shots, two receivers: column NS + 2 = 4, row NG + 2 = 4.
  const std::vector<GridCellText> expected = {
      {1, 4, "104.20"}, {2, 4, "108.40"}, {4, 1, "100.00"}, {4, 2, "110.50"}};
  EXPECT_EQ(Elevation_Cell_Texts(model), expected);
}

TEST(HorizontalDistances, WorkedSlopeExampleAndTheEndShots) {
  const ProjectModel model =
      line({{0, 100}, {30, 103}}, {{10, 100}, {20, 103}, {30, 103}}, 30);
  const HorizontalDistances out = Horizontal_Distances(model);
  ASSERT_EQ(out.receiver_x.size(), 4u);
  EXPECT_DOUBLE_EQ(out.receiver_x[1], 10);
  EXPECT_NEAR(out.receiver_x[2], 19.539, 0.0005);
  EXPECT_NEAR(out.receiver_x[3], 30, 1e-9);
  ASSERT_EQ(out.shot_x.size(), 3u);
  EXPECT_EQ(out.shot_x[1], 0.0);
  ASSERT_TRUE(out.shot_x[2].has_value());
  EXPECT_NEAR(*out.shot_x[2], 30, 1e-9);
  EXPECT_TRUE(out.bad_receivers.empty());
}

TEST(HorizontalDistances, LeavesTheModelAloneSoTwoCallsAgree) {
  ProjectModel model = line({{0, 100}, {30, 103}}, {{10, 100}, {20, 103}, {30, 103}}, 30);
  model.Shot_Work[1] = 7.0;
  model.Shot_Work[2] = 8.0;
  const ProjectModel before = model;
  const HorizontalDistances first = Horizontal_Distances(model);
  const HorizontalDistances second = Horizontal_Distances(model);
  EXPECT_EQ(first.receiver_x, second.receiver_x);
  EXPECT_EQ(first.shot_x, second.shot_x);
  EXPECT_EQ(model, before);
}

TEST(HorizontalDistances, FlatLineKeepsItsDistances) {
  const ProjectModel model =
      line({{0, 50}, {15, 50}, {40, 50}}, {{5, 50}, {10, 50}, {20, 50}, {40, 50}}, 40);
  const HorizontalDistances out = Horizontal_Distances(model);
  EXPECT_EQ(out.receiver_x, (std::vector<double>{0, 5, 10, 20, 40}));
  // The shot between the end shots keeps its position along the line.
  EXPECT_EQ(out.shot_x, (std::vector<std::optional<double>>{std::nullopt, 0.0, 15.0, 40.0}));
}

TEST(HorizontalDistances, RiseSteeperThanTheSpacingIsReportedOnceAndPlacedOneUnitOn) {
  // Receivers 2 and 4 each rise 6 m over 5 m.
  const ProjectModel model =
      line({{0, 0}, {20, 12}}, {{5, 0}, {10, 6}, {15, 6}, {20, 12}}, 20);
  const HorizontalDistances out = Horizontal_Distances(model);
  EXPECT_EQ(out.bad_receivers, (std::vector<int16_t>{2, 4}));
  EXPECT_DOUBLE_EQ(out.receiver_x[2], 6);
  EXPECT_EQ(Bad_Receivers_Message(out.bad_receivers),
            "Check your Receiver location and elevation...\nReceivers 2, 4");
  EXPECT_EQ(Bad_Receivers_Message({}), "");
}

TEST(HorizontalDistances, NoReceiversGivesEmptyArrays) {
  ProjectModel model;
  const HorizontalDistances out = Horizontal_Distances(model);
  EXPECT_EQ(out.receiver_x.size(), 1u);
  EXPECT_TRUE(out.bad_receivers.empty());
}

}  // namespace
}  // namespace kv16
