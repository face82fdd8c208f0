#include "kv16/project/pick_scaling.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>

namespace kv16 {
namespace {

TEST(PickScaling, ChangesOnlyCellsThatHoldAPick) {
  struct Row {
    const char* name;
    PickScaling how;
    double value;
    float pick;
    float expected;
  };
  const Row rows[] = {
      {.name = "scale 10 ms by 1.1",
       .how = PickScaling::kScale,
       .value = 1.1,
       .pick = 10,
       .expected = 11},
      {.name = "shift 10 ms by -2",
       .how = PickScaling::kShift,
       .value = -2,
       .pick = 10,
       .expected = 8},
      {.name = "shift keeps single precision",
       .how = PickScaling::kShift,
       .value = 0.1,
       .pick = 0.7f,
       .expected = static_cast<float>(static_cast<double>(0.7f) + 0.1)},
      {.name = "shift of an empty cell makes no pick",
       .how = PickScaling::kShift,
       .value = 5,
       .pick = 0,
       .expected = 0},
      {.name = "shift of a negative (no) pick keeps it",
       .how = PickScaling::kShift,
       .value = 5,
       .pick = -1,
       .expected = -1},
      {.name = "scale of an empty cell",
       .how = PickScaling::kScale,
       .value = 2,
       .pick = 0,
       .expected = 0},
      {.name = "shift below zero becomes no pick",
       .how = PickScaling::kShift,
       .value = -15,
       .pick = 10,
       .expected = 0},
      {.name = "shift to exactly zero is no pick",
       .how = PickScaling::kShift,
       .value = -10,
       .pick = 10,
       .expected = 0},
      {.name = "negative factor becomes no pick",
       .how = PickScaling::kScale,
       .value = -1,
       .pick = 10,
       .expected = 0},
      {.name = "scale beyond single range is held",
       .how = PickScaling::kScale,
       .value = 1e300,
       .pick = 10,
       .expected = FLT_MAX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model;
    model.Nb_Shots = 2;
    model.Nb_Geophones = 3;
    Size_Project_Arrays(model);
    model.Picks(2, 3) = row.pick;
    model.Picks(1, 1) = 20;
    // Element 0 of each dimension is never a pick cell.
    model.Picks(0, 3) = 7;
    model.Picks(2, 0) = 7;

    const int worked = Scale_Picks(model, row.how, row.value);
    EXPECT_EQ(model.Picks(2, 3), row.expected);
    EXPECT_EQ(worked, row.pick > 0 ? 2 : 1);
    EXPECT_EQ(model.Picks(0, 3), 7);
    EXPECT_EQ(model.Picks(2, 0), 7);
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 3; ++j) {
        if ((i == 2 && j == 3) || (i == 1 && j == 1)) continue;
        EXPECT_EQ(model.Picks(i, j), 0) << i << "," << j;
      }
    }
  }
}

TEST(PickScaling, CountsBeyondTheArraysAreNotWalked) {
  ProjectModel model;
  model.Nb_Shots = 1;
  model.Nb_Geophones = 2;
  Size_Project_Arrays(model);
  model.Picks(1, 2) = 4;
  model.Nb_Shots = 30;  // changed without sizing
  model.Nb_Geophones = 50;
  EXPECT_EQ(Scale_Picks(model, PickScaling::kScale, 2), 1);
  EXPECT_EQ(model.Picks(1, 2), 8);

  ProjectModel empty;
  empty.Nb_Shots = 5;
  empty.Nb_Geophones = 24;
  EXPECT_EQ(Scale_Picks(empty, PickScaling::kShift, 1), 0);
}

TEST(PickScaling, AnswersChooseOrEndTheCommand) {
  struct ChoiceRow {
    const char* answer;
    std::optional<PickScaling> choice;
  };
  const ChoiceRow choices[] = {
      {.answer = "0", .choice = std::nullopt},
      {.answer = "1", .choice = PickScaling::kScale},
      {.answer = "2", .choice = PickScaling::kShift},
      {.answer = "", .choice = PickScaling::kShift},
      {.answer = " 1", .choice = PickScaling::kShift},
  };
  for (const ChoiceRow& row : choices) {
    SCOPED_TRACE(row.answer);
    EXPECT_EQ(pick_scaling_choice(row.answer), row.choice);
  }

  struct ValueRow {
    const char* answer;
    std::optional<double> value;
  };
  const ValueRow values[] = {
      {.answer = "1.1", .value = 1.1},          {.answer = "-2", .value = -2},
      {.answer = " 5 ms", .value = 5},          {.answer = "0", .value = std::nullopt},
      {.answer = "0.0", .value = std::nullopt}, {.answer = "", .value = std::nullopt},
      {.answer = "abc", .value = std::nullopt}, {.answer = "1E999", .value = std::nullopt},
  };
  for (const ValueRow& row : values) {
    SCOPED_TRACE(row.answer);
    EXPECT_EQ(pick_scaling_value(row.answer), row.value);
  }
}

}  // namespace
}  // namespace kv16
