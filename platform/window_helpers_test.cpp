#include "platform/window_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

namespace korvane {
namespace {

TEST(Topmost, SwitchesTheHintAndKeepsPlaceSizeAndVisibility) {
  struct Row {
    const char* name;
    bool shown;
  };
  const Row rows[] = {
      {.name = "shown_window_stays_shown", .shown = true},
      {.name = "hidden_window_stays_hidden", .shown = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget window;
    const QRect place(120, 80, 300, 200);
    window.setGeometry(place);
    if (row.shown) window.show();

    Set_Topmost(&window);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.isVisible(), row.shown);
    EXPECT_EQ(window.geometry(), place);

    Set_Topmost(&window);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    Clear_Topmost(&window);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.isVisible(), row.shown);
    EXPECT_EQ(window.geometry(), place);
  }
}

TEST(Topmost, ActsOnTheWindowOfAChildAndIgnoresNull) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  Set_Topmost(field);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(field->isWindow());
  EXPECT_TRUE(field->isVisible());
  Clear_Topmost(field);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Set_Topmost(nullptr);
  Clear_Topmost(nullptr);
}

TEST(MainWindowMiddle, LeftAtTheMiddleTopAtHalfTheHeightDifference) {
  EXPECT_EQ(Main_Window_Middle(QRect(300, 100, 12000, 9000), QSize(6885, 5455)),
            QPoint(6300, 1772));  // 1772.5, half to even
  // A tool window taller than the main window opens above its top.
  EXPECT_EQ(Main_Window_Middle(QRect(0, 0, 401, 200), QSize(50, 300)), QPoint(200, -50));
}

TEST(FitOnScreen, KeepsWhatFitsShrinksWhatCannotAndShiftsTheLeast) {
  const QRect large(0, 0, 1600, 1000);
  const QRect second(1600, 100, 1024, 768);  // right of the first, lower down
  struct Row {
    const char* name;
    QRect wanted;
    QRect available;
    QRect fitted;
  };
  const Row rows[] = {
      {.name = "fits_already",
       .wanted = {100, 100, 400, 300},
       .available = large,
       .fitted = {100, 100, 400, 300}},
      {.name = "fills_the_area_exactly", .wanted = large, .available = large, .fitted = large},
      {.name = "too_far_right_keeps_its_top",
       .wanted = {1314, 200, 314, 400},
       .available = large,
       .fitted = {1286, 200, 314, 400}},
      {.name = "too_low_keeps_its_left",
       .wanted = {100, 800, 600, 400},
       .available = large,
       .fitted = {100, 600, 600, 400}},
      {.name = "too_far_right_and_too_low",
       .wanted = {1500, 900, 300, 200},
       .available = large,
       .fitted = {1300, 800, 300, 200}},
      {.name = "bigger_than_the_screen",
       .wanted = {50, 20, 1700, 1200},
       .available = large,
       .fitted = large},
      {.name = "taller_only_keeps_its_width_and_left",
       .wanted = {300, -40, 500, 1100},
       .available = large,
       .fitted = {300, 0, 500, 1000}},
      {.name = "negative_position",
       .wanted = {-50, -30, 400, 300},
       .available = large,
       .fitted = {0, 0, 400, 300}},
      {.name = "second_screen_inside",
       .wanted = {1700, 300, 400, 300},
       .available = second,
       .fitted = {1700, 300, 400, 300}},
      {.name = "second_screen_past_its_right_and_above_its_top",
       .wanted = {2400, 50, 400, 300},
       .available = second,
       .fitted = {2224, 100, 400, 300}},
      {.name = "second_screen_from_the_first_screens_coordinates",
       .wanted = {100, 100, 300, 200},
       .available = second,
       .fitted = {1600, 100, 300, 200}},
      {.name = "second_screen_bigger_than_it",
       .wanted = {1500, 0, 1200, 900},
       .available = second,
       .fitted = second},
      {.name = "no_screen_gives_the_wanted_frame",
       .wanted = {-50, 900, 400, 300},
       .available = QRect(),
       .fitted = {-50, 900, 400, 300}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fit_on_screen(row.wanted, row.available), row.fitted);
  }
}

TEST(WaitCursor, NestedWaitsKeepTheHourglassUntilTheOutermostEnds) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const WaitCursor outer;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { const WaitCursor inner; }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace korvane
