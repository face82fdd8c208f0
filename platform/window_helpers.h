#pragma once
// Window helpers: the z-order of tool windows that stay above every other
// window while they are open, where a tool window opens beside the main
// window, and the hourglass of a window at work.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace korvane {

// Keeps the window of `widget` above every window that is not topmost, of any
// program. Its place, size and visibility stay as they were (a hidden window
// stays hidden). A null widget is ignored.
void Set_Topmost(QWidget* widget);

// Makes the window of `widget` an ordinary window again, with the same place,
// size and visibility. A null widget is ignored.
void Clear_Topmost(QWidget* widget);

// Where a tool window of `size` opens over the main window `main` (its frame,
// in any one unit: twips or pixels): its left edge at the main window's
// horizontal middle, its top at half the difference of the two heights, both
// rounded to whole units (halves to even).
QPoint Main_Window_Middle(const QRect& main, const QSize& size);

}  // namespace korvane

namespace korvane {

// The hourglass over every window of the program for the life of the object,
// the arrow again when it goes (also on an early return). Nested waits keep
// the hourglass until the outermost one ends.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace korvane
