#pragma once
// The double click on a path box of conversion's windows: it runs the box's
// file choice (input, output, information file) instead of selecting a word.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace conversion {

// Watches one box; owned by the box.
class DoubleClickAction : public QObject {
 public:
  DoubleClickAction(QWidget* box, std::function<void()> action)
      : QObject(box), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
    action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

// Runs `action` when `box` is double-clicked; the click goes no further.
inline void on_double_click(QWidget* box, std::function<void()> action) {
  box->installEventFilter(new DoubleClickAction(box, std::move(action)));
}

}  // namespace conversion
