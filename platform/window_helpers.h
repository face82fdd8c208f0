#pragma once
// Window helpers: the z-order of tool windows that stay above every other
// window while they are open, and the hourglass of a window at work.

class QWidget;

namespace korvane {

// Keeps the window of `widget` above every window that is not topmost, of any
// program. Its place, size and visibility stay as they were (a hidden window
// stays hidden). A null widget is ignored.
void Set_Topmost(QWidget* widget);

// Makes the window of `widget` an ordinary window again, with the same place,
// size and visibility. A null widget is ignored.
void Clear_Topmost(QWidget* widget);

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
