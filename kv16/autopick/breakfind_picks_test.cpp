#include "kv16/autopick/breakfind_picks.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv16 {
namespace {

ProjectModel model_of(int shots, int geophones) {
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots);
  model.Nb_Geophones = static_cast<int16_t>(geophones);
  Size_Project_Arrays(model);
  return model;
}

TEST(BreakfindPicksTest, WordsOfEveryShotGoToTheirCellsInShotOrder) {
  ProjectModel model = model_of(2, 3);
  const std::vector<int16_t> words = {125, 0, 1002, 7, 300, 32767};
  picks_from_fbp_words(model, words);
  EXPECT_FLOAT_EQ(model.Picks(1, 1), 12.5f);
  EXPECT_FLOAT_EQ(model.Picks(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(model.Picks(1, 3), 100.2f);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 0.7f);
  EXPECT_FLOAT_EQ(model.Picks(2, 2), 30.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 3), 3276.7f);
}

TEST(BreakfindPicksTest, TracesTheFileLacksKeepTheirPicks) {
  ProjectModel model = model_of(2, 3);
  model.Picks(2, 2) = 44;
  model.Picks(2, 3) = 55;
  const std::vector<int16_t> words = {10, 20, 30, 40};
  picks_from_fbp_words(model, words);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 4.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 2), 44.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 3), 55.0f);
}

TEST(BreakfindPicksTest, LastProcessedTraceEndsTheBackwardPass) {
  struct Row {
    const char* name;
    int64_t reference, first, last, expected;
  };
  const Row rows[] = {
      {.name = "inside", .reference = 30, .first = 25, .last = 48, .expected = 25},
      {.name = "last", .reference = 48, .first = 25, .last = 48, .expected = 25},
      {.name = "first: forward only", .reference = 25, .first = 25, .last = 48, .expected = 48},
      {.name = "one trace", .reference = 7, .first = 7, .last = 7, .expected = 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(last_processed_trace(row.reference, row.first, row.last), row.expected);
  }
}

}  // namespace
}  // namespace kv16
