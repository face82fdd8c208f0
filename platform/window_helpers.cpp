#include "platform/window_helpers.h"

#include <cmath>

#include <QApplication>
#include <QRect>
#include <QWidget>

namespace korvane {
namespace {

// Changing a window flag hides the window and may forget where it was; put
// both back. A window never placed (a load handler runs before the first
// show) keeps no geometry, so that it is placed as it would have been.
void set_stays_on_top(QWidget* widget, bool on_top) {
  if (widget == nullptr) return;
  QWidget* window = widget->window();
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on_top) return;
  const bool was_visible = window->isVisible();
  const bool placed =
      was_visible || window->testAttribute(Qt::WA_Moved) || window->testAttribute(Qt::WA_Resized);
  const QRect geometry = window->geometry();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  if (placed) window->setGeometry(geometry);
  if (was_visible) window->show();
}

}  // namespace

void Set_Topmost(QWidget* widget) {
  set_stays_on_top(widget, true);
}

void Clear_Topmost(QWidget* widget) {
  set_stays_on_top(widget, false);
}

QPoint Main_Window_Middle(const QRect& main, const QSize& size) {
  const double left = main.left() + main.width() / 2.0;
  const double top = (main.height() - size.height()) / 2.0;
  return {static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top))};
}

WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace korvane
