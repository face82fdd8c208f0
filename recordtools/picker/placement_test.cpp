// The picker opens maximised on the screen the window system gives it, and
// its tool panel and zoom window open inside a screen, on the large and on
// the small test screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QWidget>

#include <string>

#include "platform/test_screens.h"
#include "recordtools/picker/picker_state.h"
#include "recordtools/picker/picker_window.h"

namespace picker {
namespace {

using korvane::testing::kLargeScreen;
using korvane::testing::kSmallScreen;

TEST(PickerPlacement, TheMainWindowAndItsToolWindowsOpenInsideTheScreen) {
  struct Row {
    const char* name;
    QRect screen;
  };
  const Row rows[] = {{"large", kLargeScreen}, {"small", kSmallScreen}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PickerState state;
    TPointeur window(state);
    window.move(row.screen.topLeft());
    window.showMaximized();
    QApplication::processEvents();
    // The zoom window follows its check box, which a film enables.
    window.findChild<QCheckBox*>("Zoom")->setChecked(true);
    window.mKillTraceClick();
    QApplication::processEvents();
    korvane::testing::keep_screen_picture(row.screen, std::string("picker-") + row.name, &window);
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      ++shown;
      // The main window on its screen; the others where the system put them.
      EXPECT_TRUE(korvane::testing::inside_screen(*top, top == &window ? row.screen : QRect()));
    }
    EXPECT_EQ(shown, 3) << "the main window, the kill panel and the zoom window";
    for (QWidget* top : QApplication::topLevelWidgets()) top->hide();
  }
}

}  // namespace
}  // namespace picker
