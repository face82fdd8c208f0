#pragma once
// Window helpers: the z-order of tool windows that stay above every other
// window while they are open, where a tool window opens beside the main
// window, how every window is kept inside the screen, and the hourglass of a
// window at work.

#include <QMargins>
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

// Window placement. Every window of the suite opens wholly inside the
// available area of its screen (the screen less its task bars and docks), in
// screen pixels, frame included. A window keeps the place and size it asks
// for where they fit; a window larger than the area is shrunk to it, and one
// that sticks out is shifted the least that brings it in.
namespace korvane {

// The frame rectangle `wanted` fitted into `available`: each side keeps its
// length where it fits and becomes the available length where it does not;
// the rectangle then keeps its place where it lies inside and is shifted
// along each axis, the least, until it does. An empty `available` (no
// screen) gives `wanted` back.
QRect fit_on_screen(const QRect& wanted, const QRect& available);

// The frame margins of `window` (title bar and borders), in pixels: its own
// once the window system has given them; before its first show, those of its
// owner's window, else of any shown window of the program; none when no
// window has been shown yet.
QMargins frame_margins(const QWidget& window);

// The available area of the screen a window with frame `frame` opens on:
// the screen of the window's owner (its parent's window), the main window it
// belongs to; for a window without one, the screen holding the largest part
// of the frame, else the window's own screen. Empty when there is no screen.
QRect available_area(const QWidget& window, const QRect& frame);

// The size of the frame of `window` as it opens: its own size (its layout's
// when it has not been sized yet, as its show would give it) with its frame
// margins.
QSize opening_frame_size(QWidget& window);

// Opens the window `window` with its frame at `wanted` (pixels, frame
// included), fitted by fit_on_screen into available_area: it is moved there
// and resized to the fitted frame less its margins (a minimum size larger
// than the screen is lowered to fit). A maximised, full-screen or minimised
// window, a widget that is not a window and null are left alone. The window
// also keeps to the screen each time it is shown (keep_on_screen).
void place_window(QWidget* window, const QRect& wanted);

// place_window with the frame's top-left corner at `frame_top_left` and the
// window's own size (its layout's, when it has not been sized yet).
void place_window_at(QWidget* window, const QPoint& frame_top_left);

// place_window centred on the available area of the screen of the window's
// owner (of its own screen when it has none), with the window's own size.
void centre_on_screen(QWidget* window);

// Each time the window of `window` is shown, its frame is fitted on the
// screen it stands on (the one holding the largest part of it) as
// place_window does, and once more when the events of the show have been
// handled (the window system may give the frame only then). Only what lies
// outside is changed: a window that the window system placed inside is not
// pinned there, and one the user moved to another screen reopens there. So a
// window that sizes itself, or that the system places, opens inside the
// screen too. Installing twice is installing once; null is ignored.
void keep_on_screen(QWidget* window);

// The largest client size (frame margins taken off) that `window` can have
// on the screen it stands on: that screen's available area less its frame
// margins; empty when there is no screen.
QSize room_on_screen(const QWidget& window);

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
