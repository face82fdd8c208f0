// kv16's main window: the menu entries that start companion programs or open
// documents, the Seismic Unix entries of the Utility menu ("Extract traces",
// "Resize channels") and the delay report "Edit Delay times".
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <filesystem>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/settings_file.h"
#include "kv16/project/window_title.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/delay_report.h"
#include "kv16/shell/launch.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/project_session.h"
#include "kv16/shell/utility_su.h"
#include "kv16/shell/utility_su_runner.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/elided_text.h"
#include "platform/process.h"
#include "shared/associated_program.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "sutools/pipeline.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::ErrorCode;
using korvane::Icon;



QStringList arguments(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& arg : args) list << qs(arg);
  return list;
}

}  // namespace

bool MainWindow::launch(LaunchEntry entry) {
  const LaunchPlan plan = launch_plan(entry, project_model().Project_File);
  if (plan.kind == LaunchKind::kTextEditor) {
    // A console editor starts in the desktop's terminal; without one, a
    // graphical editor of text files, or the message.
    const std::optional<korvane::DesktopProgram> editor = korvane::text_editor();
    const bool started = !plan.document.empty() && editor &&
                         korvane::start_desktop_program(*editor, {qs(plan.document)});
    if (!started) korvane::message_box(qs(plan.failure_text), Buttons::kOk, Icon::kNone);
    return started;
  }
  if (plan.kind == LaunchKind::kDocument) {
    const bool opened = !plan.document.empty() && korvane::open_document(qs(plan.document));
    if (!opened) korvane::message_box(qs(plan.failure_text), Buttons::kOk, Icon::kNone);
    return opened;
  }
  if (korvane::start_suite_program(qs(plan.program), arguments(plan.args))) return true;
  const QString path = korvane::suite_program_path(qs(plan.program));
  korvane::message_box(qs(launch_failure_message(plan, path.toStdString())), Buttons::kOk,
                       Icon::kNone);
  return false;
}

namespace {

QMenu* menu_titled(QMenuBar* bar, const QString& title) {
  for (QAction* entry : bar->actions()) {
    if (entry->menu() != nullptr && entry->text() == title) return entry->menu();
  }
  return nullptr;
}

// The answer of a trace-number box: 0 for an empty, cancelled, non-numeric or
// out-of-range answer.
int trace_answer(const std::optional<QString>& answer) {
  if (!answer) return 0;
  return korvane::to_int16_or(korvane::leading_number(answer->trimmed().toStdString()), 0);
}

// Asks before an existing output is replaced; true when it may be written.
bool may_replace(const std::filesystem::path& output) {
  return korvane::confirm_replace(qs(output.string()));
}

sutools::ToolScriptOptions tool_options() {
  return sutools::ToolScriptOptions{.program_folder = korvane::program_folder(), .directory1 = {}};
}

// Where the scripts of the Seismic Unix entries are written: the program
// folder, or the work folder when the program folder is not writable.
std::filesystem::path script_path(const char* name) {
  auto folder = korvane::writable_folder_for_outputs();
  return (folder ? *folder : korvane::work_folder()) / name;
}

using RunOutcome = UtilityScriptRunner::Outcome;

}  // namespace

void MainWindow::build_launch_menus() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    actions_[QString(name)] = entry;
    return entry;
  };
  if (QMenu* printer = menu_titled(menuBar(), "P&rinter")) {
    connect(add(printer, "winprint", "Dromo Printer module"), &QAction::triggered, this,
            &MainWindow::Start_Superprint);
    connect(add(printer, "Print_rec", "SU Record printer module"), &QAction::triggered, this,
            &MainWindow::Print_rec_Click);
    connect(add(printer, "psetup", "Printer selection"), &QAction::triggered, this,
            &MainWindow::psetup_Click);
  }
  if (QMenu* utility = menu_titled(menuBar(), "&Utility")) {
    connect(add(utility, "Edit_Mnu", "Edit Data File"), &QAction::triggered, this,
            &MainWindow::Edit_Mnu_Click);
    QMenu* tm = utility->findChild<QMenu*>("tm");
    if (tm == nullptr) {
      tm = utility->addMenu("Trace management");
      tm->setObjectName("tm");
    }
    connect(add(tm, "filtr", "Filtering + AGC"), &QAction::triggered, this,
            &MainWindow::filtr_Click);
    connect(add(tm, "Rev_Trace", "Reverse traces"), &QAction::triggered, this,
            &MainWindow::Rev_Trace_Click);
    connect(add(tm, "Resize", "Resize channels"), &QAction::triggered, this,
            &MainWindow::Resize_Click);
    connect(add(tm, "extrax", "Extract traces"), &QAction::triggered, this,
            &MainWindow::extrax_Click);
    QMenu* sp = utility->addMenu("Seismic profiles");
    sp->setObjectName("sp");
    connect(add(sp, "tablejoin", "tablejoin"), &QAction::triggered, this,
            &MainWindow::tablejoin_Click);
    connect(add(sp, "dp", "Display Profile"), &QAction::triggered, this, &MainWindow::dp_Click);
    connect(add(utility, "MF", "Merge CSV files"), &QAction::triggered, this,
            &MainWindow::MF_Click);
  }
  if (QMenu* info = menu_titled(menuBar(), "&Info")) {
    connect(add(info, "KVH", "Korvane history"), &QAction::triggered, this, &MainWindow::KVH_Click);
    connect(add(info, "video", "Videos"), &QAction::triggered, this, &MainWindow::video_Click);
    connect(add(info, "TESSALY", "Tessaly book"), &QAction::triggered, this,
            &MainWindow::TESSALY_Click);
    connect(add(info, "pps", "Powerpoint slide show"), &QAction::triggered, this,
            &MainWindow::pps_Click);
    connect(add(info, "web", "Ostrane WEB connection"), &QAction::triggered, this,
            &MainWindow::web_Click);
  }
  if (QAction* report = action("NEditABC")) {
    report->setEnabled(true);
    connect(report, &QAction::triggered, this, &MainWindow::NEditABC_Click);
  }
}

