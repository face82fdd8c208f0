#pragma once
// Window z-order: tool windows that stay above every other window while they
// are open.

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
