#include "kv16/velocity/layer_record_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

#include "kv16/velocity/apparent_velocity_window.h"
#include "kv16/velocity/velocity_records.h"
#include "kv16/velocity/window_texts.h"

namespace kv16 {

using window_texts::number_of;
using window_texts::plain;
using window_texts::qs;
using window_texts::refuse;
using window_texts::signed_text;

ConfirmWindow::ConfirmWindow(SpeedFWindow& speed, VelocityWindowHooks hooks, QWidget* parent)
    : QDialog(parent), speed_(speed), hooks_(std::move(hooks)) {
  setObjectName("confirm");
  setWindowTitle("Record data");
  auto* grid = new QGridLayout(this);
  const auto row = [&](int number, const char* caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString("Label%1").arg(number));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString("Text%1").arg(number));
    grid->addWidget(label, number - 1, 0);
    grid->addWidget(edit, number - 1, 1);
    return std::pair{label, edit};
  };
  Text1_ = row(1, "Shot number").second;
  Text2_ = row(2, "Layer number").second;
  const auto intercept = row(3, "Intercept time (ms)");
  Label3_ = intercept.first;
  Text3_ = intercept.second;
  Text4_ = row(4, "Velocity").second;
  Label5_ = new QLabel("File", this);
  Label5_->setObjectName("Label5");
  grid->addWidget(Label5_, 4, 0, 1, 2);
  auto* ok = new QPushButton("OK Save", this);
  ok->setObjectName("Command1");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Command2");
  cancel->setAutoDefault(false);
  grid->addWidget(ok, 5, 0);
  grid->addWidget(cancel, 5, 1);
  connect(ok, &QPushButton::clicked, this, &ConfirmWindow::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &ConfirmWindow::Command2_Click);
}

void ConfirmWindow::Form_Load() {
  const double layer_value = number_of(speed_.layer_box()->currentText());
  Text3_->setVisible(layer_value > 1);
  Label3_->setVisible(layer_value > 1);
  Text2_->setText(plain(layer_value));
  const double layer = korvane::nearest(layer_value);
  Text3_->setText(plain(number_of(speed_.intercept_box()->text())));
  Text4_->setText(plain(korvane::whole_part(number_of(speed_.velocity_box()->text()))));
  Text1_->setText(plain(number_of(speed_.shot_box()->currentText())));
  Label5_->setText(qs(project_model().Project_File));
  if (layer == 1) Text3_->setText("0");
  if (layer > 5) refuse("Maximum 5 Layers..");
}

void ConfirmWindow::Command1_Click() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  double layer = korvane::nearest(number_of(Text2_->text()));
  while (layer < 1) {
    const std::optional<QString> answer = korvane::input_box(
        " Layer number (up to 5) is missing, correct please", window_texts::app_title(), "2");
    // Cancel: nothing is stored.
    if (!answer) return;
    Text2_->setText(plain(number_of(*answer)));
    layer = korvane::nearest(number_of(Text2_->text()));
  }
  const double intercept = number_of(Text3_->text());
  const double shot = korvane::nearest(number_of(Text1_->text()));
  const double velocity = number_of(Text4_->text());
  const int16_t ng = model.Nb_Geophones;
  for (QComboBox* box : {speed_.first_receiver(), speed_.last_receiver()}) {
    if (number_of(box->currentText()) > ng) {
      const QSignalBlocker quiet(box);
      box->setEditText(signed_text(ng));
    }
  }
  const auto receiver = [](QComboBox* box) {
    return korvane::to_int16_or(number_of(box->currentText()), 0);
  };
  const int16_t shot16 = korvane::to_int16_or(shot, 0);
  const int16_t side = Record_Side(model, shot16, receiver(speed_.first_receiver()),
                                   receiver(speed_.last_receiver()), display.Slope_Code);
  const LayerRecord record{.shot = shot16,
                           .layer = static_cast<int>(std::min(layer, 99.0)),
                           .velocity = velocity,
                           .intercept = intercept,
                           .side = side};
  if (const std::optional<std::string> why = Check_Layer_Record(model, record)) {
    refuse(*why);
    return;
  }
  InterpretationState& interpretation = interpretation_state();
  interpretation.Intercept_Time = intercept;
  interpretation.Velocity_Result = velocity;
  display.Current_Shot = shot16;
  display.Slope_Code = side;
  Store_Layer_Record(model, record);
  call_hook(hooks_.write_project);
  speed_.layer_box()->setCurrentIndex(0);
  speed_.Combo1_Click();
  accept();
}

void ConfirmWindow::Command2_Click() {
  reject();
}

}  // namespace kv16
