#include "platform/elided_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvane {

QString elide_middle(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  return metrics.elidedText(text, Qt::ElideMiddle, std::max(width, 0));
}

void ElidedLabel::set_elided_text(const QString& text) {
  setText(text);
  setToolTip(text);
}

QSize ElidedLabel::sizeHint() const {
  return {fontMetrics().averageCharWidth() * 20, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  painter.drawText(area, static_cast<int>(alignment()),
                   elide_middle(text(), fontMetrics(), area.width()));
}

void ElidedButton::set_elided_text(const QString& text) {
  setText(text);
  setToolTip(text);
}

void ElidedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const int margin = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) + 4;
  option.text = elide_middle(text(), fontMetrics(), width() - margin);
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace korvane
