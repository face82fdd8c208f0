#include "kv16/traveltime/pick_grid_page.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/shot_removal.h"
#include "kv16/traveltime/shot_stacking.h"
#include "kv16/traveltime/su_picks.h"
#include "kv16/traveltime/tool_progress_window.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/elided_text.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/process.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr DesignTwips kBuildgrid{.left = 300, .top = 300, .width = 9000, .height = 5000};
constexpr DesignTwips kCommand20{.left = 9500, .top = 300, .width = 2000, .height = 495};
constexpr DesignTwips kCommand16{.left = 9500, .top = 900, .width = 2000, .height = 495};
constexpr DesignTwips kCommand2{.left = 9500, .top = 1500, .width = 2000, .height = 735};
constexpr DesignTwips kCommand1{.left = 9500, .top = 2400, .width = 2000, .height = 495};
constexpr int kButtonGap = 12;  // pixels between the grid and its buttons
constexpr const char* kCommand2Caption = "Save and  display the Korvane file";
constexpr const char* kOnlyShotText =
    "The only shot of the project cannot be removed: the project and its SU file are unchanged.";

using korvane::Answer;
using korvane::Buttons;
using korvane::qs;

void show_failure(const korvane::Error& error) {
  korvane::message_box(qs(su_failure_text(error)), Buttons::kOk, korvane::Icon::kExclamation,
                       app_title());
}

}  // namespace

PickGridPage::PickGridPage(QWidget* parent) : QWidget(parent) {
  Buildgrid_ = place_control(new QTableWidget(this), "Buildgrid", kBuildgrid);
  Buildgrid_->setToolTip("Build Grid (FBP in ms)");
  connect(Buildgrid_, &QTableWidget::cellChanged, this, &PickGridPage::Buildgrid_Change);
  korvane::install_cell_key_filter(Buildgrid_, "-.0123456789");
  Buildgrid_->setMouseTracking(true);
  connect(Buildgrid_, &QTableWidget::cellEntered, this, [this] {
    if (Buildgrid_->currentRow() <= 1) Buildgrid_->setToolTip(" Double click to remove this shot");
  });
  connect(Buildgrid_, &QTableWidget::cellDoubleClicked, this, &PickGridPage::Buildgrid_DblClick);
  // Leaving an edited cell: for another cell, or for a control outside the
  // grid (its cell editor is inside it).
  connect(Buildgrid_, &QTableWidget::currentCellChanged, this, [this] { Buildgrid_LostFocus(); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const auto inside = [this](const QWidget* widget) {
      return widget != nullptr && (widget == Buildgrid_ || Buildgrid_->isAncestorOf(widget));
    };
    if (inside(old) && !inside(now)) Buildgrid_LostFocus();
  });

  Command20_ =
      place_control(new QPushButton("Load FBP from SU header", this), "Command20", kCommand20);
  Command20_->setToolTip("Import into grid  FBP value from SU file");
  Command16_ = place_control(new QPushButton("FB Shift", this), "Command16", kCommand16);
  Command16_->setToolTip("Use this option to move some FBP upward +  or downward -");
  // Its caption wraps onto two lines, as the design's button height allows.
  Command2_ =
      place_control(new korvane::WrappingButton(kCommand2Caption, this), "Command2", kCommand2);
  Command2_->setToolTip("record the KV4 file");
  Command2_->installEventFilter(this);
  Buildgrid_->installEventFilter(this);
  connect(Command2_, &QPushButton::clicked, this, &PickGridPage::Command2_Click);
  Command1_ = place_control(new QPushButton("Stack shots", this), "Command1", kCommand1);
  Command1_->setToolTip(
      "Use this option to stack (add) contiguous shots,  up to 5 shots to enhance seismic signal");
  connect(Command1_, &QPushButton::clicked, this, &PickGridPage::Command1_Click);
  connect(Command20_, &QPushButton::clicked, this, &PickGridPage::Command20_Click);
  connect(Command16_, &QPushButton::clicked, this, &PickGridPage::Command16_Click);
}

void PickGridPage::fill(const ProjectModel& model) {
  const QSignalBlocker quiet(Buildgrid_);
  Fill_Buildgrid(*Buildgrid_, model);
  // The tab control's width: a hidden page keeps the size it had when shown.
  const QWidget* tabs = this;
  for (const QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (qobject_cast<const QTabWidget*>(up) != nullptr) {
      tabs = up;
      break;
    }
  }
  fit_width(tabs->width());
}

