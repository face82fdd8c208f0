#include "kv16/velocity/true_velocity_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/curve_colours.h"
#include "kv16/velocity/colour_hold.h"
#include "kv16/velocity/true_velocity.h"
#include "kv16/velocity/velocity_records.h"
#include "kv16/velocity/window_texts.h"

namespace kv16 {

using korvane::Buttons;
using korvane::Icon;
using window_texts::app_title;
using window_texts::number_of;
using window_texts::plain;
using window_texts::qs;
using window_texts::refuse;
using window_texts::signed_text;

namespace {

constexpr ChartColour kFittedLine = 12;

void exclaim(const char* text) {
  korvane::message_box(text, Buttons::kOk, Icon::kExclamation, app_title());
}

// An input box's answer as a whole number, 0 when cancelled.
double asked(const char* prompt, const QString& proposed) {
  const std::optional<QString> answer = korvane::input_box(prompt, app_title(), proposed);
  return answer ? korvane::nearest(number_of(*answer)) : 0;
}

}  // namespace

SpeedF2Window::SpeedF2Window(VelocityWindowHooks hooks, QWidget* parent)
    : ReceiverRangeWindow(std::move(hooks), 5, ClickSignals::kSent, parent) {
  setObjectName("SpeedF2");
  setWindowTitle("True Velocity Calculation");
  auto* grid = new QGridLayout(this);
  const auto labelled_combo = [&](const char* name, const char* caption, int row, int column) {
    grid->addWidget(new QLabel(caption, this), row, column);
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(true);
    grid->addWidget(box, row + 1, column);
    return box;
  };
  Combo1_ = labelled_combo("Combo1", "First Shot", 0, 0);
  Combo2_ = labelled_combo("Combo2", "Last Shot", 0, 1);
  Combo3_ = labelled_combo("Combo3", "1st  Receiver", 0, 2);
  Combo4_ = labelled_combo("Combo4", "Last Receiver", 0, 3);
  Check1_ = new QCheckBox("Receivers to eliminate", this);
  Check1_->setObjectName("Check1");
  grid->addWidget(Check1_, 2, 0, 1, 2);
  const char* names[] = {"Text6", "Text10", "Text11", "Text12", "Text13"};
  for (std::size_t k = 0; k < 5; ++k) {
    Eliminated_[k] = new QLineEdit(this);
    Eliminated_[k]->setObjectName(names[k]);
    grid->addWidget(Eliminated_[k], 3, static_cast<int>(k));
  }
  Command2_ = new QPushButton("&Compute", this);
  Command2_->setObjectName("Command2");
  Command2_->setToolTip("Compute the true velocity between selected receivers ");
  Command2_->setAutoDefault(false);
  grid->addWidget(Command2_, 4, 0);
  Text5_ = new QLineEdit(this);
  Text5_->setObjectName("Text5");
  Text5_->setReadOnly(true);
  Text5_->setFrame(false);
  grid->addWidget(Text5_, 4, 1);
  grid->addWidget(new QLabel("Velocity", this), 5, 0);
  Text1_ = new QLineEdit("0", this);
  Text1_->setObjectName("Text1");
  grid->addWidget(Text1_, 5, 1);
  grid->addWidget(new QLabel("Correlation factor", this), 5, 2);
  Picture2_ = new QLabel(this);
  Picture2_->setObjectName("Picture2");
  Picture2_->setToolTip("Correlation factor, must be .96 or higher...");
  Picture2_->setFrameShape(QFrame::Box);
  grid->addWidget(Picture2_, 5, 3);
  Combo5_ = labelled_combo("Combo5", "Layer Number", 6, 0);
  grid->addWidget(new QLabel("Save from Shot", this), 6, 1);
  Text7_ = new QLineEdit(this);
  Text7_->setObjectName("Text7");
  Text7_->setToolTip("Type here the first shot with the computed velocity");
  grid->addWidget(Text7_, 7, 1);
  grid->addWidget(new QLabel("to Shot", this), 6, 2);
  Text8_ = new QLineEdit(this);
  Text8_->setObjectName("Text8");
  Text8_->setToolTip("Type here the last shot with the computed velocity");
  grid->addWidget(Text8_, 7, 2);
  Command3_ = new QPushButton("&Save", this);
  Command3_->setObjectName("Command3");
  Command3_->setToolTip("Save thhe velocity in KV2 file");
  Command3_->setAutoDefault(false);
  grid->addWidget(Command3_, 7, 3);

  connect(Check1_, &QCheckBox::clicked, this, [this] { show_eliminated(); });
  connect(Combo1_, &QComboBox::editTextChanged, this, [this] { Command3_->setEnabled(true); });
  connect(Combo1_, &QComboBox::activated, this, [this] { Command3_->setEnabled(true); });
  connect(Combo3_, &QComboBox::activated, this,
          [] { interpretation_state().Pick_Target = "CD1A"; });
  connect(Combo4_, &QComboBox::activated, this,
          [] { interpretation_state().Pick_Target = "CD2A"; });
  Combo3_->installEventFilter(this);
  Combo4_->installEventFilter(this);
  connect(Command2_, &QPushButton::clicked, this, &SpeedF2Window::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &SpeedF2Window::Command3_Click);
}

void SpeedF2Window::Form_Load() {
  window_texts::place_beside_main(*this, hooks_);
  Settings& options = settings();
  if (Hold_Colour_By_Velocity(options)) call_hook(hooks_.set_colour_marks, true);
  for (QLineEdit* edit : Eliminated_) edit->hide();
  const ProjectModel& model = project_model();
  const auto fill = [](QComboBox* box, int count, const QString& text) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (int k = 1; k <= count; ++k) box->addItem(signed_text(k));
    box->setEditText(text);
  };
  fill(Combo5_, 5, "3");
  fill(Combo1_, model.Nb_Shots, "1");
  fill(Combo2_, model.Nb_Shots, signed_text(model.Nb_Shots));
  fill(Combo3_, model.Nb_Geophones, "1");
  fill(Combo4_, model.Nb_Geophones, signed_text(model.Nb_Geophones));
  const ShotRange inside = Shots_Inside_Line(model);
  Text7_->setText(signed_text(inside.first));
  Text8_->setText(signed_text(inside.last));
  Command3_->setEnabled(false);
  Text5_->setText(options.Length_Unit == "meters" ? "Velocity m/s" : "Velocity f/s");
  call_hook(hooks_.show_travel_tab);
}

