#include "kv16/depth/phantoming.h"

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

TEST(Phantoming, ShotNumbersAreCorrectedIntoTheProject) {
  struct Case {
    const char* name = {};
    const char* fixed = {};
    const char* moving = {};
    int fixed_after = {};
    int moving_after = {};
    int corrections = {};
  };
  const Case cases[] = {
      {.name = "in range", .fixed = " 4", .moving = "2", .fixed_after = 4, .moving_after = 2},
      {.name = "fixed 0",
       .fixed = "0",
       .moving = "2",
       .fixed_after = 1,
       .moving_after = 2,
       .corrections = 1},
      {.name = "both beyond",
       .fixed = "9",
       .moving = "7",
       .fixed_after = 5,
       .moving_after = 5,
       .corrections = 2},
      {.name = "rounded halves to even",
       .fixed = "2.5",
       .moving = "abc",
       .fixed_after = 2,
       .moving_after = 1,
       .corrections = 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const PhantomPair pair = Correct_Phantom_Pair(row.fixed, row.moving, 5);
    EXPECT_EQ(pair.fixed, row.fixed_after);
    EXPECT_EQ(pair.moving, row.moving_after);
    EXPECT_EQ(pair.corrections, row.corrections);
  }
}

TEST(Phantoming, AChangeOfPairDrawsTheMovingCurveOnce) {
  PhantomState state = {};
  const PhantomPair pair{.fixed = 4, .moving = 2};
  PhantomMove move = Plan_Phantom_Move(state, pair, 300);
  EXPECT_TRUE(move.pair_changed);
  EXPECT_FALSE(move.erase_at);  // drawn once: visible
  EXPECT_EQ(move.draw_at, 0);
  move = Plan_Phantom_Move(state, pair, 300);
  EXPECT_EQ(move.erase_at, 0.0);
  EXPECT_EQ(move.draw_at, 30);
  move = Plan_Phantom_Move(state, pair, 2000);  // beyond the bar's maximum
  EXPECT_EQ(move.erase_at, 30.0);
  EXPECT_EQ(move.draw_at, 150);
  move = Plan_Phantom_Move(state, {.fixed = 4, .moving = 3}, 420);
  EXPECT_TRUE(move.pair_changed);
  EXPECT_FALSE(move.erase_at);
  EXPECT_EQ(move.draw_at, 0);
  EXPECT_EQ(state.Previous_Moving_Shot, 3);
  EXPECT_EQ(state.Previous_Translation, 0);
}

TEST(Phantoming, SlopeSideFromThePositions) {
  const ProjectModel model = test_lines::make_line(24, 5, {0, 30, 30, 90});
  EXPECT_EQ(Phantom_Slope(model, 4, 2), kSlopeRight);
  EXPECT_EQ(Phantom_Slope(model, 1, 2), kSlopeLeft);
  EXPECT_EQ(Phantom_Slope(model, 2, 3), std::nullopt);
}

TEST(Phantoming, SaveChecksRefuseWhatWouldStoreNothing) {
  const PhantomSave good{
      .intercept_time = 38.73, .shot = 4, .intercept_number = 1, .slope_code = kSlopeRight};
  EXPECT_EQ(Phantom_Save_Refusal(good, 5), std::nullopt);
  struct Case {
    const char* name = {};
    PhantomSave save = {};
    const char* message = {};
  };
  const auto with = [&good](auto change) {
    PhantomSave save = good;
    change(save);
    return save;
  };
  const Case cases[] = {
      {"no number", with([](PhantomSave& s) { s.intercept_number = 0; }),
       "Intercept Time number missing..."},
      {"number 5", with([](PhantomSave& s) { s.intercept_number = 5; }),
       "Intercept Time number missing..."},
      {"number 1.5", with([](PhantomSave& s) { s.intercept_number = 1.5; }),
       "Intercept Time number missing..."},
      {"no slope", with([](PhantomSave& s) { s.slope_code = 0; }), "Slope missing..."},
      {"no time", with([](PhantomSave& s) { s.intercept_time = 0; }), "Intercept Time missing..."},
      {"shot 0", with([](PhantomSave& s) { s.shot = 0; }), "Shot number missing..."},
      {"shot 6 of 5", with([](PhantomSave& s) { s.shot = 6; }), "Shot number missing..."},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Phantom_Save_Refusal(row.save, 5), row.message);
  }
  EXPECT_EQ(Phantom_Confirmation(good),
            "Data for Shot number  4\r\nIntercept number         1\r\n"
            "Intercept time (ms)     38.73\r\nSlope inclination from receiver  24\r\n"
            "OK to save Data ");
}

TEST(Phantoming, StoresOnTheBranchSideOrBothAtALineEnd) {
  ProjectModel model = test_lines::make_line(24, 5, {0, 30, 90, 115});
  Store_Phantom_Intercept(
      model,
      {.intercept_time = 38.73, .shot = 3, .intercept_number = 1, .slope_code = kSlopeRight});
  EXPECT_EQ(model.Intercept_B(3, 1), 38.73);
  EXPECT_FALSE(model.Intercept_A(3, 1));
  Store_Phantom_Intercept(
      model, {.intercept_time = 20, .shot = 2, .intercept_number = 2, .slope_code = kSlopeLeft});
  EXPECT_EQ(model.Intercept_A(2, 2), 20.0);
  EXPECT_FALSE(model.Intercept_B(2, 2));
  for (int shot : {1, 4}) {
    SCOPED_TRACE(shot);
    Store_Phantom_Intercept(model, {.intercept_time = 12.5,
                                    .shot = static_cast<double>(shot),
                                    .intercept_number = 1,
                                    .slope_code = kSlopeLeft});
    EXPECT_EQ(model.Intercept_A(shot, 1), 12.5);
    EXPECT_EQ(model.Intercept_B(shot, 1), 12.5);
  }
}

}  // namespace
}  // namespace kv16