void PickGridPage::clear_grid() {
  const QSignalBlocker quiet(Buildgrid_);
  Buildgrid_->setRowCount(1);
  Buildgrid_->setColumnCount(1);
}

void PickGridPage::fit_width(int page_width) {
  // Column 0 is widened to its headings: the grid then widens as far as
  // its tab page allows, so that the elevation column is not cut.
  const int last = project_model().Nb_Shots + 2;
  if (last >= Buildgrid_->columnCount()) return;
  const int chrome =
      2 * Buildgrid_->frameWidth() + Buildgrid_->verticalScrollBar()->sizeHint().width();
  auto needed = [&] {
    int width = chrome;
    for (int column = 0; column <= last; ++column) width += Buildgrid_->columnWidth(column);
    return width;
  };
  // The buttons stay beside the grid.
  const int room = page_width - Buildgrid_->x() - 20 - Command1_->width() - kButtonGap - side_room_;
  // Where the page has no room for the columns at their width (the smallest
  // window), the shot and receiver columns narrow to what the grid can
  // show, never below what their texts need; with many shots the grid
  // scrolls instead.
  const int shown = std::max(room, Buildgrid_->width()) - chrome - Buildgrid_->columnWidth(0);
  if (needed() > std::max(room, Buildgrid_->width()) && shown > 0) {
    const int each = shown / last;
    if (each >= narrowest_value_column()) {
      for (int column = 1; column <= last; ++column) {
        if (Buildgrid_->columnWidth(column) > each) Buildgrid_->setColumnWidth(column, each);
      }
    }
  }
  const int width = std::min(needed(), room);
  if (width > Buildgrid_->width()) Buildgrid_->resize(width, Buildgrid_->height());
}

int PickGridPage::narrowest_value_column() const {
  // The widest text of columns 1 to NS + 2 with the item view's margins on
  // either side and the grid line.
  const QFontMetrics metrics(Buildgrid_->font());
  const int last = std::min(project_model().Nb_Shots + 2, Buildgrid_->columnCount() - 1);
  int widest = 0;
  for (int row = 0; row < Buildgrid_->rowCount(); ++row) {
    for (int column = 1; column <= last; ++column) {
      widest =
          std::max(widest, metrics.horizontalAdvance(korvane::grid_text(*Buildgrid_, row, column)));
    }
  }
  const int margin =
      Buildgrid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Buildgrid_) + 1;
  return widest + 2 * margin + 1;
}

void PickGridPage::Buildgrid_Change(int, int) {
  // What the user types into the grid is part of the project from then on:
  // a Save writes it and leaving the project asks about it.
  Read_Buildgrid(*Buildgrid_, project_model());
  edited_ = true;
}

void PickGridPage::Buildgrid_LostFocus() {
  if (!edited_) return;
  edited_ = false;
  if (hooks_.redraw_profile) hooks_.redraw_profile();
}

void PickGridPage::place_buttons() {
  const int left = Buildgrid_->geometry().right() + kButtonGap;
  for (QPushButton* button : {Command20_, Command16_, Command2_, Command1_}) {
    // A button another panel placed in its own frame stays there.
    if (button && button->parentWidget() == this) button->move(left, button->y());
  }
}

bool PickGridPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Buildgrid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    place_buttons();
  }
  if (watched == Command2_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
    QFont font = Command2_->font();
    font.setBold(event->type() == QEvent::Enter);
    Command2_->setFont(font);
    Command2_->setText(kCommand2Caption);
  }
  return QWidget::eventFilter(watched, event);
}

void PickGridPage::Command2_Click() {
  {
    const QSignalBlocker quiet(Buildgrid_);
    const korvane::UpdatesPause pause(*Buildgrid_);
    Read_Buildgrid(*Buildgrid_, project_model());
    if (hooks_.redraw) hooks_.redraw();
    if (hooks_.save_project_as) hooks_.save_project_as();
  }
  if (hooks_.show_tab) hooks_.show_tab(0);
  emit saved_and_displayed();
}

