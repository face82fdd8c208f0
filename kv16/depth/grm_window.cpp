#include "kv16/depth/grm_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kv16/velocity/colour_hold.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "platform/box_text.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/print_output.h"
#include "platform/window_helpers.h"

namespace kv16 {

namespace {

using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

QLineEdit* box(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setToolTip(tip);
  return edit;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption,
                     const QString& tip) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  return button;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* text = new QLabel(caption, parent);
  text->setObjectName(name);
  return text;
}

}  // namespace

GrmWindow::GrmWindow(DepthChartHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("GRM");
  setWindowTitle("GRMethod");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* options = new QVBoxLayout(frame);
  Option1_ = option(frame, "Option1", "GRM Velocity Function", "Compute velocity function");
  Option2_ = option(frame, "Option2", "GRM Time depth curve", "Compute all time depth curves");
  Option3_ =
      option(frame, "Option3", "Depth computation", "Compute depth with the selected XY distance");
  for (QRadioButton* button : {Option1_, Option2_, Option3_}) options->addWidget(button);
  layout->addWidget(frame);

  auto* fields = new QGridLayout;
  Text1_ = box(this, "Text1", "2", "Minimum XY spacing (even value)");
  Text2_ = box(this, "Text2", "", "Type here the maximum XY spacing");
  Text3_ = box(this, "Text3", "3", "");
  fields->addWidget(label(this, "Label1", "X  Y Minimum"), 0, 0);
  fields->addWidget(Text1_, 0, 1);
  fields->addWidget(label(this, "Label2", "X Y Maximum"), 1, 0);
  fields->addWidget(Text2_, 1, 1);
  fields->addWidget(label(this, "Label3", "X Y distance unit = receivers nb"), 2, 0, 1, 2);
  QLabel* shifting = label(this, "Label4", "Time shifting factor");
  shifting->setToolTip("Type a value to shit traces (for display)");
  fields->addWidget(shifting, 3, 0);
  fields->addWidget(Text3_, 3, 1);
  layout->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  Command1_ = new QPushButton("&Calcul", this);
  Command1_->setObjectName("Command1");
  Command1_->setToolTip("Start a computation according to your selection");
  Command2_ = new QPushButton("&Print", this);
  Command2_->setObjectName("Command2");
  Command4_ = new QPushButton("&Quit", this);
  Command4_->setObjectName("Command4");
  for (QPushButton* button : {Command1_, Command2_, Command4_}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);

  connect(Option1_, &QRadioButton::clicked, this, [this] { GRM_Choice_ = 1; });
  connect(Option2_, &QRadioButton::clicked, this, [this] { GRM_Choice_ = 2; });
  connect(Option3_, &QRadioButton::clicked, this, [this] { GRM_Choice_ = 3; });
  connect(Command1_, &QPushButton::clicked, this, &GrmWindow::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &GrmWindow::Command2_Click);
  connect(Command4_, &QPushButton::clicked, this, &GrmWindow::Command4_Click);
  connect(Text1_, &QLineEdit::textChanged, this, &GrmWindow::Text1_Change);
  connect(Text2_, &QLineEdit::textChanged, this, &GrmWindow::Text2_Change);
}

bool GrmWindow::Form_Load() {
  unloaded_ = false;
  depth_requested_ = false;
  if (Hold_Colour_By_Velocity(settings()) && hooks_.check_one_colour) hooks_.check_one_colour();
  const ProjectModel& model = project_model();
  if (!Offset_Times_Present(model)) {
    korvane::message_box(qs(kNoDelayTimesMessage), Buttons::kOk, Icon::kCritical, app_title());
    done(QDialog::Rejected);
    return false;
  }
  GRM_Choice_ = 1;
  Option1_->setChecked(true);
  Text1_->setText("2");
  Text2_->setText(qs(Initial_XY_Maximum_Text(model.Nb_Geophones)));
  Text3_->setText("3");
  Command2_->setEnabled(false);
  return true;
}

void GrmWindow::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    Release_Colour_By_Velocity(settings());
  }
  QDialog::done(result);
}

void GrmWindow::even_rule(QLineEdit* edit) {
  if (const std::optional<std::string> even = Even_XY_Text(edit->text().toStdString()))
    edit->setText(qs(*even));
}

void GrmWindow::Text1_Change() {
  even_rule(Text1_);
}
void GrmWindow::Text2_Change() {
  even_rule(Text2_);
}

void GrmWindow::Command1_Click() {
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::WaitCursor);
  if (hooks_.dromo != nullptr) hooks_.dromo->cls();
  {
    const korvane::WaitCursor hourglass;
    if (GRM_Choice_ == 3) {
      depth_requested_ = true;
      done(QDialog::Accepted);
    } else {
      draw(GRM_Choice_ == 1 ? GrmFunction::kVelocity : GrmFunction::kTimeDepth, false);
    }
  }
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::CrossCursor);
  if (GRM_Choice_ != 3) Command2_->setEnabled(true);
}

void GrmWindow::Command2_Click() {
  if (GRM_Choice_ == 3) return;
  const korvane::WaitCursor hourglass;
  draw(GRM_Choice_ == 1 ? GrmFunction::kVelocity : GrmFunction::kTimeDepth, true);
}

void GrmWindow::Command4_Click() {
  done(QDialog::Rejected);
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
}

void GrmWindow::draw(GrmFunction function, bool printing) {
  DisplayState& display = display_state();
  display.Mode_Affichage = function == GrmFunction::kVelocity ? "GRMV" : "GRM";
  if (hooks_.dromo != nullptr) hooks_.dromo->cls();
  if (hooks_.draw_scales) hooks_.draw_scales();
  const ProjectModel& model = project_model();
  const XYRange range =
      Get_XY_Range(Text1_->text().toStdString(), Text2_->text().toStdString(), model.Nb_Geophones);
  for (const std::string& message : range.messages)
    korvane::message_box(qs(message), Buttons::kOk, Icon::kInformation, app_title());
  if (range.min_text) Text1_->setText(qs(*range.min_text));
  if (range.max_text) Text2_->setText(qs(*range.max_text));
  const GrmCurves curves = GRM_Curves(model, {.function = function,
                                              .xy_min = range.xy_min,
                                              .xy_max = range.xy_max,
                                              .shift_factor = korvane::box_value(Text3_),
                                              .time_factor = display.Time_Factor});
  if (curves.failed) {
    korvane::message_box(qs(kGrmErrorMessage), Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  if (curves.last_velocity) interpretation_state().Velocity_Result = *curves.last_velocity;
  const GrmDrawing drawing = Plan_GRM_Drawing(
      curves, {.function = function, .printing = printing, .length_unit = settings().Length_Unit});
  if (hooks_.dromo != nullptr) play_chart_ops(*hooks_.dromo, drawing.chart);
  if (hooks_.chart_changed) hooks_.chart_changed();
  if (!printing) return;
  korvane::PrintJob job;
  job.printer = &korvane::program_printer();
  job.pdf_file_name = "grm.pdf";
  job.pdf_orientation = QPageLayout::Landscape;
  job.document_title = "GRMethod";
  const korvane::Status done = korvane::print_to_printer_or_pdf(
      job, [&drawing](korvane::PageTarget& page) -> korvane::Status {
        korvane::Canvas canvas(page);
        play_chart_ops(canvas, {Page_Scale()});
        play_chart_ops(canvas, drawing.page);
        return {};
      });
  if (!done && done.error().code != korvane::ErrorCode::kCancelled) {
    korvane::message_box(qs(done.error().detail), Buttons::kOk, Icon::kCritical, app_title());
  }
}

}  // namespace kv16
