#include "kv16/traveltime/view_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

TEST(PanRangeText, ShowsTheVisibleWindowInChartUnits) {
  const struct {
    int hscroll;
    double zoom;
    const char* unit;
    const char* text;
  } rows[] = {
      {10, 2, "meters", " 10 m to  58 m"},
      {10, 2, "feet", " 10 f to  58 f"},
      {10, 2, "Meters", " 10 f to  58 f"},  // the unit's letter case counts
      {10, 7, "meters", " 10 m to  23.7142857142857 m"},
      {0, 1, "meters", " 0 m to  96 m"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Pan_Range_Text(row.hscroll, row.zoom, row.unit), row.text);
  }
}

TEST(ShotStripWidth, IsHalfAnInchAShotWithinTheTab) {
  EXPECT_EQ(Shot_Strip_Width(40, 15000), 12000) << "15000 - 3000, not 40 x 500";
  EXPECT_EQ(Shot_Strip_Width(10, 15000), 5000);
  EXPECT_EQ(Shot_Strip_Width(24, 15000), 12000) << "exactly the room left";
  EXPECT_EQ(Shot_Strip_Width(5, 2000), 0) << "a tab narrower than the margin";
}

TEST(TimeShift, TakesTheLeadingNumberAndKeepsTheAnswerAsTyped) {
  const struct {
    std::optional<std::string> answer;
    double shift;
    const char* caption;
  } rows[] = {
      {"-2.5", -2.5, "Time shift = -2.5 ms"},
      {"abc", 0, "Time shift = abc ms"},
      {" 3 ms", 3, "Time shift =  3 ms ms"},
      {std::nullopt, 0, "Time shift =  ms"},  // Cancel
      {"", 0, "Time shift =  ms"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption);
    const TimeShiftChoice choice = Time_Shift_Of(row.answer);
    EXPECT_EQ(choice.shift_ms, row.shift);
    EXPECT_EQ(choice.caption, row.caption);
  }
}

TEST(DelayMarks, MarkEveryReceiverWithADelayAtItsHeight) {
  // Receivers 0, 10, 20, 30 m on a 30 m line: x = 0, 32, 64, 96.
  ProjectModel model = test_lines::make_line(4, 10, {0, 30});
  model.Receiver_Table(receiver_row::kDelayTime, 1) = 12.5f;
  model.Receiver_Table(receiver_row::kDelayTime, 2) = 13.5f;
  model.Receiver_Table(receiver_row::kDelayTime, 4) = -4.0f;  // drawn: only 0 is none
  const DelayMarks marks = Plan_Delay_Marks(model, 2);
  EXPECT_EQ(marks.drawn, 3);
  ASSERT_EQ(marks.ops.size(), 6u);
  const ChartOp circle{.kind = ChartOpKind::kCircle,
                       .x1 = 32,
                       .y1 = 6.75,
                       .colour = kChartMagenta,
                       .size = 0.3};
  EXPECT_EQ(marks.ops[2], circle);
  EXPECT_EQ(marks.ops[1].text, " 12") << "12.5 rounds to the even neighbour";
  EXPECT_EQ(marks.ops[3].text, " 14");
  EXPECT_EQ(marks.ops[3].x1, 32);
  EXPECT_EQ(marks.ops[3].y1, 6.75);
  EXPECT_FALSE(marks.ops[3].colour) << "the chart's own text colour";
  EXPECT_EQ(marks.ops[5].text, "-4");
  EXPECT_EQ(marks.ops[4].x1, 96);
  EXPECT_EQ(marks.ops[4].y1, -2);
}

TEST(DelayMarks, NoDelayOrNoLineLengthMarksNothing) {
  ProjectModel model = test_lines::make_line(4, 10, {0, 30});
  EXPECT_EQ(Plan_Delay_Marks(model, 1).drawn, 0);
  model.Receiver_Table(receiver_row::kDelayTime, 2) = 5.0f;
  model.Line_Length = 0;
  EXPECT_EQ(Plan_Delay_Marks(model, 1).drawn, 0);
  EXPECT_TRUE(Plan_Delay_Marks(ProjectModel{}, 1).ops.empty());
}

TEST(BitmapNames, ProposeSaveAndReportTheRealPath) {
  const struct {
    const char* project;
    const char* proposed;
  } names[] = {
      {"/data/Line/L1.KV5", "/data/Line/l1.bmp"},
      {"D:\\Line\\L1.KV5", "D:\\Line\\l1.bmp"},
      {"/d/A.KV5.KV5", "/d/a.bmp.bmp"},
      {"/d/line.txt", "/d/line.txt"},
  };
  for (const auto& row : names) {
    SCOPED_TRACE(row.project);
    EXPECT_EQ(Bmp_Default_Name(row.project), row.proposed);
  }
  const struct {
    const char* answer;
    const char* path;
  } paths[] = {
      {"/d/l1.bmp", "/d/l1.bmp"},
      {"/d/l1", "/d/l1.bmp"},
      {"/d.x/l1", "/d.x/l1.bmp"},
      {"/d/l1.png", "/d/l1.png"},
      {"", ""},
      {"/d/", "/d/"},
  };
  for (const auto& row : paths) {
    SCOPED_TRACE(row.answer);
    EXPECT_EQ(Bmp_Save_Path(row.answer), row.path);
  }
  EXPECT_EQ(Bmp_Recorded_Message("/d/l1.bmp"), "/d/l1.bmp is recorded");
}

}  // namespace
}  // namespace kv16
