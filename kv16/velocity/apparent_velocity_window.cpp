#include "kv16/velocity/apparent_velocity_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>
#include <vector>

#include "kv16/velocity/layer_record_window.h"
#include "kv16/velocity/segment_fit.h"
#include "kv16/velocity/velocity_records.h"
#include "kv16/velocity/window_texts.h"

namespace kv16 {

using window_texts::number_of;
using window_texts::qs;
using window_texts::refuse;
using window_texts::signed_text;

namespace {

constexpr ChartColour kCurveRed = 0x0000FF;

QComboBox* combo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  return box;
}

void set_caption(QPushButton* button, const char* caption, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
  button->setText(caption);
}

}  // namespace

SpeedFWindow::SpeedFWindow(VelocityWindowHooks hooks, QWidget* parent)
    : ReceiverRangeWindow(std::move(hooks), 4, ClickSignals::kBlocked, parent) {
  setObjectName("SpeedF");
  setWindowTitle("Velocity calculation");
  setMouseTracking(true);
  auto* grid = new QGridLayout(this);
  const auto label = [&](const char* name, const char* caption, int row, int column) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    grid->addWidget(l, row, column);
    return l;
  };
  label("Label1", "Shot", 0, 0);
  Combo2_ = combo(this, "Combo2");
  grid->addWidget(Combo2_, 0, 1);
  label("Layer", "Layer", 0, 2);
  Combo1_ = combo(this, "Combo1");
  grid->addWidget(Combo1_, 0, 3);
  label("Label6", "from Receiver", 1, 0);
  Combo3_ = combo(this, "Combo3");
  grid->addWidget(Combo3_, 1, 1);
  label("Label5", "to", 1, 2);
  Combo4_ = combo(this, "Combo4");
  grid->addWidget(Combo4_, 1, 3);

  Check1_ = new QCheckBox("Geophone to eliminate", this);
  Check1_->setObjectName("Check1");
  Check1_->setToolTip("Click here and type receiver to eliminate for computation");
  grid->addWidget(Check1_, 2, 0, 1, 2);
  for (int k = 0; k < 4; ++k) {
    auto* edit = new QLineEdit(" ", this);
    edit->setObjectName(QString("Text%1").arg(8 + k));
    QFont font = edit->font();
    font.setFamily("Arial");
    edit->setFont(font);
    edit->hide();
    grid->addWidget(edit, 3, k);
    Eliminated_[static_cast<std::size_t>(k)] = edit;
  }
  Check2_ = new QCheckBox("Layer 1, start at shot point", this);
  Check2_->setObjectName("Check2");
  Check2_->setToolTip("If you here, the line will start at shot point");
  grid->addWidget(Check2_, 4, 0, 1, 2);
  Check3_ = new QCheckBox("Display all shots", this);
  Check3_->setObjectName("Check3");
  grid->addWidget(Check3_, 4, 2, 1, 2);

  label("Label3", "Velocity", 5, 0);
  Text4_ = new QLineEdit(this);
  Text4_->setObjectName("Text4");
  Text4_->setToolTip("Velocity in m/s or Ft/s");
  grid->addWidget(Text4_, 5, 1);
  label("Label4", "Intercept Time", 5, 2);
  Text5_ = new QLineEdit(this);
  Text5_->setObjectName("Text5");
  Text5_->setToolTip("IT in ms");
  grid->addWidget(Text5_, 5, 3);
  label("Label2", "Correl.", 6, 0);
  Text6_ = new QLineEdit(this);
  Text6_->setObjectName("Text6");
  Text6_->setToolTip("Correlation factor, >0.95 is good");
  grid->addWidget(Text6_, 6, 1);
  label("Label7", "Slope from", 6, 2);
  Picture2_ = new QLabel(this);
  Picture2_->setObjectName("Picture2");
  Picture2_->setToolTip("1 = time increase from left to right");
  Picture2_->setFrameShape(QFrame::Box);
  grid->addWidget(Picture2_, 6, 3);

  const auto button = [&](const char* name, const char* caption, const char* tip, int column) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    if (tip[0] != '\0') b->setToolTip(tip);
    b->setAutoDefault(false);
    grid->addWidget(b, 7, column);
    return b;
  };
  Command5_ = button("Command5", "&Compute",
                     "Compute velocity between select receivers using linear regression", 0);
  Command1_ = button("Command1", "&Save ", "Save velocity, layer and IT in KV2 file", 1);
  Command2_ = button("Command2", "Refresh", "", 2);
  Command3_ = button("Command3", "&Quit", "", 3);
  for (QPushButton* hover : {Command5_, Command1_, Command2_}) hover->installEventFilter(this);

  connect(Command5_, &QPushButton::clicked, this, &SpeedFWindow::Command5_Click);
  connect(Command1_, &QPushButton::clicked, this, &SpeedFWindow::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &SpeedFWindow::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &SpeedFWindow::Command3_Click);
  connect(Combo2_, &QComboBox::activated, this, &SpeedFWindow::Combo2_Click);
  connect(Combo1_, &QComboBox::activated, this, &SpeedFWindow::Combo1_Click);
  connect(Combo1_, &QComboBox::editTextChanged, this, [this] { Command1_->setEnabled(true); });
  connect(Check1_, &QCheckBox::clicked, this, &SpeedFWindow::Check1_Click);
  connect(Check2_, &QCheckBox::clicked, this, &SpeedFWindow::Check2_Click);
  // The box touched last takes the next click on the chart.
  const auto from_active = [](int16_t value) {
    return [value] { interpretation_state().Speed_From_Active = value; };
  };
  connect(Combo3_, &QComboBox::editTextChanged, this, from_active(1));
  connect(Combo4_, &QComboBox::editTextChanged, this, from_active(0));
  connect(Combo4_, &QComboBox::activated, this, from_active(0));
  Combo3_->installEventFilter(this);
  Combo4_->installEventFilter(this);
}

