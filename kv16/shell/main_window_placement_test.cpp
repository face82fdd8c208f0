// Every window the frame opens lies inside the available area of the main
// window's screen, on the large screen and on the small one with its offset
// origin (platform/test_screens.h), with "Multi screen" checked (the windows
// place themselves beside the main window) and unchecked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "kv16/autopick/automatic_picking_window.h"
#include "kv16/depth/depth_windows.h"
#include "kv16/project/program_state.h"
#include "kv16/record/ruler_window.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/test_screens.h"

namespace kv16 {
namespace {

using korvane::testing::kLargeScreen;
using korvane::testing::kSmallScreen;
using shell_testing::SampleLineInFrame;

class PlacementInFrame : public SampleLineInFrame {
 protected:
  QAction* entry(const char* name) { return window_.findChild<QAction*>(name); }

  // The main window shown again with its frame over the whole of `screen`.
  void put_main_window_on(const QRect& screen) {
    window_.hide();
    window_.move(screen.topLeft());
    window_.resize(screen.size() - QSize(4, 4));  // the offscreen frame is 2 pixels wide
    window_.show();
    QApplication::processEvents();
  }

  // Every shown window lies inside the available area of the screen it is
  // on; the main window and `placed`, when given, inside `screen`.
  void expect_all_inside(const QRect& screen, const QWidget* placed) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      const bool on_main_screen = window == placed || window == &window_;
      EXPECT_TRUE(korvane::testing::inside_screen(*window, on_main_screen ? screen : QRect()));
    }
  }

  // The window shown last besides the main window.
  QWidget* opened_window() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window != &window_ && window->isVisible()) return window;
    }
    return nullptr;
  }
};

TEST_F(PlacementInFrame, EveryWindowOpensInsideTheMainWindowsScreen) {
  struct Opening {
    const char* name;
    std::function<void()> open;
    bool beside_main = true;  // with "Multi screen", it places itself beside the main window
    bool modal = false;       // shown modally: checked while it is up, then closed
  };
  const Opening openings[] = {
      {.name = "automatic_picking",
       .open =
           [this] {
             window_.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(kFieldRecordTab);
             window_.findChild<QPushButton*>("Command5")->click();
           }},
      {.name = "abc_grid",
       .open =
           [this] {
             project_model().Receiver_Table(receiver_row::kDelayTime, 6) = 14;
             entry("DepthName")->trigger();
           }},
      {.name = "delay_times", .open = [this] { entry("DTDetName")->trigger(); }},
      {.name = "results",
       .open = [this] { entry("Print_Comput")->trigger(); },
       .beside_main = false},
      {.name = "dip", .open = [this] { entry("dipc")->trigger(); }, .beside_main = false},
      {.name = "two_point_velocity", .open = [this] { entry("VelCalName")->trigger(); }},
      {.name = "apparent_velocity", .open = [this] { entry("VelCalcul")->trigger(); }},
      {.name = "velocity_two_sides", .open = [this] { entry("Vel2name")->trigger(); }},
      {.name = "quick_interpretation", .open = [this] { entry("QuickInterpretation")->trigger(); }},
      {.name = "depth_computation",
       .open = [this] { window_.velocity_windows().show_depth_computation(false, false); }},
      {.name = "second_travel_time",
       .open = [this] { window_.toggle_travel_time_2(); },
       .beside_main = false},
      {.name = "header_editor", .open = [this] { window_.headerx_Click(); }, .modal = true},
  };
  struct Screen {
    const char* name;
    QRect area;
  };
  const Screen screens[] = {{"large", kLargeScreen}, {"small", kSmallScreen}};
  for (const bool multi_screen : {true, false}) {
    entry("MultiScreen")->setChecked(multi_screen);
    settings().MultiScreen = multi_screen;
    for (const Screen& screen : screens) {
      put_main_window_on(screen.area);
      ASSERT_EQ(window_.frameGeometry(), screen.area) << screen.name;
      for (const Opening& opening : openings) {
        const std::string name =
            std::string(opening.name) + "-" + screen.name + (multi_screen ? "-multi" : "-single");
        SCOPED_TRACE(name);
        const auto check = [&] {
          QApplication::processEvents();
          QWidget* opened = opened_window();
          EXPECT_NE(opened, nullptr);
          expect_all_inside(screen.area, multi_screen && opening.beside_main ? opened : nullptr);
          korvane::testing::keep_screen_picture(screen.area, "kv16-" + name, &window_);
          if (QWidget* modal = QApplication::activeModalWidget(); opening.modal && modal) {
            modal->close();
          }
        };
        if (opening.modal) {
          QTimer::singleShot(0, &window_, check);
          opening.open();
        } else {
          opening.open();
          check();
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
          if (window != &window_) window->close();
        }
        QApplication::processEvents();
      }
    }
  }
}

}  // namespace
}  // namespace kv16
