#include "platform/key_filter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <cstdint>
#include <utility>

#include "platform/dialogs.h"
#include "shared/filter_key.h"

namespace korvane {
namespace {

class KeyFilter final : public QObject {
 public:
  KeyFilter(std::string allowed, KeyRefusedHook on_refused, QObject* parent)
      : QObject(parent), allowed_(std::move(allowed)), on_refused_(std::move(on_refused)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() != 1) return false;
    const int code = text.at(0).unicode();
    if (code < 32 || code == 127) return false;  // editing and navigation keys
    const int16_t kept = code > 255 ? 0 : Filter_Key(static_cast<int16_t>(code), allowed_, true);
    if (kept != 0) return false;
    beep();
    if (on_refused_) on_refused_();
    return true;
  }

 private:
  std::string allowed_;
  KeyRefusedHook on_refused_;
};

// Gives every cell editor of a view the key filter.
class FilteringDelegate final : public QStyledItemDelegate {
 public:
  FilteringDelegate(std::string allowed, KeyRefusedHook on_refused, QObject* parent)
      : QStyledItemDelegate(parent),
        allowed_(std::move(allowed)),
        on_refused_(std::move(on_refused)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) install_key_filter(editor, allowed_, on_refused_);
    return editor;
  }

 private:
  std::string allowed_;
  KeyRefusedHook on_refused_;
};

}  // namespace

void install_key_filter(QWidget* box, std::string allowed, KeyRefusedHook on_refused) {
  if (box) box->installEventFilter(new KeyFilter(std::move(allowed), std::move(on_refused), box));
}

void install_cell_key_filter(QAbstractItemView* view, std::string allowed,
                             KeyRefusedHook on_refused) {
  if (view)
    view->setItemDelegate(new FilteringDelegate(std::move(allowed), std::move(on_refused), view));
}

}  // namespace korvane
