#include "kv16/depth/phantoming_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/velocity/colour_hold.h"
#include "platform/box_text.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

constexpr uint32_t kFixedCurveColour = 0x0000FF;   // red
constexpr uint32_t kMovingCurveColour = 0x00FFFF;  // yellow

QComboBox* combo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  return box;
}

}  // namespace

FantomWindow::FantomWindow(FantomHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), hooks_(std::move(hooks)) {
  setObjectName("FantomF");
  setWindowTitle("Shot Translation");
  auto* layout = new QHBoxLayout(this);
  auto* fields = new QGridLayout;
  Combo2_ = combo(this, "Combo2");
  Combo3_ = combo(this, "Combo3");
  Combo1_ = combo(this, "Combo1");
  Text3_ = new QLineEdit(this);
  Text3_->setObjectName("Text3");
  Text3_->setToolTip("Click on the Intercept time on the travel time to record the IT");
  const std::pair<const char*, const char*> labels[] = {{"Label1", "Fixed Shot"},
                                                        {"Label2", "Moving Shot"},
                                                        {"Label6", "Intercept time (ms)"},
                                                        {"Label7", "Number Intercept"}};
  QWidget* boxes[] = {Combo2_, Combo3_, Text3_, Combo1_};
  for (int i = 0; i < 4; ++i) {
    auto* caption = new QLabel(labels[i].second, this);
    caption->setObjectName(labels[i].first);
    fields->addWidget(caption, i, 0);
    fields->addWidget(boxes[i], i, 1);
  }
  auto* frame = new QGroupBox("Slope", this);
  frame->setObjectName("Frame1");
  frame->setToolTip("Slope 1 = time increase from left to right");
  auto* slopes = new QHBoxLayout(frame);
  Option1_ = new QRadioButton("1", frame);
  Option1_->setObjectName("Option1");
  Option1_->setToolTip("Click here if the time increase from left to right");
  Option2_ = new QRadioButton(frame);
  Option2_->setObjectName("Option2");
  Option2_->setToolTip("Click here if the time increase from  right to left  ");
  for (QRadioButton* button : {Option1_, Option2_}) {
    // Save clears both, which an exclusive pair cannot show.
    button->setAutoExclusive(false);
    slopes->addWidget(button);
  }
  fields->addWidget(frame, 4, 0, 1, 2);
  Command2_ = new QPushButton("&Save", this);
  Command2_->setObjectName("Command2");
  Command2_->setToolTip("The IT will be recorded in the KV2 file");
  Command6_ = new QPushButton("&CLS", this);
  Command6_->setObjectName("Command6");
  Command6_->setToolTip("The screen will be erased");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2_);
  buttons->addWidget(Command6_);
  fields->addLayout(buttons, 5, 0, 1, 2);
  layout->addLayout(fields);
  VScroll1_ = new QScrollBar(Qt::Vertical, this);
  VScroll1_->setObjectName("VScroll1");
  VScroll1_->setToolTip("Use the scroll bar to move up or down the travel time");
  VScroll1_->setRange(kPhantomScrollMin, kPhantomScrollMax);
  VScroll1_->setSingleStep(kPhantomScrollSmall);
  VScroll1_->setPageStep(kPhantomScrollLarge);
  VScroll1_->setValue(0);
  layout->addWidget(VScroll1_);

  const auto choose = [this](int16_t code) {
    display_state().Slope_Code = code;
    Option1_->setChecked(code == kSlopeLeft);
    Option2_->setChecked(code == kSlopeRight);
  };
  connect(Option1_, &QRadioButton::clicked, this, [choose] { choose(kSlopeLeft); });
  connect(Option2_, &QRadioButton::clicked, this, [choose] { choose(kSlopeRight); });
  connect(VScroll1_, &QScrollBar::valueChanged, this, &FantomWindow::VScroll1_Change);
  connect(Command2_, &QPushButton::clicked, this, &FantomWindow::Command2_Click);
  connect(Command6_, &QPushButton::clicked, this, &FantomWindow::Command6_Click);
}

void FantomWindow::Form_Load(const QRect& main) {
  korvane::Set_Topmost(this);
  if (hooks_.multi_screen && hooks_.multi_screen()) {
    korvane::place_window_at(this,
                             korvane::Main_Window_Middle(main, korvane::opening_frame_size(*this)));
  }
  if (Hold_Colour_By_Velocity(settings()) && hooks_.chart.check_one_colour)
    hooks_.chart.check_one_colour();
  const ProjectModel& model = project_model();
  for (QComboBox* box : {Combo2_, Combo3_, Combo1_}) box->clear();
  for (int s = 1; s <= model.Nb_Shots; ++s) Combo2_->addItem(qs(korvane::number_text(s)));
  for (int s = 1; s <= model.Nb_Shots; ++s) Combo3_->addItem(qs(korvane::number_text(s)));
  Combo1_->addItems({"1", "2", "3", "4"});
  Combo2_->setEditText("2");
  Combo3_->setEditText("1");
  Combo1_->setEditText("2");
  DisplayState& display = display_state();
  Text3_->setText(qs(korvane::number_text(display.Cursor_Time)));
  Option2_->setText(qs(korvane::number_text(model.Nb_Geophones)));
  Option1_->setChecked(false);
  Option2_->setChecked(false);
  display.Slope_Code = 0;
}

