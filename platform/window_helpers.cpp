#include "platform/window_helpers.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// The margins of a shown window, or those its native window already knows.
QMargins known_margins(const QWidget& window) {
  if (window.isVisible()) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
  }
  if (const QWindow* handle = window.windowHandle()) return handle->frameMargins();
  return {};
}

bool has_frame(const QWidget& window) {
  return window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
         window.windowType() != Qt::Popup && window.windowType() != Qt::ToolTip &&
         window.windowType() != Qt::SplashScreen;
}

bool placeable(const QWidget* window) {
  return window != nullptr && window->isWindow() &&
         !(window->windowState() &
           (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The frame the window has now, or will have once shown: its frame's top-left
// corner and its size with the margins added.
QRect current_frame(const QWidget& window, const QMargins& margins) {
  return {window.frameGeometry().topLeft(), window.size().grownBy(margins)};
}

// Gives `window` the frame `frame`, changing only what differs, so that a
// window the window system places is not pinned to where it stands.
void apply_frame(QWidget& window, const QRect& frame, const QMargins& margins) {
  const QSize client = frame.size().shrunkBy(margins).expandedTo(QSize(1, 1));
  const QSize minimum = window.minimumSize();
  if (minimum.width() > client.width() || minimum.height() > client.height()) {
    window.setMinimumSize(minimum.boundedTo(client));
  }
  if (window.size() != client) window.resize(client);
  if (window.frameGeometry().topLeft() != frame.topLeft()) window.move(frame.topLeft());
}

// The screen holding the largest part of `frame`; null when it lies on none.
const QScreen* screen_under(const QRect& frame) {
  const QScreen* best = nullptr;
  long long best_area = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(frame);
    const long long area = static_cast<long long>(common.width()) * common.height();
    if (!common.isEmpty() && area > best_area) {
      best = screen;
      best_area = area;
    }
  }
  return best;
}

// The available area of the screen the window stands on, else as
// available_area finds it.
QRect area_under(const QWidget& window, const QRect& frame) {
  const QScreen* screen = screen_under(frame);
  return screen != nullptr ? screen->availableGeometry() : available_area(window, frame);
}

void fit_now(QWidget& window) {
  if (!placeable(&window)) return;
  const QMargins margins = frame_margins(window);
  const QRect frame = current_frame(window, margins);
  const QRect fitted = fit_on_screen(frame, area_under(window, frame));
  if (fitted != frame) apply_frame(window, fitted, margins);
}

// Fits its window each time it is shown, and once more when the events of
// the show (the frame the window system gives it) have been handled. The
// first fit waits for ShowToParent: during the Show event a window moved
// before its first show does not know yet where its frame stands.
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName(kName);
    window->installEventFilter(this);
  }
  static constexpr const char* kName = "korvane_screen_keeper";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::ShowToParent) {
      fit_now(*window_);
      QTimer::singleShot(0, window_, [window = window_] {
        if (window->isVisible()) fit_now(*window);
      });
    }
    return false;
  }

 private:
  QWidget* window_;
};

// The window's own size, its layout's when it has not been sized yet, as its
// show would give it.
QSize settled_size(QWidget& window) {
  window.ensurePolished();
  if (QLayout* layout = window.layout()) layout->activate();
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  return window.size();
}

}  // namespace

QRect fit_on_screen(const QRect& wanted, const QRect& available) {
  if (available.isEmpty()) return wanted;
  const int width = std::min(wanted.width(), available.width());
  const int height = std::min(wanted.height(), available.height());
  const int left =
      std::clamp(wanted.left(), available.left(), available.left() + available.width() - width);
  const int top =
      std::clamp(wanted.top(), available.top(), available.top() + available.height() - height);
  return {left, top, width, height};
}

QMargins frame_margins(const QWidget& window) {
  if (!has_frame(window)) return {};
  if (const QMargins own = known_margins(window); !own.isNull()) return own;
  if (const QWidget* owner = window.parentWidget()) {
    if (const QMargins margins = known_margins(*owner->window()); !margins.isNull()) {
      return margins;
    }
  }
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible() || !has_frame(*other)) continue;
    if (const QMargins margins = known_margins(*other); !margins.isNull()) return margins;
  }
  return {};
}

QRect available_area(const QWidget& window, const QRect& frame) {
  const QScreen* screen = nullptr;
  if (const QWidget* owner = window.parentWidget()) screen = owner->window()->screen();
  if (screen == nullptr) screen = screen_under(frame);
  if (screen == nullptr) screen = window.screen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void place_window(QWidget* window, const QRect& wanted) {
  if (!placeable(window)) return;
  keep_on_screen(window);
  apply_frame(*window, fit_on_screen(wanted, available_area(*window, wanted)),
              frame_margins(*window));
}

QSize opening_frame_size(QWidget& window) {
  return settled_size(window).grownBy(frame_margins(window));
}

void place_window_at(QWidget* window, const QPoint& frame_top_left) {
  if (!placeable(window)) return;
  place_window(window, QRect(frame_top_left, opening_frame_size(*window)));
}

void centre_on_screen(QWidget* window) {
  if (!placeable(window)) return;
  QRect wanted(window->frameGeometry().topLeft(), opening_frame_size(*window));
  const QRect available = available_area(*window, wanted);
  if (available.isEmpty()) return;
  wanted.moveCenter(available.center());
  place_window(window, wanted);
}

void keep_on_screen(QWidget* window) {
  if (window == nullptr) return;
  QWidget* top = window->window();
  if (top->findChild<QObject*>(ScreenKeeper::kName, Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  new ScreenKeeper(top);
}

QSize room_on_screen(const QWidget& window) {
  const QMargins margins = frame_margins(window);
  const QRect frame = current_frame(window, margins);
  const QRect available = area_under(window, frame);
  return available.isEmpty() ? QSize() : available.size().shrunkBy(margins);
}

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
