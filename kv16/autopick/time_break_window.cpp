#include "kv16/autopick/time_break_window.h"
#include "kv16/project/window_title.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kv16/autopick/time_break.h"
#include "kv16/project/program_state.h"
#include "kv16/record/time_shift.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;
namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

// Colour of the moved curve (yellow, 0x00BBGGRR), drawn exclusive-or.
constexpr uint32_t kMovedCurveColour = 65535;
constexpr const char* kShiftKeys = "-.0123456789";

double value_of(const QString& text) {
  return korvane::leading_number(text.toStdString());
}

QPushButton* arrow_button(QWidget* parent, const char* name, const char* tip,
                          QStyle::StandardPixmap icon) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

// The shot's picks before and after a save, to put back when the save is
// not chosen.
struct ShotPicks {
  std::vector<QString> cells;
  std::vector<float> picks;
};

// Added to a rewrite failure whose traces could not be put back either: the
// copy made before the first rewrite holds the record as it was.
QString restore_failure_text(const std::string& su_file) {
  return "\r\nThe shot's traces could not be put back: " +
         qs(SampleBackups::backup_name(su_file).string()) + " holds the record as it was.";
}

}  // namespace

QString erase_tt_help_text() {
  const char* const lines[] = {
      "TIME BREAK CORRECTION info",
      "",
      "   This module allows the user to move ",
      "   UP or DOWN a selected travel time ",
      "  You can also type the shift value, double click to move the travel time ",
      "",
      "   This option is useful to correct trigger problems ",
  };
  QString text;
  for (const char* line : lines) text += QString(line) + "\r\n";
  return text;
}

EraseTTWindow::EraseTTWindow(EraseTTHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), hooks_(std::move(hooks)) {
  setObjectName("Erase_TT");
  setWindowTitle("Time Time  break correction");
  auto* layout = new QGridLayout(this);

  layout->addWidget(new QLabel("Shot Nb", this), 0, 0);
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  Combo1_->setEditable(true);
  Combo1_->setEditText("1");
  layout->addWidget(Combo1_, 0, 1);

  layout->addWidget(new QLabel("Time shift to apply (ms)", this), 1, 0);
  Text1_ = new QLineEdit("0", this);
  Text1_->setObjectName("Text1");
  Text1_->setToolTip("Enter your shift value, then double click to move TT");
  Text1_->installEventFilter(this);
  korvane::install_key_filter(Text1_, kShiftKeys);
  layout->addWidget(Text1_, 1, 1);

  Command1_ = arrow_button(this, "Command1", "Slow up moving", QStyle::SP_ArrowUp);
  Command2_ = arrow_button(this, "Command2", "Slow Down Moving", QStyle::SP_ArrowDown);
  Command5_ = arrow_button(this, "Command5", "Quick Up Moving", QStyle::SP_MediaSkipBackward);
  Command6_ = arrow_button(this, "Command6", "Quick Down  Moving", QStyle::SP_MediaSkipForward);
  layout->addWidget(Command5_, 2, 0);
  layout->addWidget(Command1_, 2, 1);
  layout->addWidget(Command2_, 3, 1);
  layout->addWidget(Command6_, 3, 0);

  Check1_ = new QCheckBox("Display only selected TT", this);
  Check1_->setObjectName("Check1");
  layout->addWidget(Check1_, 4, 0, 1, 2);

  Command3_ = new QPushButton("OK  Save !", this);
  Command3_->setObjectName("Command3");
  Command3_->setEnabled(false);
  Command4_ = new QPushButton("Help", this);
  Command4_->setObjectName("Command4");
  layout->addWidget(Command3_, 5, 0);
  layout->addWidget(Command4_, 5, 1);

  connect(Command1_, &QPushButton::clicked, this, &EraseTTWindow::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &EraseTTWindow::Command2_Click);
  connect(Command5_, &QPushButton::clicked, this, &EraseTTWindow::Command5_Click);
  connect(Command6_, &QPushButton::clicked, this, &EraseTTWindow::Command6_Click);
  connect(Command3_, &QPushButton::clicked, this, &EraseTTWindow::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &EraseTTWindow::Command4_Click);
}

void EraseTTWindow::Form_Load() {
  const QString shown = Combo1_->currentText();
  Combo1_->clear();
  for (int shot = 1; shot <= project_model().Nb_Shots; ++shot)
    Combo1_->addItem(qs(korvane::number_text(shot)));
  Combo1_->setEditText(shown.isEmpty() ? QString("1") : shown);
}