bool FantomWindow::write_field(std::string_view control, const QString& text) {
  if (control != "Text3" || !isVisible()) return false;
  Text3_->setText(text);
  show();
  raise();
  return true;
}

void FantomWindow::VScroll1_Change() {
  DisplayState& display = display_state();
  display.Mode_Affichage = "Fantom";
  const ProjectModel& model = project_model();
  const PhantomPair pair = Correct_Phantom_Pair(
      Combo2_->currentText().toStdString(), Combo3_->currentText().toStdString(), model.Nb_Shots);
  // One box per move, however many of the pair's shots were corrected.
  if (pair.corrections > 0) korvane::message_box(qs(kWrongShotMessage));
  Combo2_->setEditText(qs(korvane::number_text(pair.fixed)));
  Combo3_->setEditText(qs(korvane::number_text(pair.moving)));
  // No shot to draw (no project open): the one box said it.
  const auto drawable = [&](int shot) { return shot >= 1 && shot <= model.Nb_Shots; };
  if (!drawable(pair.fixed) || !drawable(pair.moving)) return;
  const PhantomMove move = Plan_Phantom_Move(state_, pair, VScroll1_->value());
  if (move.pair_changed) {
    // The new pair starts at no shift; the bar follows without a new move.
    const QSignalBlocker quiet(VScroll1_);
    VScroll1_->setValue(0);
  }
  if (hooks_.chart.dromo != nullptr) {
    korvane::Canvas& dromo = *hooks_.chart.dromo;
    const double line_length = model.Line_Length.value_or(0);
    double time_factor = display.Time_Factor;
    uint32_t colour = kFixedCurveColour;
    Draw_Shot_Curve(dromo, model, display, settings(), pair.fixed, colour, 0, time_factor,
                    line_length);
    dromo.set_draw_mode(korvane::DrawMode::kXorPen);
    if (move.erase_at) {
      colour = kMovingCurveColour;
      Draw_Shot_Curve(dromo, model, display, settings(), pair.moving, colour, *move.erase_at,
                      time_factor, line_length);
    }
    colour = kMovingCurveColour;
    Draw_Shot_Curve(dromo, model, display, settings(), pair.moving, colour, move.draw_at,
                    time_factor, line_length);
    dromo.set_draw_mode(korvane::DrawMode::kCopyPen);
    display.Time_Factor = time_factor;
  }
  if (hooks_.chart.chart_changed) hooks_.chart.chart_changed();
  if (const std::optional<int16_t> slope = Phantom_Slope(model, pair.fixed, pair.moving)) {
    (*slope == kSlopeRight ? Option2_ : Option1_)->click();
  }
}

void FantomWindow::Command2_Click() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  const PhantomSave save{
      .intercept_time = korvane::box_value(Text3_),
      .shot = korvane::nearest(korvane::leading_number(Combo2_->currentText().toStdString())),
      .intercept_number = korvane::leading_number(Combo1_->currentText().toStdString()),
      .slope_code = display.Slope_Code};
  if (const std::optional<std::string> refusal = Phantom_Save_Refusal(save, model.Nb_Shots)) {
    korvane::message_box(qs(*refusal), Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  if (korvane::message_box(qs(Phantom_Confirmation(save)), Buttons::kYesNo, Icon::kQuestion,
                           app_title()) != Answer::kYes) {
    return;
  }
  display.Current_Shot = static_cast<int16_t>(save.shot);
  interpretation_state().Intercept_Time = save.intercept_time;
  Store_Phantom_Intercept(model, save);
  if (hooks_.write_project) hooks_.write_project();
  display.Slope_Code = 0;
  Option1_->setChecked(false);
  Option2_->setChecked(false);
}

void FantomWindow::Command6_Click() {
  const korvane::WaitCursor hourglass;
  if (hooks_.chart.dromo != nullptr) hooks_.chart.dromo->cls();
  if (hooks_.chart.draw_scales) hooks_.chart.draw_scales();
  if (hooks_.chart.chart_changed) hooks_.chart.chart_changed();
}

void FantomWindow::closeEvent(QCloseEvent* event) {
  DisplayState& display = display_state();
  display.Mode_Affichage = "DROMO";
  display.Mouse_Down_X = 0;
  Release_Colour_By_Velocity(settings());
  korvane::Clear_Topmost(this);
  QWidget::closeEvent(event);
}

}  // namespace kv16
