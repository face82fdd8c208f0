#include "manual/pictures_tool/window_steps.h"

#include <gtest/gtest.h>

namespace korvane::manual {
namespace {

TEST(WindowSteps, KeywordsAndBarePaths) {
  const auto steps = parse_steps(
      "tab Field Record ; menu Utility > Trace management > Ruler;toolbar GRM; button Command4; "
      "main; Travel Time > Zoom; First break times");
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].kind, StepKind::kTab);
  EXPECT_EQ(steps[0].path.front(), "Field Record");
  EXPECT_EQ(steps[1].kind, StepKind::kMenu);
  EXPECT_EQ(steps[1].path, (std::vector<std::string>{"Utility", "Trace management", "Ruler"}));
  EXPECT_EQ(steps[2].kind, StepKind::kToolbar);
  EXPECT_EQ(steps[3].kind, StepKind::kButton);
  EXPECT_EQ(steps[4].kind, StepKind::kMain);
  EXPECT_EQ(steps[5].kind, StepKind::kMenu) << "a path without a keyword is a menu path";
  EXPECT_EQ(steps[6].kind, StepKind::kTab) << "a text without a keyword is a tab";
  EXPECT_TRUE(parse_steps(" ; ").empty());
}

TEST(WindowSteps, AnswersKeepTheirText) {
  const auto steps =
      parse_steps("answer Yes; answer LINE2.su ; answer  5 ; menu File > New travel time");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, StepKind::kAnswer);
  EXPECT_EQ(steps[1].path.front(), "LINE2.su");
  EXPECT_EQ(steps[2].path.front(), "5");
}

TEST(WindowSteps, TypeAndScrollTakeANameAndAValue) {
  const auto steps =
      parse_steps("type Text1 2 ; type Combo1   Wiggle only ; scroll VScroll1 max; scroll X");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, StepKind::kType);
  EXPECT_EQ(steps[0].path, (std::vector<std::string>{"Text1", "2"}));
  EXPECT_EQ(steps[1].path, (std::vector<std::string>{"Combo1", "Wiggle only"}));
  EXPECT_EQ(steps[2].kind, StepKind::kScroll);
  EXPECT_EQ(steps[2].path, (std::vector<std::string>{"VScroll1", "max"}));
  EXPECT_EQ(steps[3].path, (std::vector<std::string>{"X", ""}));
}

TEST(WindowSteps, AKeywordStartsAWordOnly) {
  const auto steps = parse_steps("menus");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].kind, StepKind::kTab);
  EXPECT_EQ(steps[0].path.front(), "menus");
}

}  // namespace
}  // namespace korvane::manual