bool EraseTTWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1_) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      Text1_DblClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void EraseTTWindow::step(double ms) {
  Text1_->setText(qs(korvane::number_text(value_of(Text1_->text()) + ms)));
  Move_TT();
  Command3_->setEnabled(true);
}

void EraseTTWindow::Command1_Click() {
  step(-0.25);
}
void EraseTTWindow::Command2_Click() {
  step(0.25);
}
void EraseTTWindow::Command5_Click() {
  step(-2);
}
void EraseTTWindow::Command6_Click() {
  step(2);
}
void EraseTTWindow::Command3_Click() {
  Save_TT_Translation();
}
void EraseTTWindow::Text1_DblClick() {
  Move_TT();
}

void EraseTTWindow::Command4_Click() {
  korvane::message_box(erase_tt_help_text(), Buttons::kOk, Icon::kInformation, app_title());
}

void EraseTTWindow::Move_TT() {
  if (hooks_.dromo != nullptr && Check1_->isChecked()) hooks_.dromo->cls();
  state_.Fixed_Shot_Left = static_cast<int>(korvane::nearest(value_of(Combo1_->currentText())));
  state_.Translation_Left = value_of(Text1_->text());
  if (state_.Translation_Left == 0) return;
  if (state_.Fixed_Shot_Left != state_.Previous_Fixed_Shot) {
    // Another shot: the move starts afresh, the next move applies the shift.
    state_.Previous_Translation = 0;
    state_.Translation_Left = 0;
  }
  state_.Previous_Fixed_Shot = state_.Fixed_Shot_Left;
  DisplayState& display = display_state();
  display.Mode_Affichage = "Fantom";
  if (hooks_.dromo != nullptr) {
    korvane::Canvas& dromo = *hooks_.dromo;
    const ProjectModel& model = project_model();
    const double line_length = model.Line_Length.value_or(0);
    const auto shot = static_cast<int16_t>(state_.Fixed_Shot_Left);
    dromo.set_draw_mode(korvane::DrawMode::kXorPen);
    // The curve takes its shift in chart units (Time_Factor ms each), so that
    // the curve moves by the shift in ms that a save applies. The drawing at
    // the old shift removes the curve drawn there.
    double time_factor = display.Time_Factor == 0 ? 1 : display.Time_Factor;
    uint32_t colour = kMovedCurveColour;
    Draw_Shot_Curve(dromo, model, display, settings(), shot, colour,
                    state_.Previous_Translation / time_factor, time_factor, line_length);
    colour = kMovedCurveColour;
    Draw_Shot_Curve(dromo, model, display, settings(), shot, colour,
                    state_.Translation_Left / time_factor, time_factor, line_length);
    dromo.set_draw_mode(korvane::DrawMode::kCopyPen);
  }
  state_.Previous_Translation = state_.Translation_Left;
  display.Mode_Affichage = "DROMO";
  if (hooks_.chart_changed) hooks_.chart_changed();
}