void SpeedF2Window::Command2_Click() {
  Command3_->setEnabled(true);
  const ProjectModel& model = project_model();
  DisplayState& display = display_state();
  InterpretationState& in = interpretation_state();
  in.True_First_Shot = korvane::to_int16_or(number_of(Combo1_->currentText()), 0);
  in.True_Last_Shot = korvane::to_int16_or(number_of(Combo2_->currentText()), 0);
  in.True_First_Receiver = number_of(Combo3_->currentText());
  in.True_Last_Receiver = number_of(Combo4_->currentText());
  const int ng = model.Nb_Geophones;
  if (in.True_First_Receiver > ng || in.True_First_Receiver < 1) {
    refuse("Wrong 1st receiver number");
    return;
  }
  if (in.True_Last_Receiver > ng || in.True_Last_Receiver < 1) {
    refuse("Wrong 2nd receiver number");
    return;
  }
  if (in.True_First_Shot > model.Nb_Shots || in.True_Last_Shot > model.Nb_Shots ||
      in.True_First_Shot == in.True_Last_Shot) {
    exclaim("Impossible, wrong Shot number...");
    return;
  }
  // A negative shot is no shot of the project either.
  if (in.True_First_Shot < 0 || in.True_Last_Shot < 0) {
    exclaim("Impossible, wrong Shot number...");
    return;
  }
  if (in.True_First_Shot == 0 || in.True_Last_Shot == 0) {
    exclaim("Value missing...");
    return;
  }
  if (in.True_First_Receiver == in.True_Last_Receiver) {
    korvane::message_box("Same receiver or Shot, impossible...");
    return;
  }
  in.Eliminated_Receivers = {};
  if (Check1_->isChecked()) {
    for (std::size_t k = 0; k < 5; ++k) {
      in.Eliminated_Receivers[k] = number_of(Eliminated_[k]->text());
    }
  }

  display.Dromo_State = 0;
  call_hook(hooks_.draw_scales);
  in.Print_Mode = 0;
  TrueVelocityInput input{.s1 = in.True_First_Shot,
                          .s2 = in.True_Last_Shot,
                          .r1 = in.True_First_Receiver,
                          .r2 = in.True_Last_Receiver,
                          .time_factor = display.Time_Factor,
                          .zoom_distance = display.Zoom_Distance,
                          .marks = Mark_Target_Of(in.Print_Mode)};
  for (const double r : in.Eliminated_Receivers) {
    input.left_out.push_back(static_cast<int>(korvane::nearest(r)));
  }
  const TrueVelocityResult fit = True_Velocity_Regression(model, input);
  in.True_First_Shot = fit.s1;
  in.True_Last_Shot = fit.s2;
  in.True_First_Receiver = fit.r1;
  in.True_Last_Receiver = fit.r2;
  if (fit.message) {
    korvane::message_box(qs(fit.message->text), Buttons::kOk,
                         fit.message->icon == MessageIcon::kError ? Icon::kCritical : Icon::kNone,
                         fit.message->titled ? app_title() : QString());
  }
  // A velocity the layer arrays cannot hold is refused here, and no value
  // leaves the boxes empty: Save needs a velocity computed now.
  std::optional<double> velocity = fit.velocity;
  if (velocity && !(*velocity >= 1 && *velocity <= 32767)) {
    refuse("Velocity out of range (1 to 32767)...");
    velocity.reset();
  }
  if (velocity) {
    in.Velocity_Result = *velocity;
    if (fit.correlation) in.Correlation = *fit.correlation;
  }
  ChartOps ops = fit.marks;
  const std::optional<double> x1 =
      Receiver_Position(model, static_cast<int>(korvane::whole_part(fit.r1)));
  const std::optional<double> x2 =
      Receiver_Position(model, static_cast<int>(korvane::whole_part(fit.r2)));
  if (fit.y1 && fit.y2 && x1 && x2) {
    ops.push_back({.kind = ChartOpKind::kLine,
                   .x1 = *x1,
                   .y1 = *fit.y1,
                   .x2 = *x2,
                   .y2 = *fit.y2,
                   .colour = kFittedLine});
  }
  call_hook(hooks_.draw_on_chart, ops);
  call_hook(hooks_.draw_shot_curve, in.True_First_Shot, kCurveRed);
  call_hook(hooks_.draw_shot_curve, in.True_Last_Shot, kCurveRed);
  Text1_->setText(velocity ? plain(in.Velocity_Result) : QString());
  Picture2_->setText(velocity && fit.correlation ? signed_text(in.Correlation) : QString());
  Command3_->setEnabled(velocity.has_value());
}

