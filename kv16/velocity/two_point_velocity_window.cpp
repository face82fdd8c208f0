#include "kv16/velocity/two_point_velocity_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kv16/velocity/velocity_records.h"
#include "kv16/velocity/window_texts.h"

namespace kv16 {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using window_texts::number_of;
using window_texts::refuse;
using window_texts::signed_text;

SpeedF3Window::SpeedF3Window(VelocityWindowHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("SpeedF3");
  setWindowTitle("Velocity 2");
  auto* grid = new QGridLayout(this);
  const auto label = [&](const char* name, const char* caption, int row) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    grid->addWidget(l, row, 0);
  };
  label("Label2", "Shot", 0);
  Combo2_ = new QComboBox(this);
  Combo2_->setObjectName("Combo2");
  Combo2_->setEditable(true);
  grid->addWidget(Combo2_, 0, 1);
  label("Label1", "Velocity", 1);
  Text2_ = new QLineEdit("Text2", this);
  Text2_->setObjectName("Text2");
  Text2_->setToolTip("Computed velocity ");
  grid->addWidget(Text2_, 1, 1);
  label("Label3", "Layer number", 2);
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  grid->addWidget(Combo1_, 2, 1);
  label("Label4", "Intercept time", 3);
  Text4_ = new QLineEdit(this);
  Text4_->setObjectName("Text4");
  Text4_->setToolTip("Intercept time (IT) computed ");
  grid->addWidget(Text4_, 3, 1);
  Command1_ = new QPushButton("&Save", this);
  Command1_->setObjectName("Command1");
  Command1_->setToolTip("Save IT in KV2 file");
  Command1_->setAutoDefault(false);
  Command1_->hide();
  grid->addWidget(Command1_, 4, 1);
  connect(Text2_, &QLineEdit::textChanged, Command1_, &QPushButton::show);
  connect(Text2_, &QLineEdit::editingFinished, Command1_, &QPushButton::show);
  connect(Command1_, &QPushButton::clicked, this, &SpeedF3Window::Command1_Click);
}

void SpeedF3Window::Form_Load() {
  window_texts::place_beside_main(*this, hooks_);
  display_state().Mode_Affichage = "Vitesse2";
  Text2_->clear();
  Text4_->clear();
  Combo2_->clear();
  for (int s = 1; s <= project_model().Nb_Shots; ++s) Combo2_->addItem(signed_text(s));
  Combo2_->setEditText("1");
  Combo1_->clear();
  for (int k = 1; k <= 5; ++k) Combo1_->addItem(QString::number(k));
  Combo1_->setCurrentIndex(0);
  call_hook(hooks_.show_travel_tab);
}

std::optional<int16_t> SpeedF3Window::chart_shot() const {
  if (!isVisible()) return std::nullopt;
  return korvane::to_int16(number_of(Combo2_->currentText()));
}

void SpeedF3Window::show_preview(const std::optional<QString>& velocity,
                                 const std::optional<QString>& intercept) {
  if (velocity) Text2_->setText(*velocity);
  if (intercept) Text4_->setText(*intercept);
}

bool SpeedF3Window::write_field(std::string_view control, const QString& text) {
  if (control == "Text2") {
    Text2_->setText(text);
  } else if (control == "Text4") {
    Text4_->setText(text);
  } else {
    return false;
  }
  return true;
}

void SpeedF3Window::Command1_Click() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  const int layer = Combo1_->currentIndex() + 1;
  const double shot = korvane::nearest(number_of(Combo2_->currentText()));
  display.Current_Shot = korvane::to_int16_or(shot, 0);
  const double velocity = korvane::nearest(number_of(Text2_->text()));
  const double intercept = number_of(Text4_->text());
  if (layer < 1 || layer > 5) {
    refuse("Layer number missing...");
    return;
  }
  if (shot < 1 || shot > model.Nb_Shots) {
    refuse("Wrong Shot number ...");
    return;
  }
  if (velocity < 250) refuse("Velocity under 250 m/s are unusual !!!");
  if (intercept == 0 && layer > 1 && display.Mode_Affichage != "GRM") {
    refuse("Intercept time missing...");
    return;
  }
  // Both ends of the line in length units and ms, as the chart kept them.
  const auto shot_index = static_cast<std::size_t>(display.Current_Shot);
  const double shot_position =
      shot_index < model.Shot_Position.size() ? value_of(model.Shot_Position[shot_index]) : 0.0;
  display.Slope_Code = Two_Point_Side(display.Line_X1, display.Line_Y1,
                                      display.Line_End_Distance, display.Line_End_Time,
                                      shot_position, value_of(model.Line_Length),
                                      display.Slope_Code);
  const LayerRecord record{.shot = display.Current_Shot,
                           .layer = layer,
                           .velocity = velocity,
                           .intercept = intercept,
                           .side = display.Slope_Code};
  if (const std::optional<std::string> why = Check_Layer_Record(model, record)) {
    refuse(*why);
    return;
  }
  const QString crlf = "\r\n";
  const QString message = "Data for Shot number " + signed_text(display.Current_Shot) + crlf +
                          "Intercept time" + QString(11, ' ') + signed_text(intercept) + crlf +
                          "Layer number" + QString(13, ' ') + signed_text(layer) + crlf +
                          "Apparent velocity" + QString(12, ' ') + signed_text(velocity) + crlf;
  if (korvane::message_box(message, Buttons::kYesNo, Icon::kQuestion,
                           window_texts::app_title()) != Answer::kYes) {
    return;
  }
  if (!Store_Layer_Record(model, record)) return;
  call_hook(hooks_.write_project);
  // The write left "DROMO": the window goes on taking lines.
  display.Mode_Affichage = "Vitesse2";
}

void SpeedF3Window::closeEvent(QCloseEvent* event) {
  display_state().Mode_Affichage.clear();
  QDialog::closeEvent(event);
  call_hook(hooks_.back_to_dromo);
}

}  // namespace kv16
