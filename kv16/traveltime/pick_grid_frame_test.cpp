// The pick grid inside the main window on the sample line: it keeps painting
// whatever tab the window was resized on, and a resize redraws each picture
// once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTableWidget>

#include <map>
#include <string>

#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/grid.h"

namespace kv16 {
namespace {

using shell_testing::SampleLineInFrame;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The parameter: the tab the window is resized on, each in a window of its
// own, so that one tab's fault does not hide another's.
class PickGridFrameTest : public SampleLineInFrame, public testing::WithParamInterface<int> {
 protected:
  QTabWidget& tabs() { return *window_.findChild<QTabWidget*>("SSTab1"); }
  QTableWidget& grid() { return *window_.pick_grid_page().grid(); }
  void show_tab(int tab) {
    tabs().setCurrentIndex(tab);
    QApplication::processEvents();
  }
};

// The redraw that a tab's pictures run when they are shown again after a
// resize runs while the tab control switches pages, with the pages' updates
// off; the grid's own fill must not keep its updates off for good.
TEST_P(PickGridFrameTest, GridRepaintsAfterAResizeOnTheTab) {
  window_.resize(1024, 768);
  show_tab(GetParam());
  window_.resize(1280, 900);
  QApplication::processEvents();
  show_tab(0);
  show_tab(1);
  QTableWidget& table = grid();
  EXPECT_TRUE(table.updatesEnabled());
  EXPECT_FALSE(table.testAttribute(Qt::WA_ForceUpdatesDisabled));
  // A known cell: the pick of shot 1 at receiver 1, rewritten and painted.
  ASSERT_TRUE(korvane::grid_set_text(table, 1, 1, " 9.99"));
  PaintCounter counter(table.viewport());
  table.viewport()->update(table.visualItemRect(table.item(1, 1)));
  QApplication::processEvents();
  EXPECT_GE(counter.paints, 1) << "the grid did not repaint its cell";
}

INSTANTIATE_TEST_SUITE_P(EveryOtherTab, PickGridFrameTest, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return "ResizedOnTab" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kv16