void SpeedF2Window::Command3_Click() {
  ProjectModel& model = project_model();
  InterpretationState& in = interpretation_state();
  in.True_Layer = korvane::to_int16_or(korvane::nearest(number_of(Combo5_->currentText())), 0);
  if (in.True_Layer < 1) {
    in.True_Layer = korvane::to_int16_or(asked("Value missing, please enter Layer number", "2"), 0);
  }
  const double velocity = number_of(Text1_->text());
  if (velocity == 0) {
    refuse("You must 1st calcul true Velocity");
    return;
  }
  in.Velocity_Result = velocity;
  double first = korvane::nearest(number_of(Text7_->text()));
  if (first == 0) first = asked("Value missing: Enter 1st Shot number", "1");
  double last = korvane::nearest(number_of(Text8_->text()));
  if (last == 0) {
    last = asked("Value missing: Enter Last Shot number", plain(model.Nb_Shots));
  }
  if (first > model.Nb_Shots || last > model.Nb_Shots || first < 1 || last < 1) {
    refuse("Impossible, wrong Shot number...");
    return;
  }
  if (last < first) std::swap(first, last);
  // Every shot of the range checked before any is stored.
  const double whole = korvane::whole_part(velocity);
  for (int s = static_cast<int>(first); s <= static_cast<int>(last); ++s) {
    const LayerRecord record{.shot = s,
                             .layer = in.True_Layer,
                             .velocity = whole,
                             .intercept = std::nullopt,
                             .side = kBothSides};
    if (const std::optional<std::string> why = Check_Layer_Record(model, record)) {
      refuse(*why);
      return;
    }
  }
  for (int s = static_cast<int>(first); s <= static_cast<int>(last); ++s) {
    // Velocities only: the intercepts of the range stay as they are.
    Store_Layer_Record(model, {.shot = s,
                               .layer = in.True_Layer,
                               .velocity = whole,
                               .intercept = std::nullopt,
                               .side = kBothSides});
  }
  call_hook(hooks_.write_project);
  Combo1_->setCurrentIndex(0);
  Command3_->setEnabled(false);
}

bool SpeedF2Window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
    if (watched == Combo3_) interpretation_state().Pick_Target = "CD1A";
    if (watched == Combo4_) interpretation_state().Pick_Target = "CD2A";
  }
  return QDialog::eventFilter(watched, event);
}

void SpeedF2Window::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  Release_Colour_By_Velocity(settings());
  call_hook(hooks_.back_to_dromo);
}

}  // namespace kv16
