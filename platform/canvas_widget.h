#pragma once
// A picture box: a widget that owns a Canvas drawing on a persistent picture
// (drawings survive covering), shows it with the transient drawing and the
// exclusive-or overlay on top, and reports the mouse in the canvas's user
// units.
//
// On resize the picture keeps its drawing at the top left and fills new area
// with the back colour; a user scale keeps its rectangle, so the next drawing
// stretches to the new size. A picture given a redraw (set_redraw) draws
// itself again from its program's model after every resize: at once when it
// is on screen, else when it is next shown (a picture on a hidden tab page
// gets its new size only then), so what is drawn always matches the mapping
// of the mouse. While a RedrawBatch lives (a window laying out many pictures
// at once) the redraws of pictures resized on screen wait for its end, where
// each runs once.

#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_target.h"

namespace korvane {

class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasWidget(QWidget* parent = nullptr, QSize initial_size = QSize(400, 300),
                        const CanvasOptions& options = {});

  Canvas& canvas() { return canvas_; }
  ImageTarget& target() { return target_; }
  // The persistent picture, without transient drawing and overlay.
  const QImage& picture() { return target_.image(); }

  QSize sizeHint() const override { return initial_size_; }

  // What draws the picture again from the program's model; empty: nothing
  // (the picture keeps its drawing at the top left). Pictures drawn by one
  // redraw (a chart and its scales) give the same `key` (the object that
  // draws them), so that a batch runs it once for all of them; nullptr: the
  // picture is its own key.
  void set_redraw(std::function<void()> redraw, const void* key = nullptr) {
    redraw_ = std::move(redraw);
    redraw_key_ = key != nullptr ? key : this;
  }
  const void* redraw_key() const { return redraw_key_; }

 signals:
  // Positions are user units of the canvas's current scale.
  void mouse_pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
  // `buttons`: every button held during the move (none when just hovering).
  void mouse_moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
  void mouse_released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
  // Second press of a double click; it sends no mouse_pressed of its own.
  void double_clicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
  // `key`: Qt::Key value.
  void key_pressed(int key, Qt::KeyboardModifiers modifiers);
  // After the picture took the new widget size.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QSize initial_size_;
  std::function<void()> redraw_;
  const void* redraw_key_ = this;
  // Resized while off screen: redraw when shown.
  bool stale_ = false;
  ImageTarget target_;
  Canvas canvas_;
};

// Holds back the redraws of pictures resized on screen while it lives and
// runs each distinct one once when the outermost batch ends, in the order
// they were first asked for. A window's resize handler opens one around its
// layout and adds its own redraws under the same keys as the pictures, so
// that one resize draws every picture once. Batches nest (a resize handler
// that runs nested inside itself); user-interface thread only.
class RedrawBatch {
 public:
  RedrawBatch();
  ~RedrawBatch();
  RedrawBatch(const RedrawBatch&) = delete;
  RedrawBatch& operator=(const RedrawBatch&) = delete;

  // Runs `redraw` at the end of the batch, once with every other redraw of
  // `key`; with no batch open, at once.
  static void add(const void* key, std::function<void()> redraw);
  static bool open();

 private:
  struct Pending {
    const void* key;
    std::function<void()> redraw;
  };
  static int depth_;
  static std::vector<Pending>& pending();
};

}  // namespace korvane
