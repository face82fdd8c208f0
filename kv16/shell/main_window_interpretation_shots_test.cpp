// The interpretation windows of kv16/depth and kv16/velocity over the main
// window on the small screen (1024 x 768) of the placement tests, on the
// sample line given depths, as the user meets them: every window opens
// wholly on the screen; with KORVANE_SCREENSHOTS=<folder> each is pictured
// there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kv16/depth/depth_windows.h"
#include "kv16/depth/grm_depth_window.h"
#include "kv16/shell/depth_line_frame_test_support.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/test_screens.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::testing::kSmallScreen;
using shell_testing::SeismicProfileInFrame;

// Each interpretation window of kv16/depth and kv16/velocity over the main
// window at 1024 x 768, on the line with depths, where it opens.
TEST_F(SeismicProfileInFrame, InterpretationWindowsOpenOnTheSmallScreen) {
  project_model() = {};
  start();
  project_model().Total_Time = 60;
  window_.move(kSmallScreen.topLeft());
  window_.resize(kSmallScreen.size() - QSize(4, 4));  // the offscreen frame is 2 pixels wide
  QApplication::processEvents();
  const auto others = [this] {
    std::vector<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top != &window_ && top->isVisible() && top->objectName() != "frmSplash") {
        shown.push_back(top);
      }
    }
    return shown;
  };
  int kept = 0;
  const auto keep = [&](const QString& name, const std::vector<QWidget*>& windows) {
    ++kept;
    for (QWidget* top : windows) EXPECT_TRUE(korvane::testing::inside_screen(*top, kSmallScreen));
    const auto path = korvane::test_support::screenshot_path(name.toStdString() + ".png");
    if (!path) return;
    EXPECT_TRUE(korvane::testing::screen_picture(kSmallScreen, &window_)
                    .save(QString::fromStdString(path->string())));
  };
  // A window opened by `open`; a modal one is pictured and closed while up.
  const auto picture = [&](const QString& name, const std::function<void()>& open) {
    SCOPED_TRACE(name.toStdString());
    const int before = kept;
    QTimer::singleShot(200, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        keep(name, {modal});
        modal->close();
      }
    });
    open();
    QApplication::processEvents();
    const std::vector<QWidget*> shown = others();
    if (!shown.empty()) keep(name, shown);
    for (QWidget* top : shown) top->hide();
    QApplication::processEvents();
    EXPECT_GT(kept, before) << "no window opened";
  };
  DepthWindows& depth = window_.depth_windows();
  VelocityWindows& velocity = window_.velocity_windows();
  picture("delay", [&] { depth.DTDetName_Click(); });
  picture("abc_grid", [&] { depth.open_abc_grid_window(); });
  picture("results", [&] { depth.show_results_window(); });
  picture("phantoming", [&] { depth.PhantomName_Click(); });
  picture("grm_analysis", [&] { depth.show_grm_analysis(); });
  picture("grm_depth", [&] {
    GrmDepthHooks hooks;
    hooks.draw_profile = [] {};
    hooks.set_main_cursor = [](Qt::CursorShape) {};
    hooks.explosion_depth = [] { return 0.0; };
    auto* grm = new GrmDepthWindow(std::move(hooks), &window_);
    grm->Form_Load();
    grm->show();
  });
  picture("true_velocity", [&] { velocity.Vel2name_Click(); });
  picture("quick_interpretation", [&] { velocity.QuickInterpretation_Click(); });
  picture("depth_computation", [&] { velocity.IT_Compute_Click(); });
}

}  // namespace
}  // namespace kv16
