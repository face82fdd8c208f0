#include "kv16/depth/delay_time_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "kv16/depth/delay_times.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/velocity/colour_hold.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

constexpr uint32_t kFixedColour = 0x0000FF;   // red
constexpr uint32_t kMovingColour = 0x00FFFF;  // yellow

const char* const kHelpLines[] = {
    "How to use ABC module ? ",
    "",
    "Delay correspond to the travel time from the surface to the bedrock below a receiver",
    "1.- You NEED at least 2 offset shots  ",
    "2.- Move down offset 1 just to fit as well as possible with the end shot 1 (far from the "
    "shot) ",
    "3.- Move last offset just to fit at best with the last end shot (far from the shot) ",
    "4.- Move down the total time line (reciprocal time)  ",
    "    to touch the end of end shots and translated shots (time must be equal)",
    "5.- Compute delays using only offset times or offset times and End shot for the far "
    "distances ",
};

int shot_number(const QLineEdit* box) {
  return korvane::to_int32_or(korvane::nearest(korvane::box_value(box)), 0);
}

QScrollBar* shift_bar(QWidget* parent, const char* name, int minimum, int maximum) {
  auto* bar = new QScrollBar(Qt::Vertical, parent);
  bar->setObjectName(name);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  bar->setMinimumHeight(160);
  return bar;
}

QLineEdit* shot_box(const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setMaximumWidth(60);
  return box;
}

}  // namespace

DelayWindow::DelayWindow(DelayFrameHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("DelayF");
  setWindowTitle("Korvane Delay Time");
  setWindowModality(Qt::ApplicationModal);

  auto* pairs = new QHBoxLayout;
  const auto frame = [&](const char* name, const char* caption, QLineEdit*& fixed,
                         const char* fixed_name, QLineEdit*& moving, const char* moving_name,
                         QScrollBar*& bar, const char* bar_name, const char* tip,
                         const char* hint) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    fixed = shot_box(fixed_name);
    moving = shot_box(moving_name);
    grid->addWidget(new QLabel("Fixed Shot"), 0, 0);
    grid->addWidget(fixed, 0, 1);
    grid->addWidget(new QLabel("Moving Shot"), 1, 0);
    grid->addWidget(moving, 1, 1);
    bar = shift_bar(box, bar_name, kShiftScrollMin, kShiftScrollMax);
    bar->setToolTip(tip);
    grid->addWidget(bar, 0, 2, 3, 1);
    auto* label = new QLabel(hint);
    label->setWordWrap(true);
    grid->addWidget(label, 2, 0, 1, 2);
    pairs->addWidget(box);
  };
  frame("Frame1", "Left  shot", Text1_, "Text1", Text3_, "Text3", VScroll1_, "VScroll1",
        "Move up or down the 1st Offset shot", "Use this scroll bar to move the first offset");
  frame("Frame2", "Right shot", Text2_, "Text2", Text4_, "Text4", VScroll2_, "VScroll2",
        "Move up or down the lstst Offset shot", "Use this scroll bar to move the last offset");

  auto* total = new QGroupBox("Total time", this);
  total->setObjectName("Frame3");
  auto* total_grid = new QGridLayout(total);
  VScroll3_ = shift_bar(total, "VScroll3", kTotalScrollMin, kTotalScrollMax);
  total_grid->addWidget(VScroll3_, 0, 1, 3, 1);
  auto* hint = new QLabel("Use this scroll bar to move the total time line");
  hint->setWordWrap(true);
  total_grid->addWidget(hint, 0, 0);
  total_grid->addWidget(new QLabel("Total Time ms"), 1, 0);
  Picture1_ = new QLabel;
  Picture1_->setObjectName("Picture1");
  Picture1_->setFrameShape(QFrame::Box);
  Picture1_->setMinimumWidth(80);
  total_grid->addWidget(Picture1_, 2, 0);
  pairs->addWidget(total);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](QPushButton*& b, const char* name, const char* caption, const char* tip) {
    b = new QPushButton(caption, this);
    b->setObjectName(name);
    if (*tip != '\0') b->setToolTip(tip);
    buttons->addWidget(b);
  };
  button(Command6_, "Command6", "Info", "");
  button(Command2_, "Command2", " Delay &Computel", "Compute the delay time below all receivers");
  button(Command3_, "Command3", "&Save", "Save delay times in KV2 file");
  button(Command4_, "Command4", "&Depth compute",
         "When Delay is computed, you can compute depth below receivers");
  button(Command5_, "Command5", "C&ls", "Clear Screen");
  Command3_->setEnabled(false);
  Command4_->setEnabled(false);
  Command4_->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pairs);
  layout->addLayout(buttons);

  connect(VScroll1_, &QScrollBar::valueChanged, this, &DelayWindow::VScroll1_Change);
  connect(VScroll2_, &QScrollBar::valueChanged, this, &DelayWindow::VScroll2_Change);
  connect(VScroll3_, &QScrollBar::valueChanged, this, &DelayWindow::VScroll3_Change);
  connect(Command2_, &QPushButton::clicked, this, &DelayWindow::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &DelayWindow::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &DelayWindow::Command4_Click);
  connect(Command5_, &QPushButton::clicked, this, &DelayWindow::Command5_Click);
  connect(Command6_, &QPushButton::clicked, this, &DelayWindow::Command6_Click);
}