void PickGridPage::Command1_Click() {
  const QString title = app_title();
  if (korvane::message_box(
          "Use this module to add (stack) some ADJACENT shots having the same shot point",
          Buttons::kOkCancel, korvane::Icon::kNone, title) != Answer::kOk) {
    return;
  }
  ProjectModel& model = project_model();
  const auto first = korvane::input_box(" First shot to stack ", title, "1");
  const auto last =
      first ? korvane::input_box(" Last shot to stack ", title, "2") : std::optional<QString>();
  const auto range =
      Stack_Range(korvane::leading_number(first.value_or(QString()).toStdString()),
                  korvane::leading_number(last.value_or(QString()).toStdString()), model.Nb_Shots);
  if (!range) {
    korvane::message_box("wrong shots number to stack", Buttons::kOk, korvane::Icon::kCritical,
                         title);
    return;
  }
  if (korvane::message_box(qs(Stack_Question(*range)), Buttons::kYesNo, korvane::Icon::kQuestion,
                           title) != Answer::kYes) {
    return;
  }
  const std::filesystem::path record = model.SU_File;
  auto run = stack_shots_run(record, *range, model.Nb_Shots, model.Nb_Geophones, tool_options_);
  if (!run) {
    if (run.error().code == korvane::ErrorCode::kNotFound && std::filesystem::exists(record)) {
      korvane::message_box(
          "Tool not found: " + qs(run.error().detail) + "; the SU file is unchanged.", Buttons::kOk,
          korvane::Icon::kExclamation, title);
    } else {
      show_failure(run.error());
    }
    return;
  }
  // A fresh backup of the project, as every removal of a shot makes.
  if (!hooks_.backup_project || !hooks_.backup_project()) {
    remove_stack_work_files(*run);
    return;
  }
  const auto backup = make_stack_backup(record);
  if (!backup) {
    remove_stack_work_files(*run);
    show_failure(backup.error());
    return;
  }
  if (*backup) {
    korvane::message_box("Original SU file saved as " + qs(backup->value().string()), Buttons::kOk,
                         korvane::Icon::kInformation, title);
  }
  const std::filesystem::path script = record.parent_path() / "stack.sh";
  if (auto written = run->script.script.write(script); !written) {
    remove_stack_work_files(*run);
    show_failure(written.error());
    return;
  }
  korvane::Result<korvane::ScriptExit> status = korvane::ScriptExit{};
  {
    setEnabled(false);
    ToolProgressWindow progress(qs(Stack_Question(*range)), this);
    progress.show();
    status = korvane::run_script(qs(script.string()),
                                 {.working_folder = qs(record.parent_path().string()),
                                  .keep_going = [&](std::chrono::milliseconds elapsed) {
                                    return progress.keep_going(elapsed);
                                  }});
    setEnabled(true);
  }
  const auto finished = finish_stack_run(*run, record, status);
  if (!finished) {
    remove_stack_work_files(*run);
    korvane::message_box(qs(stack_failure_text(finished.error())), Buttons::kOk,
                         korvane::Icon::kExclamation, title);
    return;
  }
  if (korvane::message_box("Keep temporary SU files ", Buttons::kYesNo, korvane::Icon::kQuestion,
                           title) != Answer::kYes) {
    remove_stack_work_files(*run);
  }
  Stack_Model(model, *range);
  if (hooks_.write_project) hooks_.write_project();
  if (hooks_.reload_record) hooks_.reload_record();
  if (hooks_.redraw) hooks_.redraw();
  fill(model);
  korvane::message_box(qs(Stack_Done_Text(*range, model.SU_File)), Buttons::kOk,
                       korvane::Icon::kInformation, title);
}

void PickGridPage::Buildgrid_DblClick() {
  const ProjectModel& model = project_model();
  const int row = Buildgrid_->currentRow();
  const int shot = Buildgrid_->currentColumn();
  if (row < 0 || row > 1 || shot < 1 || shot > model.Nb_Shots) return;
  // Refused before it is asked for.
  if (model.Nb_Shots == 1) {
    Remove_Colonne(shot);
    return;
  }
  if (korvane::message_box(" Do you want to remove shot " + QString::number(shot), Buttons::kYesNo,
                           korvane::Icon::kQuestion, app_title()) != Answer::kYes) {
    return;
  }
  Remove_Colonne(shot);
}

