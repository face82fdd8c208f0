// The fields of the "Parameters" tab: each applies its value the moment its
// text changes (connected to textChanged, so a rule that rewrites its own
// text runs again on the corrected text), and the plot-type list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/print_preview.h"
#include "platform/print_preview_fields.h"
#include "shared/numbers.h"
#include "sheetout/geometry.h"
#include "sheetout/parameters_window.h"

namespace sheetout {

namespace {

double value_of(const QLineEdit& edit) {
  return korvane::field_number(edit.text().toStdString());
}

// Writes `text` unless the field holds it already (which would not change it).
void set_if_different(QLineEdit& edit, const QString& text) {
  if (edit.text() != text) edit.setText(text);
}

// The field's text becomes its value rounded to a whole number, when that
// fits 16 bits.
void round_field(QLineEdit& edit, double value) {
  if (std::optional<int16_t> whole = korvane::to_int16(value))
    set_if_different(edit, QString::number(*whole));
}

}  // namespace

void ParametersWindow::connect_fields() {
  const std::pair<QLineEdit*, void (ParametersWindow::*)()> rules[] = {
      {Text2, &ParametersWindow::Text2_Change},   {Text3, &ParametersWindow::Text3_Change},
      {Text4, &ParametersWindow::Text4_Change},   {Text5, &ParametersWindow::Text5_Change},
      {Text8, &ParametersWindow::Text8_Change},   {Text9, &ParametersWindow::Text9_Change},
      {Text10, &ParametersWindow::Text10_Change}, {Text13, &ParametersWindow::Text13_Change},
      {Text14, &ParametersWindow::Text14_Change}, {Text17, &ParametersWindow::Text17_Change},
  };
  for (const auto& [edit, rule] : rules) connect(edit, &QLineEdit::textChanged, this, rule);

  connect(SSTab1, &QTabWidget::currentChanged, this, &ParametersWindow::SSTab1_Click);
  connect(Display, &QPushButton::clicked, this, &ParametersWindow::Display_Click);
  Text1->installEventFilter(this);
  Text11->installEventFilter(this);
  connect(combo1, &QComboBox::activated, this, &ParametersWindow::combo1_Click);
  connect(combo1->lineEdit(), &QLineEdit::textEdited, this, &ParametersWindow::combo1_Change);
  connect(Check2, &QCheckBox::clicked, this, &ParametersWindow::Check2_Click);

  connect(chkPhysicalPage, &QCheckBox::clicked, this, &ParametersWindow::chkPhysicalPage_Click);
  connect(chkShowGuides, &QCheckBox::clicked, this, &ParametersWindow::chkShowGuides_Click);
  connect(cmbPercent, &QComboBox::activated, this, &ParametersWindow::cmbPercent_Click);
  connect(cmbZoomMode, &QComboBox::activated, this, &ParametersWindow::cmbZoomMode_Click);
  connect(cmdPageSetup, &QPushButton::clicked, this, &ParametersWindow::cmdPageSetup_Click);
  connect(cmdPrinterSetup, &QPushButton::clicked, this, &ParametersWindow::cmdPrinterSetup_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &ParametersWindow::cmdPrint_Click);
  connect(vp_, &korvane::PrintPreview::error, this, &ParametersWindow::vp_Error);
  connect(vp_, &korvane::PrintPreview::idle, this, &ParametersWindow::vp_Idle);
}

void ParametersWindow::Text2_Change() {
  if (value_of(*Text2) < 1) set_if_different(*Text2, "1");
}

void ParametersWindow::Text3_Change() {
  const int shots = state_.project.Nb_Shots;
  if (value_of(*Text3) > shots) set_if_different(*Text3, QString::number(shots));
}

void ParametersWindow::Text4_Change() {
  const double value = value_of(*Text4);
  state_.Plot_Width_mm = value;
  state_.Plot_Width_Twips = value * korvane::kTwipsPerMillimetre;
  // Centred on the paper: the left-margin rule rounds the margin and makes
  // the right one equal to it.
  const double left = (vp_->page_width() - state_.Plot_Width_Twips) / 2;
  vp_->set_left_margin(left);
  set_if_different(
      *Text8, QString::fromStdString(korvane::plain_text(left / korvane::kTwipsPerMillimetre)));
  round_field(*Text4, value);
  show_calcul_ratio();
}

void ParametersWindow::Text5_Change() {
  const double value = value_of(*Text5);
  state_.Plot_Height_mm = value;
  round_field(*Text5, value);
  Text6->setText(QString::fromStdString(korvane::number_text(state_.Plot_Height_mm) + "ms"));
  show_calcul_ratio();
}

void ParametersWindow::Text8_Change() {
  const double value = value_of(*Text8);
  // A margin that 16-bit twips cannot hold (beyond 577 mm) is not applied.
  if (std::optional<int16_t> twips = korvane::to_int16(value * korvane::kTwipsPerMillimetre))
    vp_->set_left_margin(*twips);
  round_field(*Text8, value);
  vp_->set_right_margin(vp_->margins().left);
}

void ParametersWindow::Text9_Change() {
  korvane::upper_margin_change(*vp_, *Text9);
}

void ParametersWindow::Text10_Change() {
  state_.Y_Factor = value_of(*Text10);
}

void ParametersWindow::Text13_Change() {
  state_.Orient_Left = Text13->text().toStdString();
}

void ParametersWindow::Text14_Change() {
  state_.Orient_Right = Text14->text().toStdString();
}

void ParametersWindow::Text17_Change() {
  // The arcs read the field itself; the value is kept for the settings.
  state_.Circle_Angle = value_of(*Text17);
}

void ParametersWindow::show_calcul_ratio() {
  double ratio = state_.XY_Ratio;
  if (std::optional<std::string> text = Calcul_Ratio(state_, Text5->text().toStdString(), ratio))
    Text19->setText(QString::fromStdString(*text));
}

void ParametersWindow::combo1_Click() {
  const int index = combo1->currentIndex();
  state_.Plot_Choice = static_cast<int16_t>(index);
  const bool depth = index >= 4;
  Text7->setVisible(depth);
  Label7->setVisible(depth);
}

void ParametersWindow::combo1_Change() {
  combo1_Click();
  const int index = combo1->currentIndex();
  if (index == 0 || index == 2) state_.Black_White = true;
  if (index == 1 || (index >= 3 && index <= 7)) state_.Black_White = false;
}

void ParametersWindow::Check2_Click() {
  state_.Color_By_Shot = Check2->isChecked();
}

}  // namespace sheetout