bool DelayWindow::Form_Load() {
  unloaded_ = false;
  DisplayState& display = display_state();
  const ProjectModel& model = project_model();
  Settings& options = settings();
  display.Mode_Affichage = "DELAY";
  QFont font = this->font();
  font.setFamily(qs(options.Font_Name));
  setFont(font);
  if (hooks_.multi_screen && hooks_.multi_screen() && hooks_.main_geometry) {
    korvane::place_window_at(this, korvane::Main_Window_Middle(hooks_.main_geometry(),
                                                               korvane::opening_frame_size(*this)));
  }
  if (hooks_.dromo != nullptr) hooks_.dromo->cls();
  display.Dromo_State = 0;
  if (Hold_Colour_By_Velocity(options) && hooks_.check_one_colour) hooks_.check_one_colour();
  translation_left_ = translation_right_ = 0;
  previous_translation_.reset();
  previous_translation_right_.reset();
  total_time_line_.reset();
  {
    const QSignalBlocker b1(VScroll1_), b2(VScroll2_), b3(VScroll3_);
    VScroll1_->setValue(0);
    VScroll2_->setValue(0);
    VScroll3_->setValue(0);
  }
  // The window starts from the project's total time (cut to hundredths as
  // the line gives it), line and all, on the chart's frame.
  total_time_ = korvane::cut_down_rounded(value_of(model.Total_Time), 100);
  if (total_time_ > 0 && hooks_.dromo != nullptr && model.Nb_Shots > 0) {
    Draw_Dromo_Scales(*hooks_.dromo, {}, model, display, options);
  }
  if (total_time_ > 0) {
    const double factor = display.Time_Factor == 0 ? 1 : display.Time_Factor;
    const QSignalBlocker blocker(VScroll3_);
    VScroll3_->setValue(Total_Scroll_Of_Time(total_time_, factor));
    draw_total_time_line(total_time_ / factor);
  }
  show_total_time();

  if (model.Nb_Shots < 1 || model.Nb_Geophones < 1 || model.Receiver_Table.empty()) {
    korvane::message_box("Bad file or no file loaded", Buttons::kOk, Icon::kCritical, app_title());
    Form_Unload();
    return false;
  }
  if (Layer_Count_Break(model)) {
    const Answer quit = korvane::message_box(
        " To compute ABC method all shot must have the same number of layers, Quit ?",
        Buttons::kYesNo, Icon::kNone, app_title());
    if (quit == Answer::kYes) {
      Form_Unload();
      return false;
    }
  }
  display.Mode_Affichage = "DELAY";
  Text1_->setText("2");
  Text2_->setText(qs(korvane::number_text(model.Nb_Shots - 1)));
  Text3_->setText("1");
  Text4_->setText(qs(korvane::number_text(model.Nb_Shots)));
  Command3_->setEnabled(false);
  Command4_->setEnabled(false);
  Command4_->setVisible(false);
  if (hooks_.show_tab) hooks_.show_tab(0);
  setCursor(Qt::ArrowCursor);
  if (hooks_.chart_changed) hooks_.chart_changed();
  return true;
}