void MainWindow::Start_Superprint() {
  travel_->set_chart_cursor(Qt::CrossCursor);
  launch(LaunchEntry::kSuperprint);
}

// The choice made in the dialog is kept by the dialog layer for the session.
void MainWindow::psetup_Click() {
  (void)korvane::printer_dialog();
}

void MainWindow::Print_rec_Click() {
  travel_->set_chart_cursor(Qt::CrossCursor);
  launch(LaunchEntry::kTraceout);
}

void MainWindow::Edit_Mnu_Click() {
  korvane::message_box("Be careful, make a backup copy first...", Buttons::kOk, Icon::kExclamation,
                       app_title());
  travel_->set_chart_cursor(Qt::WaitCursor);
  // The copy the message asks for is made here, so that a slip in the editor
  // can always be undone from the ".bak" file.
  const std::string& project = project_model().Project_File;
  if (!project.empty() && !Backup_Project(project)) {
    korvane::message_box("Editor error", Buttons::kOk, Icon::kCritical, app_title());
  } else {
    launch(LaunchEntry::kEditDataFile);
  }
  travel_->set_chart_cursor(Qt::CrossCursor);
}

void MainWindow::filtr_Click() {
  // The settings file names the project and record that reverse works on,
  // even when it then cannot be started.
  (void)Write_Settings();
  launch(LaunchEntry::kFiltering);
}

void MainWindow::Rev_Trace_Click() {
  launch(LaunchEntry::kReverseTraces);
}

void MainWindow::tablejoin_Click() {
  if (korvane::message_box("Use this module to group many CSV (computation result)",
                           Buttons::kOkCancel, Icon::kNone, app_title()) != Answer::kOk) {
    return;
  }
  travel_->set_chart_cursor(Qt::CrossCursor);
  launch(LaunchEntry::kTablejoin);
}

void MainWindow::dp_Click() {
  travel_->set_chart_cursor(Qt::CrossCursor);
  launch(LaunchEntry::kDisplayProfile);
}

void MainWindow::MF_Click() {
  launch(LaunchEntry::kMergeCsv);
}

void MainWindow::extrax_Click() {
  const UtilityScriptRunner::Turn turn = su_runner_->take_turn();
  if (!turn) return;
  const int first =
      trace_answer(korvane::input_box("Enter the first trace to keep (0=exit)", app_title(), "1"));
  if (first == 0) return;
  const SU_Context& su = su_context();
  const int last =
      trace_answer(korvane::input_box("Enter the Last trace to keep (0=exit)", app_title(),
                                      QString::number(su.Channels_Per_Record)));
  if (last == 0) return;
  const std::filesystem::path record = project_model().SU_File;
  auto run = extract_traces_run({.record = record,
                                 .first = first,
                                 .last = last,
                                 .channels_per_record = su.Channels_Per_Record,
                                 .trace_count = su.Trace_Count},
                                tool_options());
  if (!run) {
    const korvane::Error& error = run.error();
    const QString text =
        error.code == ErrorCode::kNotFound
            ? "Unable to launch  " + qs((korvane::program_folder() / error.detail).string())
            : qs(error.detail);
    korvane::message_box(text, Buttons::kOk, Icon::kExclamation);
    return;
  }
  if (!may_replace(run->output)) return;
  const std::filesystem::path script = script_path("win.sh");
  const UtilityScriptRunner::Report report = su_runner_->run(*run, script);
  if (report.outcome == RunOutcome::kNotStarted) {
    korvane::message_box("Unable to launch  " + qs(script.string()), Buttons::kOk, Icon::kNone);
    return;
  }
  if (report.outcome == RunOutcome::kFailed) {
    korvane::message_box(qs(sutools::tool_failure_text("Trace extraction failed:", report.detail)),
                         Buttons::kOk, Icon::kCritical);
    return;
  }
  const std::string output = run->output.string();
  korvane::message_box("Trace extraction OK ! New SU file has been recorded as " + qs(output),
                       Buttons::kOk, Icon::kNone);
  record_->show_extracted_record(output);
}

