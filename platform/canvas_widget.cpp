#include "platform/canvas_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace korvane {

CanvasWidget::CanvasWidget(QWidget* parent, QSize initial_size, const CanvasOptions& options)
    : QWidget(parent),
      initial_size_(initial_size),
      target_(initial_size, options.back_colour),
      canvas_(target_, options) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(initial_size);
  target_.set_on_changed([this] { update(); });
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, target_.composed());
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  if (event->size() != target_.size_pixels()) {
    target_.resize(event->size(), canvas_.back_colour());
    canvas_.device_resized();
  }
  emit resized();
  if (!redraw_) return;
  if (isVisible()) {
    stale_ = false;
    RedrawBatch::add(redraw_key_, redraw_);
  } else {
    stale_ = true;
  }
}

void CanvasWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_ && redraw_) {
    stale_ = false;
    redraw_();
  }
}

int RedrawBatch::depth_ = 0;

std::vector<RedrawBatch::Pending>& RedrawBatch::pending() {
  static std::vector<Pending> waiting;
  return waiting;
}

RedrawBatch::RedrawBatch() {
  ++depth_;
}

RedrawBatch::~RedrawBatch() {
  if (--depth_ > 0) return;
  // Taken out first: a redraw that resizes a picture runs that picture's
  // redraw at once, outside the batch.
  std::vector<Pending> waiting;
  waiting.swap(pending());
  for (const Pending& entry : waiting) entry.redraw();
}

void RedrawBatch::add(const void* key, std::function<void()> redraw) {
  if (!redraw) return;
  if (depth_ == 0) {
    redraw();
    return;
  }
  for (const Pending& entry : pending()) {
    if (entry.key == key) return;
  }
  pending().push_back({key, std::move(redraw)});
}

bool RedrawBatch::open() {
  return depth_ > 0;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF p = canvas_.to_user(event->position());
  emit mouse_pressed(event->button(), event->modifiers(), p.x(), p.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = canvas_.to_user(event->position());
  emit mouse_moved(event->buttons(), event->modifiers(), p.x(), p.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF p = canvas_.to_user(event->position());
  emit mouse_released(event->button(), event->modifiers(), p.x(), p.y());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPointF p = canvas_.to_user(event->position());
  emit double_clicked(event->button(), event->modifiers(), p.x(), p.y());
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  emit key_pressed(event->key(), event->modifiers());
  QWidget::keyPressEvent(event);
}

}  // namespace korvane
