#include "kv16/velocity/dip_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "kv16/velocity/dip_formulas.h"
#include "kv16/velocity/window_texts.h"

namespace kv16 {

using window_texts::number_of;

DipWindow::DipWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("dip");
  setWindowTitle("Korvane Dip computation");
  auto* grid = new QGridLayout(this);
  const auto row = [&](int number, const char* caption, const char* tip) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString("Label%1").arg(number));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString("Text%1").arg(number));
    edit->setToolTip(tip);
    grid->addWidget(label, number - 1, 0);
    grid->addWidget(edit, number - 1, 1);
    return edit;
  };
  Text1_ = row(1, "Layer 1 velocity", "Enter here the first layer velocity");
  Text2_ = row(2, "Second layer up-dip apparent velocity",
               "Enter here the second up-dip layer velocity");
  Text3_ = row(3, "Second layer down-dip apparent velocity",
               "Enter here the second down-dip layer velocity");
  Text4_ = row(4, "Dip angle", "Result: dip angle in degree");
  Text4_->setReadOnly(true);
  for (QLineEdit* input : {Text1_, Text2_, Text3_}) {
    connect(input, &QLineEdit::textChanged, this, &DipWindow::Calcul_dip);
  }
  reset();
}

void DipWindow::reset() {
  const QSignalBlocker b1(Text1_), b2(Text2_), b3(Text3_);
  Text1_->setText("500");
  Text2_->setText("2000");
  Text3_->setText("2500");
  Text4_->setText("0");
}

QLineEdit* DipWindow::box(int number) const {
  switch (number) {
    case 1: return Text1_;
    case 2: return Text2_;
    case 3: return Text3_;
    case 4: return Text4_;
    default: return nullptr;
  }
}

void DipWindow::Calcul_dip() {
  const std::optional<int16_t> dip =
      Dip_Angle(number_of(Text1_->text()), number_of(Text2_->text()), number_of(Text3_->text()));
  // No head wave for these velocities: no dip to show.
  Text4_->setText(dip ? QString::number(*dip) : QString());
}

void DipWindow::closeEvent(QCloseEvent* event) {
  // Closing unloads: the next opening starts from the design values.
  reset();
  QDialog::closeEvent(event);
}

}  // namespace kv16