void DelayWindow::shift_pair(QLineEdit* fixed_box, QLineEdit* moving_box, double& translation,
                             std::optional<double>& previous, int& previous_shot, int value,
                             bool right) {
  const ProjectModel& model = project_model();
  const int moving = shot_number(moving_box);
  const int fixed = shot_number(fixed_box);
  if (right && fixed == 0) {
    korvane::message_box("Value missing...", Buttons::kOk, Icon::kExclamation, app_title());
    return;
  }
  if (moving < 1 || fixed < 1 || moving > model.Nb_Shots || fixed > model.Nb_Shots) {
    korvane::message_box("Impossible, wrong Shot number...", Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  translation = Shift_Of_Scroll(value);
  if (hooks_.dromo == nullptr) return;
  korvane::Canvas& dromo = *hooks_.dromo;
  DisplayState& display = display_state();
  const double length = value_of(model.Line_Length);
  uint32_t colour = kFixedColour;
  Draw_Shot_Curve(dromo, model, display, settings(), static_cast<int16_t>(fixed), colour, 0,
                  display.Time_Factor, length);
  dromo.set_draw_mode(korvane::DrawMode::kXorPen);
  if (previous) {
    // Drawn again where it stands, the curve leaves the exclusive-or layer.
    colour = kMovingColour;
    Draw_Shot_Curve(dromo, model, display, settings(), static_cast<int16_t>(previous_shot), colour,
                    *previous, display.Time_Factor, length);
  }
  colour = kMovingColour;
  Draw_Shot_Curve(dromo, model, display, settings(), static_cast<int16_t>(moving), colour,
                  translation, display.Time_Factor, length);
  dromo.set_draw_mode(korvane::DrawMode::kCopyPen);
  previous = translation;
  previous_shot = moving;
  if (hooks_.chart_changed) hooks_.chart_changed();
}

void DelayWindow::VScroll1_Change(int value) {
  shift_pair(Text1_, Text3_, translation_left_, previous_translation_, previous_moving_left_, value,
             false);
}

void DelayWindow::VScroll2_Change(int value) {
  shift_pair(Text2_, Text4_, translation_right_, previous_translation_right_,
             previous_moving_right_, value, true);
}

void DelayWindow::draw_total_time_line(double y) {
  if (hooks_.dromo != nullptr) {
    ChartOps ops;
    if (total_time_line_) ops.push_back(Total_Time_Line_Op(*total_time_line_));
    ops.push_back(Total_Time_Line_Op(y));
    play_chart_ops(*hooks_.dromo, ops);
  }
  total_time_line_ = y;
  if (hooks_.chart_changed) hooks_.chart_changed();
}

void DelayWindow::VScroll3_Change(int value) {
  const double y = Total_Time_Line_Of_Scroll(value);
  draw_total_time_line(y);
  const DisplayState& display = display_state();
  total_time_ = Total_Time_Of_Line(y, display.Time_Factor == 0 ? 1 : display.Time_Factor);
  show_total_time();
}

void DelayWindow::show_total_time() {
  const QString text = qs(korvane::plain_text(total_time_));
  Picture1_->setText(text);
  if (hooks_.show_total_time) hooks_.show_total_time(text);
}

void DelayWindow::Command2_Click() {
  ProjectModel& model = project_model();
  const DelayPairs pairs{.fixed_left = shot_number(Text1_),
                         .moving_left = shot_number(Text3_),
                         .fixed_right = shot_number(Text2_),
                         .moving_right = shot_number(Text4_),
                         .translation_left = translation_left_,
                         .translation_right = translation_right_};
  if (translation_left_ == 0 && translation_right_ == 0) return;
  Command3_->setEnabled(true);
  std::optional<EndShotRule> rule;
  const Answer end_shots = korvane::message_box(
      "Do you want to use the First Breaks of the End Shot instead of FB of the offset shot for "
      "the bedrock portion ?",
      Buttons::kYesNo, Icon::kQuestion, app_title());
  if (end_shots == Answer::kYes) {
    const QString first =
        korvane::input_box(
            "Enter the number of the first receiver corresponding to the bedrock on the End shot 1",
            app_title(), "1")
            .value_or(QString());
    const QString count = qs(korvane::number_text(model.Nb_Geophones));
    const QString last =
        korvane::input_box(
            "Enter the number of the first receiver corresponding to the bedrock on the End shot " +
                count,
            app_title(), count)
            .value_or(QString());
    rule = End_Shot_Rule(korvane::leading_number(first.toStdString()),
                         korvane::leading_number(last.toStdString()), model.Nb_Geophones);
  }
  DisplayState& display = display_state();
  const DelayResult result =
      Compute_Delay_Times(model, pairs, rule, total_time_, display.Time_Factor);
  if (result.refusal) {
    korvane::message_box(qs(result.refusal->text), Buttons::kOk, Icon::kExclamation, app_title());
    Command3_->setEnabled(false);
    return;
  }
  model.Total_Time = total_time_;
  if (hooks_.dromo != nullptr)
    play_chart_ops(*hooks_.dromo, Plan_Delay_Marks(result, display.Time_Factor));
  if (hooks_.chart_changed) hooks_.chart_changed();
  if (!result.without_pick.empty()) {
    std::string list;
    for (const int r : result.without_pick) list += (list.empty() ? "" : ", ") + std::to_string(r);
    korvane::message_box(
        qs("No delay time at the receiver(s) without the first breaks it needs: " + list),
        Buttons::kOk, Icon::kExclamation, app_title());
  }
  Command3_->setVisible(true);
  Command4_->setVisible(true);
  const Answer save = korvane::message_box("Do you want to save the Delay times", Buttons::kYesNo,
                                           Icon::kNone, app_title());
  if (save != Answer::kYes) {
    Form_Unload();
    return;
  }
  save_project();
  if (hooks_.buildgrid != nullptr) {
    for (const GridCellText& cell : Delay_Cell_Texts(model)) {
      korvane::grid_set_text(*hooks_.buildgrid, cell.row, cell.column, qs(cell.text));
      if (QTableWidgetItem* item = hooks_.buildgrid->item(cell.row, cell.column)) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
    }
  }
  const Answer depth = korvane::message_box("Compute thickness below all reveivers",
                                            Buttons::kYesNo, Icon::kNone, app_title());
  Form_Unload();
  if (depth == Answer::kYes && hooks_.open_abc_window) hooks_.open_abc_window();
}

bool DelayWindow::save_project() {
  project_model().Total_Time = total_time_;
  const bool written = hooks_.write_project && hooks_.write_project();
  if (written) Command4_->setEnabled(true);
  return written;
}

void DelayWindow::Command3_Click() {
  save_project();
  const Answer depth = korvane::message_box("Compute thickness below all reveivers",
                                            Buttons::kYesNo, Icon::kNone, app_title());
  if (depth == Answer::kYes && hooks_.open_abc_window) hooks_.open_abc_window();
}

void DelayWindow::Command4_Click() {
  Form_Unload();
  if (hooks_.open_abc_window) hooks_.open_abc_window();
}

void DelayWindow::Command5_Click() {
  if (hooks_.dromo != nullptr) hooks_.dromo->cls();
  display_state().Dromo_State = 0;
  total_time_line_.reset();
  previous_translation_.reset();
  previous_translation_right_.reset();
  if (hooks_.chart_changed) hooks_.chart_changed();
}

void DelayWindow::Command6_Click() {
  QString text;
  for (const char* line : kHelpLines) text += QString(line) + "\r\n";
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, app_title());
}

void DelayWindow::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  Release_Colour_By_Velocity(settings());
  hide();
}

void DelayWindow::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

}  // namespace kv16