void SpeedFWindow::Form_Load() {
  display_state().Mode_Affichage = "Vitesse";
  window_texts::place_beside_main(*this, hooks_);
  const ProjectModel& model = project_model();
  Combo2_->clear();
  for (int s = 1; s <= model.Nb_Shots; ++s) Combo2_->addItem(signed_text(s));
  for (QComboBox* box : {Combo3_, Combo4_}) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (int r = 1; r <= model.Nb_Geophones; ++r) box->addItem(signed_text(r));
  }
  {
    const QSignalBlocker quiet3(Combo3_), quiet4(Combo4_);
    Combo3_->setEditText("1");
    Combo4_->setEditText(signed_text(model.Nb_Geophones));
  }
  Combo1_->clear();
  for (int k = 0; k <= 5; ++k) Combo1_->addItem(QString::number(k));
  Combo1_->setCurrentIndex(0);
  Combo1_Click();
  Text4_->setText("0");
  Text5_->setText("0");
  Text6_->setText("0");
  Picture2_->clear();
  Command1_->setEnabled(false);
  call_hook(hooks_.show_travel_tab);
}

void SpeedFWindow::Command5_Click() {
  const ProjectModel& model = project_model();
  DisplayState& display = display_state();
  InterpretationState& interpretation = interpretation_state();
  const int16_t ng = model.Nb_Geophones;
  const int16_t shot = korvane::to_int16_or(number_of(Combo2_->currentText()), 0);
  display.Current_Shot = shot;
  int16_t r1 = korvane::to_int16_or(number_of(Combo3_->currentText()), 0);
  int16_t r2 = korvane::to_int16_or(number_of(Combo4_->currentText()), 0);
  std::vector<int16_t> left_out;
  if (Check1_->isChecked()) {
    for (QLineEdit* edit : Eliminated_) {
      left_out.push_back(korvane::to_int16_or(number_of(edit->text()), 0));
    }
  }
  if (r1 > r2) std::swap(r1, r2);
  {
    const QSignalBlocker quiet3(Combo3_), quiet4(Combo4_);
    if (r1 < 1) {
      r1 = 1;
      Combo3_->setEditText("1");
    }
    if (r1 > ng) {
      r1 = ng;
      Combo3_->setEditText(signed_text(ng));
    }
    if (r2 > ng) {
      r2 = ng;
      Combo4_->setEditText(signed_text(ng));
    }
  }
  if (shot < 1 || shot > model.Nb_Shots || ng < 1) {
    refuse("Wrong Shot number");
    return;
  }
  const std::optional<bool> across = Segment_Across_Shot(model, shot, r1, r2);
  if (!across) {
    refuse("Impossible: Wrong receivers");
    return;
  }
  if (*across) Combo1_->setEditText("1");
  display.Slope_Code = Regression_Side(model, shot, r1);
  Picture2_->setText(display.Slope_Code == kSideA ? QString("1") : QString::number(ng));
  if (Check2_->isChecked() && *across) {
    refuse("Impossible, the shot must be before or after selected receivers...");
    return;
  }

  SegmentFitView view = Segment_Fit_View_Of(display, settings());
  const SegmentFitResult fit = Fit_Segment_Velocity(
      model, shot, r1, r2, Check2_->isChecked() ? "V1A" : "", view, left_out);
  display.Time_Factor = view.time_factor;
  display.Hold_Curve_Color = view.curve.hold_curve_color;
  display.Last_Labelled_Shot = view.curve.last_labelled_shot;
  if (fit.message) {
    korvane::message_box(qs(fit.message->text), korvane::Buttons::kOk,
                         fit.message->icon == MessageIcon::kError ? korvane::Icon::kCritical
                                                                  : korvane::Icon::kNone,
                         fit.message->titled ? window_texts::app_title() : QString());
    return;
  }
  interpretation.Intercept_Time = fit.intercept_time;
  if (fit.correlation) interpretation.Correlation = *fit.correlation;
  // A velocity that cannot be computed leaves an empty box, nothing to save.
  if (fit.velocity) {
    interpretation.Velocity_Result = *fit.velocity;
    Text4_->setText(signed_text(*fit.velocity));
  } else {
    Text4_->clear();
  }
  Text5_->setText(signed_text(fit.intercept_time));
  if (fit.correlation) Text6_->setText(signed_text(*fit.correlation).left(4));

  if (fit.scales_first) call_hook(hooks_.draw_scales);
  call_hook(hooks_.draw_on_chart, fit.ops);
  display.Mode_Affichage = "Vitesse";
  show();
  raise();
}

