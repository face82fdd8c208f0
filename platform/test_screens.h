#pragma once
// The screens of the window tests, each wholly available (no task bar), in
// pixels at 96 dots per inch: the one screen of every window test (test main
// korvane::qt_test_main), larger than any window the tests open; and the two
// of the window-placement tests (korvane::qt_screens_test_main), a large one
// and, to its right and lower down, a small one.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

namespace korvane::testing {

inline constexpr QRect kTestScreen{0, 0, 2560, 1600};
inline constexpr QRect kLargeScreen{0, 0, 1600, 1000};
inline constexpr QRect kSmallScreen{1600, 100, 1024, 768};

// A picture of `screen` with every shown window of the program drawn where
// its frame stands (outlined in black), `first` under the others: how a user
// would see the windows open.
inline QImage screen_picture(const QRect& screen, QWidget* first = nullptr) {
  QImage picture(screen.size(), QImage::Format_RGB32);
  picture.fill(QColor(40, 70, 110));
  QPainter painter(&picture);
  painter.translate(-screen.topLeft());
  const auto draw = [&painter](QWidget* window) {
    const QRect frame = window->frameGeometry();
    painter.fillRect(frame, QColor(200, 200, 200));
    painter.drawPixmap(window->geometry().topLeft(), window->grab());
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  };
  if (first != nullptr && first->isVisible()) draw(first);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != first && window->isVisible()) draw(window);
  }
  return picture;
}

}  // namespace korvane::testing
