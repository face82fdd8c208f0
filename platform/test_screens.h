#pragma once
// The screens of the window tests, each wholly available (no task bar), in
// pixels at 96 dots per inch: the one screen of every window test (test main
// korvane::qt_test_main), larger than any window the tests open; and the two
// of the window-placement tests (korvane::qt_screens_test_main), a large one
// and, to its right and lower down, a small one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "shared/test_support.h"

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

// KORVANE_SCREENSHOTS=<folder> keeps screen_picture(screen, first)
// there as <name>.png, for a person to look at.
inline void keep_screen_picture(const QRect& screen, const std::string& name,
                                QWidget* first = nullptr) {
  const auto picture = test_support::screenshot_path(std::string(name) + ".png");
  if (!picture) return;
  screen_picture(screen, first).save(QString::fromStdString(picture->string()));
}

// Succeeds when the frame of `window` lies inside the available area of
// `screen`, or, when `screen` is empty, of the screen under the frame's
// middle (where the window system or the user put a window).
inline ::testing::AssertionResult inside_screen(const QWidget& window, QRect screen = {}) {
  const QRect frame = window.frameGeometry();
  if (screen.isEmpty()) {
    if (const QScreen* under = QGuiApplication::screenAt(frame.center())) {
      screen = under->availableGeometry();
    }
  }
  if (screen.contains(frame)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << window.objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " "
         << frame.width() << "x" << frame.height() << ", outside the screen " << screen.x() << ","
         << screen.y() << " " << screen.width() << "x" << screen.height();
}

// Where the window system may put a program's main window as it opens: the
// top-left corner and the middle of each screen of the placement tests.
struct SystemPlace {
  const char* name;
  QRect screen;
  QPoint where;  // the frame's top-left corner
};
inline constexpr SystemPlace kSystemPlaces[] = {
    {.name = "large-corner", .screen = kLargeScreen, .where = kLargeScreen.topLeft()},
    {.name = "large-middle", .screen = kLargeScreen, .where = kLargeScreen.center()},
    {.name = "small-corner", .screen = kSmallScreen, .where = kSmallScreen.topLeft()},
    {.name = "small-middle", .screen = kSmallScreen, .where = kSmallScreen.center()},
};

// Shows `window`, never shown before, with its frame at `place.where`, lets
// the events of the show run and keeps its picture as <program>-<place>;
// succeeds when its frame then lies inside the place's screen.
inline ::testing::AssertionResult opens_inside(QWidget& window, const SystemPlace& place,
                                               const std::string& program) {
  window.move(place.where);
  window.show();
  QApplication::processEvents();
  keep_screen_picture(place.screen, program + "-" + place.name, &window);
  return inside_screen(window, place.screen);
}

}  // namespace korvane::testing