void SpeedFWindow::Command1_Click() {
  ConfirmWindow confirm(*this, hooks_, this);
  confirm.Form_Load();
  confirm.exec();
}

void SpeedFWindow::Command2_Click() {
  DisplayState& display = display_state();
  call_hook(hooks_.reload_if_no_picks);
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  call_hook(hooks_.show_travel_tab);
  call_hook(hooks_.draw_travel_times);
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
}

void SpeedFWindow::Command3_Click() {
  close();
  display_state().Mouse_Down_X = 0;
  display_state().Mode_Affichage = "DROMO";
}

void SpeedFWindow::Combo2_Click() {
  if (Check3_->isChecked()) return;
  call_hook(hooks_.draw_scales);
  const int16_t shot = korvane::to_int16_or(number_of(Combo2_->currentText()), 0);
  call_hook(hooks_.draw_shot_curve, shot, kCurveRed);
}

void SpeedFWindow::Combo1_Click() {
  Command1_->setEnabled(true);
  if (Combo1_->currentIndex() >= 2) Check2_->setChecked(false);
  Text5_->setVisible(number_of(Combo1_->currentText()) > 1);
}

void SpeedFWindow::Check1_Click() {
  show_eliminated();
}

void SpeedFWindow::Check2_Click() {
  if (!Check2_->isChecked()) return;
  Combo1_->setCurrentIndex(1);
  Combo1_Click();
}

bool SpeedFWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    if (watched == Command5_) set_caption(Command5_, "Compute", true);
    if (watched == Command2_) set_caption(Command2_, "Refresh", true);
    if (watched == Command1_) set_caption(Command1_, "Save", true);
  }
  const bool typed_or_left =
      event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut;
  if (watched == Combo3_ && typed_or_left) interpretation_state().Speed_From_Active = 1;
  if (watched == Combo4_ && event->type() == QEvent::FocusOut) {
    interpretation_state().Speed_From_Active = 0;
  }
  return QDialog::eventFilter(watched, event);
}

void SpeedFWindow::mouseMoveEvent(QMouseEvent* event) {
  plain_captions();
  QDialog::mouseMoveEvent(event);
}

void SpeedFWindow::plain_captions() {
  set_caption(Command5_, "Compute", false);
  set_caption(Command2_, "Refresh", false);
  set_caption(Command1_, "Save", false);
}

}  // namespace kv16
