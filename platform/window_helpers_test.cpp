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
