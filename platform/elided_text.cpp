#include "platform/elided_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace korvane {

QString elide_middle(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  return metrics.elidedText(text, Qt::ElideMiddle, std::max(width, 0));
}

namespace {

// Items no wider than the list's viewport, so the view cuts their text
// instead of scrolling sideways.
class ViewportWideItems : public QStyledItemDelegate {
 public:
  explicit ViewportWideItems(QListView* view) : QStyledItemDelegate(view), view_(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::min(size.width(), view_->viewport()->width()));
    return size;
  }

 private:
  QListView* view_;
};

}  // namespace

void elide_paths_in_middle(QListView* view) {
  view->setItemDelegate(new ViewportWideItems(view));
  view->setResizeMode(QListView::Adjust);
  view->setTextElideMode(Qt::ElideMiddle);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QListWidgetItem* add_path_item(QListWidget* list, const QString& path) {
  auto* item = new QListWidgetItem(path, list);
  item->setToolTip(path);
  return item;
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

QStringList wrapped_lines(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  int at = 0;
  while (at < text.size()) {
    // The next word with the blanks before it.
    int end = at;
    while (end < text.size() && text[end] == u' ') ++end;
    while (end < text.size() && text[end] != u' ') ++end;
    const QString piece = text.mid(at, end - at);
    if (line.isEmpty() || metrics.horizontalAdvance(line + piece) <= width) {
      line += line.isEmpty() ? piece.trimmed() : piece;
    } else {
      lines << line;
      line = piece.trimmed();
    }
    at = end;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

QRect WrappingButton::caption_area() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
  return rect().adjusted(margin, 1, -margin, -1);
}

QStringList WrappingButton::caption_lines() const {
  return wrapped_lines(text(), fontMetrics(), caption_area().width());
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.drawItemText(caption_area(), Qt::AlignCenter, palette(), isEnabled(),
                       caption_lines().join(u'\n'), QPalette::ButtonText);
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