void EraseTTWindow::Save_TT_Translation() {
  const double requested = value_of(Text1_->text());
  if (requested == 0) return;
  const int shot = static_cast<int>(korvane::nearest(value_of(Combo1_->currentText())));
  ProjectModel& model = project_model();

  // Nothing is shifted, and nothing saved, without the SU file: the picks
  // and the samples must move together.
  if (model.SU_File.empty() || !korvane::FileExists(model.SU_File)) {
    korvane::message_box(qs(model.SU_File) + " is missing, no correction possible on SU file",
                         Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  const int nb_geophones = model.Nb_Geophones;
  const ShotTraces traces = shot_traces(shot, nb_geophones);
  korvane::Result<TimeBreakShift> shift = korvane::fail(korvane::ErrorCode::kInvalidArgument, "");
  {
    auto file = korvane::SuFile::open(model.SU_File, korvane::FileAccess::kReadOnly);
    if (!file) {
      korvane::message_box(file_error_text(model.SU_File, file.error()), Buttons::kOk,
                           Icon::kExclamation, app_title());
      return;
    }
    if (shot < 1 || shot > model.Nb_Shots || nb_geophones < 1 ||
        traces.last > file->trace_count()) {
      korvane::message_box(
          qs(model.SU_File) + " holds no traces for shot " + qs(korvane::number_text(shot)),
          Buttons::kOk, Icon::kExclamation, app_title());
      return;
    }
    shift = time_break_shift(requested, file->dt());
  }
  if (!shift) {
    korvane::message_box(file_error_text(model.SU_File, shift.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
    return;
  }
  // The shift in whole samples is the one applied: shown before the
  // question, so that the user confirms what picks and samples will move by
  // (a shift below half a sample moves nothing).
  Text1_->setText(qs(korvane::number_text(shift->ms)));
  if (shift->samples == 0) return;
  if (korvane::message_box("Record the new First Break Time ?", Buttons::kYesNo, Icon::kNone,
                           app_title()) != Answer::kYes)
    return;

  ShotPicks before;
  std::vector<double> moved(static_cast<size_t>(nb_geophones));
  for (int g = 1; g <= nb_geophones; ++g) {
    before.cells.push_back(
        hooks_.buildgrid != nullptr ? korvane::grid_text(*hooks_.buildgrid, g, shot) : QString());
    before.picks.push_back(model.Picks.contains(shot, g) ? model.Picks(shot, g) : 0.0f);
    const double pick = value_of(before.cells.back());
    moved[static_cast<size_t>(g - 1)] = shifted_pick_ms(pick, *shift);
  }
  // The window writes the cells and Picks itself: the grid's own change
  // handler, which reads every cell back, stays quiet, so that the other
  // shots' picks and a put-back pick keep their exact values.
  auto put_picks = [&](const std::vector<QString>& cells, const std::vector<float>* picks) {
    const QSignalBlocker quiet(hooks_.buildgrid);
    for (int g = 1; g <= nb_geophones; ++g) {
      const auto i = static_cast<size_t>(g - 1);
      if (hooks_.buildgrid != nullptr) korvane::grid_set_text(*hooks_.buildgrid, g, shot, cells[i]);
      if (!model.Picks.contains(shot, g)) continue;
      model.Picks(shot, g) =
          picks != nullptr ? (*picks)[i] : static_cast<float>(value_of(cells[i]));
    }
  };
  std::vector<QString> moved_cells;
  for (double pick : moved) moved_cells.push_back(qs(korvane::number_text(pick)));

  // The first rewrite of the file in this run keeps a copy of it as it was.
  if (auto backup = sample_backups().ensure(model.SU_File); !backup) {
    korvane::message_box(file_error_text(model.SU_File, backup.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
    return;
  }

  // The record first, then the project: a record that cannot be rewritten
  // leaves both as they were, and a project that is not saved puts the
  // record's traces back.
  auto file = korvane::SuFile::open(model.SU_File, korvane::FileAccess::kReadWrite);
  korvane::Result<KeptTraces> kept =
      file ? keep_traces(*file, traces.first, traces.last)
           : korvane::Result<KeptTraces>(korvane::Failure{file.error()});
  if (!kept) {
    korvane::message_box(file_error_text(model.SU_File, kept.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
    return;
  }
  korvane::Status written = write_shot_fbp(*file, traces.first, moved);
  if (written) written = shift_trace_samples(*file, traces.first, traces.last, shift->samples);
  if (!written) {
    const korvane::Status restored = restore_traces(*file, *kept);
    korvane::message_box(file_error_text(model.SU_File, written.error()) +
                             (restored ? QString() : restore_failure_text(model.SU_File)),
                         Buttons::kOk, Icon::kExclamation, app_title());
    return;
  }

  put_picks(moved_cells, nullptr);
  if (hooks_.draw_travel_times) hooks_.draw_travel_times();
  const bool saved = hooks_.save_project_as ? hooks_.save_project_as() : true;
  if (!saved) {
    // No project chosen (or it could not be written): the picks and the
    // record's traces go back.
    put_picks(before.cells, &before.picks);
    if (hooks_.draw_travel_times) hooks_.draw_travel_times();
    if (const korvane::Status restored = restore_traces(*file, *kept); !restored) {
      korvane::message_box(
          file_error_text(model.SU_File, restored.error()) + restore_failure_text(model.SU_File),
          Buttons::kOk, Icon::kExclamation, app_title());
    }
    return;
  }
  SU_Context& context = su_context();
  context.First_Trace = static_cast<int>(traces.first);
  context.Last_Trace = static_cast<int>(traces.last);
  if (hooks_.display_field_record) hooks_.display_field_record();
  Command3_->setEnabled(false);
}

void EraseTTWindow::closeEvent(QCloseEvent* event) {
  if (Command3_->isEnabled() && korvane::message_box(" Save trace translation ?", Buttons::kYesNo,
                                                     Icon::kNone, app_title()) == Answer::kYes)
    Save_TT_Translation();
  display_state().Mode_Affichage.clear();
  event->accept();
}

}  // namespace kv16