bool PickGridPage::Remove_Colonne(int shot) {
  ProjectModel& model = project_model();
  if (shot < 1 || shot > model.Nb_Shots) return false;
  if (model.Nb_Shots == 1) {
    korvane::message_box(kOnlyShotText, Buttons::kOk, korvane::Icon::kExclamation, app_title());
    return false;
  }
  if (!std::filesystem::exists(model.SU_File)) {
    const Answer locate =
        korvane::message_box(" Do you want to locate " + qs(model.SU_File), Buttons::kYesNo,
                             korvane::Icon::kQuestion, app_title());
    if (locate != Answer::kYes || !hooks_.locate_record || !hooks_.locate_record()) return false;
  }
  if (!hooks_.backup_project || !hooks_.backup_project()) return false;
  const auto rewritten = Rewrite_SU(model.SU_File, shot, model.Nb_Geophones);
  if (!rewritten) {
    show_failure(rewritten.error());
    return false;
  }
  Remove_Shot_From_Model(model, shot);
  if (hooks_.write_project) hooks_.write_project();
  if (hooks_.reload_record) hooks_.reload_record();
  if (hooks_.redraw) hooks_.redraw();
  fill(model);
  if (hooks_.show_tab) hooks_.show_tab(1);
  return true;
}

void PickGridPage::Command20_Click() {
  if (korvane::message_box("FBP values of the grid will be replaced by FBP from SU Header",
                           Buttons::kOkCancel, korvane::Icon::kNone, app_title()) != Answer::kOk) {
    return;
  }
  ProjectModel& model = project_model();
  const auto texts = Load_FBP(model.SU_File, model.Nb_Shots, model.Nb_Geophones);
  if (!texts) {
    show_failure(texts.error());
    return;
  }
  {
    // One read of the whole grid for all the cells, not one for each.
    const QSignalBlocker quiet(Buildgrid_);
    const korvane::UpdatesPause pause(*Buildgrid_);
    size_t k = 0;
    for (int j = 1; j <= model.Nb_Shots; ++j) {
      for (int i = 1; i <= model.Nb_Geophones; ++i) {
        korvane::grid_set_text(*Buildgrid_, i, j, qs((*texts)[k++]));
      }
    }
    Read_Buildgrid(*Buildgrid_, model);
  }
  if (hooks_.redraw) hooks_.redraw();
}

void PickGridPage::Command16_Click() {
  ProjectModel& model = project_model();
  const SU_Context& su = su_context();
  const QString title = app_title();
  if (su.Current_Record < 1) {
    korvane::message_box("No record is shown: FB Shift moves the picks of the record on show.",
                         Buttons::kOk, korvane::Icon::kExclamation, title);
    return;
  }
  const std::string record = hooks_.record_text ? hooks_.record_text() : std::string();
  const auto first = korvane::input_box("First trace to move FB", title, "1");
  if (!first || korvane::leading_number(first->toStdString()) == 0) return;
  const auto last =
      korvane::input_box("Last trace to move FB", title, " " + QString::number(model.Nb_Geophones));
  if (!last || korvane::leading_number(last->toStdString()) == 0) return;
  const auto shift =
      korvane::input_box("Shift time to move FB on shot " + qs(record), title, "-10");
  if (!shift || korvane::leading_number(shift->toStdString()) == 0) return;
  // Channels count from the record's first trace, whatever the zoom shows.
  const auto range = Fb_Shift_Range(
      korvane::leading_number(first->toStdString()), korvane::leading_number(last->toStdString()),
      model.Nb_Geophones,
      Record_First_Trace(su.Current_Record, su.Channels_Per_Record, model.Nb_Geophones));
  if (!range) return;
  const std::string confirmation = Fb_Shift_Confirmation(first->toStdString(), last->toStdString(),
                                                         shift->toStdString(), record);
  if (korvane::message_box(qs(confirmation), Buttons::kYesNo, korvane::Icon::kQuestion, title) !=
      Answer::kYes) {
    return;
  }
  const double shift_ms = korvane::leading_number(shift->toStdString());
  // The record first: a refused header shift leaves the grid as it was.
  std::vector<FbpMove> moves;
  if (std::filesystem::exists(model.SU_File)) {
    auto moved = Shift_Su_Picks(model.SU_File, *range, shift_ms);
    if (!moved) {
      show_failure(moved.error());
      return;
    }
    moves = std::move(*moved);
  }
  const int column = su.Current_Record;
  if (column >= 1 && column <= model.Nb_Shots) {
    const QSignalBlocker quiet(Buildgrid_);
    const PickColumn cells{
        [&](int i) { return korvane::grid_text(*Buildgrid_, i, column).toStdString(); },
        [&](int i, const std::string& text) {
          korvane::grid_set_text(*Buildgrid_, i, column, qs(text));
        }};
    Shift_Grid_Picks(cells, model, column, *range, shift_ms);
  }
  if (!moves.empty()) emit first_breaks_shifted(moves);
  if (hooks_.redraw) hooks_.redraw();
}

}  // namespace kv16
