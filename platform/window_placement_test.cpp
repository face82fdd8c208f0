// Window placement on the two test screens: a large one at the origin and a
// small one to its right, lower down (platform/test_screens.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/test_screens.h"
#include "platform/window_helpers.h"

namespace korvane {
namespace {

using testing::kLargeScreen;
using testing::kSmallScreen;

// A shown main window whose frame stands at `frame`.
void show_main_at(QWidget& main, const QRect& frame) {
  main.move(frame.topLeft());
  main.resize(frame.size().shrunkBy(QMargins(2, 2, 2, 2)));
  main.show();
  QApplication::processEvents();
}

TEST(WindowPlacement, TheTestRunHasBothScreens) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  EXPECT_EQ(QGuiApplication::screens()[0]->availableGeometry(), kLargeScreen);
  EXPECT_EQ(QGuiApplication::screens()[1]->availableGeometry(), kSmallScreen);
}

TEST(WindowPlacement, AToolWindowBesideItsMainWindowStaysOnTheMainWindowsScreen) {
  struct Row {
    const char* name;
    QRect main;    // frame of the main window
    QSize client;  // of the tool window
    QRect expected_frame;
  };
  const Row rows[] = {
      // Beside a main window filling the large screen: the right half holds it.
      {.name = "fits_on_the_large_screen",
       .main = kLargeScreen,
       .client = {400, 300},
       .expected_frame = {800, 348, 404, 304}},
      // 900 wide from the middle of a 1600-wide main window: against the right edge.
      {.name = "too_wide_for_the_right_half",
       .main = kLargeScreen,
       .client = {896, 636},
       .expected_frame = {700, 180, 900, 640}},
      // The small screen: the middle of its main window is at 2112; the top of
      // (768 - 704) / 2 = 32 is above the screen, which begins at 100.
      {.name = "small_screen_with_an_offset_origin",
       .main = kSmallScreen,
       .client = {500, 700},
       .expected_frame = {2112, 100, 504, 704}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget main;
    show_main_at(main, row.main);
    QDialog tool(&main);
    tool.resize(row.client);
    const QSize frame_size = row.client.grownBy(frame_margins(tool));
    EXPECT_EQ(frame_size, row.client + QSize(4, 4));  // the main window's margins
    place_window_at(&tool, Main_Window_Middle(main.frameGeometry(), frame_size));
    tool.show();
    QApplication::processEvents();
    EXPECT_EQ(tool.frameGeometry(), row.expected_frame);
  }
}

TEST(WindowPlacement, AWindowLargerThanItsScreenIsShrunkBelowItsMinimum) {
  QWidget main;
  show_main_at(main, QRect(kSmallScreen.topLeft(), QSize(600, 400)));
  QWidget tool(&main, Qt::Window);
  tool.setMinimumSize(1100, 300);
  place_window(&tool, QRect(1700, 150, 1104, 900));
  tool.show();
  QApplication::processEvents();
  EXPECT_EQ(tool.frameGeometry(), kSmallScreen);
  EXPECT_EQ(tool.minimumSize(), QSize(1020, 300));
}

TEST(WindowPlacement, CentredOnTheScreenOfItsOwner) {
  QWidget main;
  show_main_at(main, QRect(kSmallScreen.topLeft() + QPoint(10, 10), QSize(300, 200)));
  QDialog box(&main);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel("A box sized by its layout", &box));
  centre_on_screen(&box);
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(box.frameGeometry().center(), kSmallScreen.center());
  EXPECT_TRUE(kSmallScreen.contains(box.frameGeometry()));
}

TEST(WindowPlacement, KeepOnScreenFitsAWindowThatSizesItselfAndLeavesOneThatFits) {
  struct Row {
    const char* name;
    QSize client;
  };
  const Row rows[] = {
      {.name = "taller_than_the_screen", .client = {900, 1200}},
      {.name = "wider_and_taller", .client = {1900, 1200}},
      {.name = "fits", .client = {600, 400}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No other window is shown: the margins are unknown until the show.
    QWidget window;
    window.resize(row.client);
    keep_on_screen(&window);
    keep_on_screen(&window);
    window.show();
    EXPECT_TRUE(kLargeScreen.contains(window.frameGeometry()));
    QApplication::processEvents();
    EXPECT_TRUE(kLargeScreen.contains(window.frameGeometry()));
    EXPECT_EQ(window.size(), row.client.boundedTo(kLargeScreen.size() - QSize(4, 4)));
    // A window the system placed is not pinned where it stands.
    EXPECT_FALSE(window.testAttribute(Qt::WA_Moved));
  }
}

TEST(WindowPlacement, KeepOnScreenBringsAWindowMovedOffTheScreenBackAtItsNextShow) {
  QWidget window;
  window.resize(400, 300);
  keep_on_screen(&window);
  window.show();
  QApplication::processEvents();
  window.hide();
  window.move(kSmallScreen.right() - 100, kSmallScreen.bottom() - 50);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.frameGeometry(),
            QRect(kSmallScreen.right() + 1 - 404, kSmallScreen.bottom() + 1 - 304, 404, 304));
}

TEST(WindowPlacement, NullAndMaximisedWindowsAreLeftAlone) {
  place_window(nullptr, QRect(0, 0, 10, 10));
  place_window_at(nullptr, QPoint());
  centre_on_screen(nullptr);
  keep_on_screen(nullptr);
  QWidget window;
  window.showMaximized();
  QApplication::processEvents();
  const QRect maximised = window.frameGeometry();
  place_window(&window, QRect(5000, 5000, 10, 10));
  EXPECT_EQ(window.frameGeometry(), maximised);
}

}  // namespace
}  // namespace korvane
