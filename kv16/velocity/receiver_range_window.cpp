#include "kv16/velocity/receiver_range_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>
#include <utility>

namespace kv16 {

ReceiverRangeWindow::ReceiverRangeWindow(VelocityWindowHooks hooks, std::size_t eliminated_boxes,
                                         ClickSignals clicks, QWidget* parent)
    : QDialog(parent),
      hooks_(std::move(hooks)),
      Eliminated_(eliminated_boxes, nullptr),
      clicks_(clicks) {}

bool ReceiverRangeWindow::write_field(std::string_view control, const QString& text) {
  QComboBox* box = control == "Combo3" ? Combo3_ : control == "Combo4" ? Combo4_ : nullptr;
  if (box == nullptr || !isVisible()) return false;
  std::optional<QSignalBlocker> quiet;
  if (clicks_ == ClickSignals::kBlocked) quiet.emplace(box);
  box->setEditText(text);
  return true;
}

void ReceiverRangeWindow::show_eliminated() {
  for (QLineEdit* edit : Eliminated_) edit->setVisible(Check1_->isChecked());
}

}  // namespace kv16