void MainWindow::Resize_Click() {
  const UtilityScriptRunner::Turn turn = su_runner_->take_turn();
  if (!turn) return;
  std::string record = record_->record_name().toStdString();
  if (record.empty()) record = project_model().SU_File;
  auto run = resize_channels_run(record, resize_sample_count(project_model()),
                                 su_context().Trace_Count, tool_options());
  if (!run) {
    const korvane::Error& error = run.error();
    const QString text =
        error.code == ErrorCode::kInvalidArgument ? qs(error.detail) : "Unable to shell SURESAMP";
    korvane::message_box(text, Buttons::kOk, Icon::kInformation, app_title());
    return;
  }
  if (!may_replace(run->output)) return;
  const UtilityScriptRunner::Report report = su_runner_->run(*run, script_path("process.sh"));
  if (report.outcome != RunOutcome::kDone) {
    korvane::message_box(qs(sutools::tool_failure_text("Unable to shell SURESAMP", report.detail)),
                         Buttons::kOk, Icon::kInformation, app_title());
    return;
  }
  korvane::message_box(qs(run->output.string()) + " has been recorded ", Buttons::kOk,
                       Icon::kInformation, app_title());
}

void MainWindow::NEditABC_Click() {
  auto folder = korvane::writable_folder_for_outputs();
  auto written = folder ? Write_Delay_Report(project_model(), *folder)
                        : korvane::Result<std::filesystem::path>(korvane::Failure{folder.error()});
  if (!written) {
    korvane::message_box("ABC Display Error ", Buttons::kOk, Icon::kCritical, app_title());
  } else if (!korvane::open_document(qs(written->string()))) {
    korvane::message_box("Unable to launch NOTEPAD ", Buttons::kOk, Icon::kNone);
  }
  travel_->set_chart_cursor(Qt::CrossCursor);
}

namespace {

// Opens a document of the Info menu; a missing one is named in the install
// message, one the desktop cannot open in `failure` followed by its path.
// A PDF document of the Info menu, shown by the desktop's PDF program.
void open_info_document(const std::filesystem::path& document) {
  const std::optional<korvane::DesktopProgram> viewer = korvane::associated_program("PDF");
  if (!viewer) {
    korvane::message_box("You must intstall ACROBAT READER from the CD-ROM", Buttons::kOk,
                         Icon::kCritical, app_title());
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(document, ec)) {
    korvane::message_box(qs(install_message(document)), Buttons::kOk, Icon::kCritical,
                         app_title());
    return;
  }
  if (!korvane::start_desktop_program(*viewer, QStringList{qs(document.string())},
                                      {.working_folder = qs(korvane::program_folder().string())})) {
    korvane::message_box("Unable to shell " + qs(viewer->program), Buttons::kOk, Icon::kNone);
  }
}

}  // namespace

void MainWindow::KVH_Click() {
  open_info_document(history_document(korvane::program_folder()));
}

void MainWindow::TESSALY_Click() {
  open_info_document(book_document(korvane::program_folder()));
}

void MainWindow::video_Click() {
  const auto chosen = korvane::open_file_dialog(
      {.title = "Korvane Video selection",
       .initial_folder = qs(video_folder(korvane::program_folder()).string()),
       .file_name = "*.AVI",
       .filter = "Video File |*.AVI|",
       .filter_index = 1,
       .must_exist = true,
       .allow_multiple = false});
  if (!chosen) return;
  if (!korvane::open_document(*chosen)) {
    korvane::message_box("Unable to shell " + *chosen, Buttons::kOk, Icon::kNone);
  }
}

void MainWindow::pps_Click() {
  const std::filesystem::path folder = korvane::program_folder();
  QString show = qs(slide_show_document(folder).string());
  std::error_code ec;
  if (!std::filesystem::exists(slide_show_document(folder), ec)) {
    const auto chosen =
        korvane::open_file_dialog({.title = "Korvane Power Point presentation",
                                   .initial_folder = qs(video_folder(folder).string()),
                                   .file_name = "*.PPSx",
                                   .filter = "Power Point|*.PPSx| All|*.*|",
                                   .filter_index = 1,
                                   .must_exist = true,
                                   .allow_multiple = false});
    if (!chosen) return;
    show = *chosen;
  }
  const std::string viewer = korvane::GetAssociatedExecutable("PPSX");
  if (viewer.empty()) {
    korvane::message_box("You must install a POWER POINT viewer", Buttons::kOk, Icon::kCritical,
                         app_title());
  }
  if (!korvane::open_document(show)) {
    korvane::message_box("Unable to launch " + qs(viewer), Buttons::kOk, Icon::kNone);
  }
}

void MainWindow::web_Click() {
  if (!korvane::open_url(QUrl(kMakerWebAddress))) {
    korvane::message_box("Unable to launch Explorer", Buttons::kOk, Icon::kCritical, app_title());
  }
}

}  // namespace kv16
