#include "kv16/velocity/velocity_line_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kv16/velocity/dip_formulas.h"
#include "kv16/velocity/window_texts.h"

namespace kv16 {

using window_texts::number_of;

VelocityLineWindow::VelocityLineWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("vELINE");
  setWindowTitle("Velocity line");
  auto* grid = new QGridLayout(this);
  const char* captions[] = {"",
                            "Velocity 1",
                            "Velocity 2",
                            "Dip (degree)",
                            "Apparent velocity down-dip",
                            "Apparent velocity up-dip"};
  const char* defaults[] = {"", "500", "1000", "0", " ", " "};
  for (int k = 1; k <= 5; ++k) {
    auto* label = new QLabel(captions[k], this);
    label->setObjectName(QString("Label%1").arg(k));
    auto* edit = new QLineEdit(defaults[k], this);
    edit->setObjectName(QString("Text%1").arg(k));
    const int row = k <= 3 ? 0 : 2;
    const int column = k <= 3 ? k - 1 : k - 4;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row + 1, column);
    Text_[k] = edit;
  }
  Text_[1]->setEnabled(false);
  Text_[4]->setEnabled(false);
  Text_[5]->setEnabled(false);
  Command1_ = new QPushButton("OK", this);
  Command1_->setObjectName("Command1");
  grid->addWidget(Command1_, 3, 2);
  for (int k = 1; k <= 3; ++k) {
    connect(Text_[k], &QLineEdit::textChanged, this, &VelocityLineWindow::compute_dip);
  }
  connect(Command1_, &QPushButton::clicked, this, &VelocityLineWindow::Command1_Click);
}

QLineEdit* VelocityLineWindow::box(int number) const {
  return number >= 1 && number <= 5 ? Text_[number] : nullptr;
}

QString VelocityLineWindow::down_dip_text() const {
  return Text_[4]->text();
}
QString VelocityLineWindow::up_dip_text() const {
  return Text_[5]->text();
}

void VelocityLineWindow::compute_dip() {
  const double v1 = number_of(Text_[1]->text());
  const double v2 = number_of(Text_[2]->text());
  const double dip = number_of(Text_[3]->text());
  // With no dip the results do not depend on V1.
  Text_[1]->setEnabled(dip * 3.1416 / 180 != 0);
  const ApparentVelocities out = Dip_Apparent_Velocities(v1, v2, dip);
  if (out.v2_raised) window_texts::refuse("Velocity 2 must be > Velocity 1");
  // No head wave (the dip at or beyond the critical angle): an empty box.
  Text_[4]->setText(out.down_dip ? QString::number(*out.down_dip) : QString());
  Text_[5]->setText(out.up_dip ? QString::number(*out.up_dip) : QString());
}

void VelocityLineWindow::Command1_Click() {
  compute_dip();
  hide();
  // Ends the modal showing; the window stays, the chart reads its results.
  if (isModal()) done(QDialog::Accepted);
}

}  // namespace kv16
