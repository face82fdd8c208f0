#pragma once
// Texts that may not fit their control, a path most often: the control keeps
// the whole text (text() gives it back unchanged) and shows it elided in the
// middle when it is too wide, with the whole text in its tool tip, so that
// both ends of a path stay in sight.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QListView;
class QListWidget;
class QListWidgetItem;

namespace korvane {

// `text` as it fits `width` pixels in `metrics`: unchanged when it fits, else
// cut in the middle with an ellipsis.
QString elide_middle(const QString& text, const QFontMetrics& metrics, int width);

// A list whose items are paths: an item too wide for the list is shown cut
// in the middle (no horizontal scroll bar), so the file name at its end stays
// in sight; add_path_item gives each item the whole path as its tool tip.
void elide_paths_in_middle(QListView* view);
QListWidgetItem* add_path_item(QListWidget* list, const QString& path);

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The text, also its tool tip.
  void set_elided_text(const QString& text);
  // Any width will do: the text is elided to what the layout gives.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// `text` broken into lines at its blanks so that each line fits `width`
// pixels in `metrics` (a word wider than that stays whole on its line); the
// blanks at a break are dropped, the others kept.
QStringList wrapped_lines(const QString& text, const QFontMetrics& metrics, int width);

// A button whose caption is broken into lines at its blanks when it is too
// wide for one line, as the old buttons' captions were; text() keeps the
// caption as it is.
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // The caption's lines as they are drawn at the button's width.
  QStringList caption_lines() const;
  // The room the lines have: the button less its margins.
  QRect caption_area() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ElidedButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  void set_elided_text(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvane
