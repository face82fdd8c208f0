#include "kv16/traveltime/zoom_factors_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "kv16/project/program_state.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

QComboBox* factor_box(QWidget* parent, const char* name, const char* tip,
                      const QStringList& items, double current) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setToolTip(tip);
  box->addItems(items);
  box->setEditText(QString::fromStdString(korvane::plain_text(current)));
  return box;
}

}  // namespace

Zoom::Zoom(std::function<void(const ZoomScrolls&)> applied, QWidget* parent)
    : QDialog(parent), applied_(std::move(applied)) {
  setObjectName("Zoom");
  setWindowTitle("Enlargement factors");
  const DisplayState& display = display_state();
  auto* layout = new QGridLayout(this);
  auto* label1 = new QLabel("Distance factor", this);
  label1->setObjectName("Label1");
  auto* label2 = new QLabel("Time factor", this);
  label2->setObjectName("Label2");
  Combo1_ = factor_box(this, "Combo1", "Type or select the distance factor",
                       {"1", "2", "3", "4", "5", "7", "10", "20"}, display.Zoom_Distance);
  Combo2_ = factor_box(this, "Combo2", "Type or select the time factor",
                       {"0.5", "1", "2", "3", "4", "5", "7", "10", "20"}, display.Zoom_Time);
  Command1_ = new QPushButton("OK / Quit", this);
  Command1_->setObjectName("Command1");
  layout->addWidget(label1, 0, 0);
  layout->addWidget(Combo1_, 0, 1);
  layout->addWidget(label2, 1, 0);
  layout->addWidget(Combo2_, 1, 1);
  layout->addWidget(Command1_, 2, 0, 1, 2);
  connect(Command1_, &QPushButton::clicked, this, &Zoom::Command1_Click);
}

void Zoom::Command1_Click() {
  const ZoomApply out = Apply_Zoom_Factors(Combo1_->currentText().toStdString(),
                                           Combo2_->currentText().toStdString(), display_state());
  if (!out.applied) {
    korvane::message_box(QString::fromStdString(out.message), korvane::Buttons::kOk,
                         korvane::Icon::kExclamation);
    return;
  }
  if (applied_) applied_(out.scrolls);
  accept();
}

}  // namespace kv16
