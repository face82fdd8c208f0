// The main window's opening, saving, backup and drawing handlers.
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

#include "kv16/project/window_title.h"
#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/splash_window.h"
#include "kv16/shell/command_line.h"
#include "kv16/record/record_page.h"
#include "kv16/sections/profile_panel.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"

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


const char* const kProjectFilter = "File Korvane KV5 |*.KV5|File Korvane BAK |*.BAK|";

}  // namespace

// ---------------------------------------------------------------------------
// Start-up.

void MainWindow::Form_Load(const StartOptions& options) {
  starting_ = true;
  const struct StartingEnds {
    bool& flag;
    ~StartingEnds() { flag = false; }
  } starting_ends{starting_};
  korvane::set_program_title("Korvane V.17 ");
  record_->set_breakfind_open(false);
  su_context().Polarity_Sign = -1;

  const QString separator =
      options.decimal_separator.value_or(QString(QLocale::system().decimalPoint()));
  if (separator != ".") {
    if (korvane::message_box(QString::fromUtf8(kDecimalSeparatorOffer.data(),
                                               static_cast<int>(kDecimalSeparatorOffer.size())),
                             Buttons::kOkCancel, Icon::kNone, app_title()) == Answer::kOk) {
      // The suite's own process reads and writes numbers with "."; the
      // desktop's setting is not the program's to change.
      QLocale::setDefault(QLocale::c());
    }
  }

  show();
  SSTab1_->setCurrentIndex(0);
  fill_lists();
  DisplayState& display = display_state();
  ProjectModel& model = project_model();
  model.Shot_Geometry_Valid = true;
  model.Nb_Geophones = 24;
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  display.Zoom_Distance = 1;
  display.Zoom_Time = 1;
  profile_->set_explosion_depth_text({});
  SSTab1_->setCurrentIndex(0);

  if (auto read = Read_Settings(); !read) {
    korvane::message_box(QString::fromUtf8(kSettingsErrorMessage.data(),
                                           static_cast<int>(kSettingsErrorMessage.size())),
                         Buttons::kOk, Icon::kCritical, app_title());
  }
  Settings& values = settings();
  if (values.Line_Width == 0) values.Line_Width = 1;
  if (values.Paper_Time_Scale == 0) values.Paper_Time_Scale = 1;
  if (values.Paper_Distance_Scale == 0) values.Paper_Distance_Scale = 1;
  set_recent_captions(recent_captions(model.Project_File, values.Recent_Files));
  set_check_marks();
  // Text19 shows the level file the settings keep; the chart step copies it
  // back into the setting.
  parameters_->set_colour_scale_text(qs(values.Color_Scale_File));
  travel_->set_chart_font(values.Font_Name);
  travel_->set_chart_cursor(Qt::CrossCursor);

  const QDate today = options.today
                          ? QDate((*options.today)[0], (*options.today)[1], (*options.today)[2])
                          : QDate::currentDate();
  date_text_ = Make_Date_Text(today.year(), today.month(), today.day());
  parameters_->affiche_remark_grid();
  parameters_->clear_total_time();

  const auto project = command_line_project(options.args, options.current_folder);
  if (!project) {
    show_splash();
    return;
  }
  Clear_All_Plots();
  const bool opened = open_and_display_project(*project);
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  redraw_travel_time_views();
  if (opened) {
    model.SU_File = command_line_record_file(model);
    model.SU_File_Unfiltered = unfiltered_record_for(model.SU_File);
  }
}

void MainWindow::show_splash() {
  SplashWindow splash(qs(project_model().Project_File), this);
  splash.exec();
  DisplayState& display = display_state();
  switch (splash.choice()) {
    case SplashChoice::kClosed:
      break;
    case SplashChoice::kNewProfile:
      New_Project_From_SU();
      break;
    case SplashChoice::kOpenProject:
      display.Mode_Affichage.clear();
      SSTab1_->setCurrentIndex(0);
      Choose_Project_File();
      redraw_travel_time_views();
      display.Mouse_Down_X = 0;
      display.Mode_Affichage = "DROMO";
      break;
    case SplashChoice::kStart:
      SSTab1_->setCurrentIndex(0);
      break;
    case SplashChoice::kManual:
      SSTab1_->setCurrentIndex(0);
      Open_Manual();
      break;
    case SplashChoice::kDisplayLast: {
      const std::string last = action("F1_F")->text().toStdString();
      if (!may_discard_changes()) break;
      Clear_All_Plots();
      const bool opened = open_and_display_project(last);
      display.Mouse_Down_X = 0;
      display.Mode_Affichage = "DROMO";
      redraw_travel_time_views();
      if (opened &&
          korvane::message_box(" You must (re) computecomute thickness to load data in memroy",
                               Buttons::kOkCancel, Icon::kNone) == Answer::kCancel) {
        unsetCursor();
        velocity_windows_->show_depth_computation(true, true);
      }
      break;
    }
    case SplashChoice::kEnd:
      end_requested_ = true;
      // During start-up the program has no event loop yet and stops on
      // end_requested(); from the Info menu the running loop ends.
      if (!starting_) QCoreApplication::exit(0);
      break;
  }
}

void MainWindow::Version_N_Click() {
  show_splash();
}

void MainWindow::Mnu_Info_Click() {
  Open_Manual();
}

// ---------------------------------------------------------------------------
// Opening.

bool MainWindow::may_discard_changes() {
  const ProjectModel& model = project_model();
  if (!session_.modified(model)) return true;
  // A project created without a path (its overwrite declined) is named here.
  const bool unnamed = model.Project_File.empty();
  const QString name = unnamed ? QString("the new travel time") : qs(model.Project_File);
  const Answer answer = korvane::message_box("Save the changes of " + name + " ?",
                                             Buttons::kYesNoCancel, Icon::kQuestion, app_title());
  if (answer == Answer::kCancel) return false;
  if (answer == Answer::kYes)
    return unnamed ? Save_Project_As() : write_project(model.Project_File);
  return true;
}

bool MainWindow::open_and_display_project(const std::string& path) {
  travel_->clear_chart_tip();
  if (path.empty()) return false;
  const QString shown = qs(path);
  if (auto checked = check_project_path(path); !checked) {
    switch (checked.error().code) {
      case ErrorCode::kOutOfRange:
        korvane::message_box(shown + " path is too long", Buttons::kOk, Icon::kCritical);
        break;
      case ErrorCode::kNotFound:
        korvane::message_box("This file does not exist !", Buttons::kOk, Icon::kCritical);
        break;
      default:
        korvane::message_box("No KV5 file selected ", Buttons::kOk, Icon::kCritical);
        break;
    }
    return false;
  }
  const std::string checked_path = Check_File_Name(path);
  ProjectModel& model = project_model();
  auto opened = kv16::Open_Project(model, checked_path);
  if (!opened) {
    korvane::message_box(shown + " :File Error...", Buttons::kOk, Icon::kExclamation);
    return false;
  }
  setWindowTitle(qs(project_caption(model.Project_File)));
  after_project_opened();
  if (opened->grm_error) {
    const std::string grm = GRM_File_Name(model.Project_File).string();
    korvane::message_box(qs(grm) + " is not a GRM file of this project (" +
                             qs(opened->grm_error->detail) + "): its GRM results are not loaded",
                         Buttons::kOk, Icon::kExclamation, app_title());
  }
  if (const std::string warning = open_warning_text(model.Project_File, *opened);
      !warning.empty()) {
    korvane::message_box(qs(warning), Buttons::kOk, Icon::kExclamation, app_title());
  }
  return true;
}

std::string MainWindow::Check_File_Name(const std::string& path) {
  std::string checked = path;
  if (path.find(' ') != std::string::npos &&
      korvane::message_box(qs(path) + " file name contains a space, correct it ? (FOR DIRECTORY DO "
                                     "NOT CORRECT HERE ! ) ",
                           Buttons::kYesNo, Icon::kQuestion) == Answer::kYes) {
    if (auto renamed = remove_first_blank(path)) {
      checked = *renamed;
    } else {
      korvane::message_box(qs(path) + " keeps its name: " + qs(renamed.error().detail),
                           Buttons::kOk, Icon::kExclamation, app_title());
    }
  }
  if (is_read_only(checked)) {
    korvane::message_box(qs(checked) + "has READ ONLY attribut," + app_title() + " will modify it",
                         Buttons::kOk, Icon::kInformation);
    (void)make_writable(checked);
  }
  return checked;
}

void MainWindow::after_project_opened() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  parameters_->set_plot_title(qs(model.Project_File));
  parameters_->show_project_values();
  profile_->show_project_values();
  parameters_->affiche_remark_grid();
  const TimeScale scale = Time_Scale_Factor(model);
  display.Max_Pick_Time = scale.max_pick_time;
  display.Time_Factor = scale.time_factor;
  display.Zoom_Distance = 1;
  display.Zoom_Time = 1;
  travel_->clear_chart();
  record_->go_to_record(1);
  // Finds the project's record (asking when its file is missing) and shows it.
  record_->Locate_SU_File();
  session_.mark_saved(model);
}

bool MainWindow::Choose_Project_File() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  travel_->set_chart_cursor(Qt::WaitCursor);
  display.Mouse_Down_X = 0;
  display.Mouse_Down_Y = 0;
  parameters_->set_plot_title(qs(std::filesystem::path(model.Project_File).filename().string()));
  korvane::FileDialogOptions dialog;
  dialog.title = "Korvane File selection";
  dialog.filter = kProjectFilter;
  dialog.file_name = "*.KV5";
  dialog.initial_folder = qs(model.Project_Dir);
  const auto chosen = korvane::open_file_dialog(dialog);
  bool opened = false;
  if (chosen && may_discard_changes()) {
    const std::string path = chosen->toStdString();
    opened = open_and_display_project(path);
    if (opened) {
      push_recent_file(settings().Recent_Files, project_model().Project_File);
      std::array<std::string, 6> captions = settings().Recent_Files;
      set_recent_captions(captions);
    }
    record_->go_to_record(1);
  }
  travel_->set_chart_cursor(Qt::CrossCursor);
  return opened;
}

void MainWindow::NewDromoName_Click() {
  DisplayState& display = display_state();
  display.Mode_Affichage.clear();
  const bool opened = Choose_Project_File();
  Clear_All_Plots();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  redraw_travel_time_views();
  profile_->Dessine_profile();
  // A cancelled choice leaves the open project as it was: nothing to ask.
  if (!opened) return;
  ProjectModel& model = project_model();
  if (!korvane::file_exists(model.SU_File)) {
    if (korvane::message_box("Do you want to locate the SU File", Buttons::kYesNo, Icon::kNone,
                             app_title()) == Answer::kYes) {
      record_->Locate_SU_File();
    }
    model.SU_File_Unfiltered = unfiltered_record_for(model.SU_File);
  }
  if (korvane::file_exists(model.SU_File)) record_->Display_Field_Record();
  korvane::message_box(" You must (re)compute all thickness to load data in memroy", Buttons::kOk,
                       Icon::kInformation);
  velocity_windows_->show_depth_computation(true, false);
}

void MainWindow::Recent_Click(int entry) {
  QAction* item = action(("F" + std::to_string(entry) + "_F").c_str());
  if (item == nullptr || !may_discard_changes()) return;
  Clear_All_Plots();
  const bool opened = open_and_display_project(item->text().toStdString());
  if (opened && entry == 2) {
    korvane::message_box(" You must (re) compute thicknesses to load data in memory",
                         Buttons::kOk, Icon::kInformation);
    velocity_windows_->show_depth_computation(true, false);
  }
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  redraw_travel_time_views();
}

void MainWindow::NBak_Click() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  korvane::FileDialogOptions dialog;
  dialog.title = "Korvane BAK KV5 selection";
  dialog.filter = "File Korvane KV5 |*.BAK|";
  dialog.file_name = "*.BAK";
  dialog.initial_folder = qs(model.Project_Dir);
  const auto chosen = korvane::open_file_dialog(dialog);
  if (!chosen || model.Project_File.empty()) return;
  const std::string project = model.Project_File;
  const QString kept = qs(replaced_copy_name(project).string());
  if (korvane::message_box("Replace " + qs(project) + " with " + *chosen + " ?" + "\r\n" +
                               "The replaced file is kept as " + kept,
                           Buttons::kYesNo, Icon::kQuestion, app_title()) != Answer::kYes) {
    return;
  }
  display.Mode_Affichage.clear();
  auto restored = restore_backup(project, chosen->toStdString());
  if (!restored) {
    korvane::message_box(qs(restored.error().detail) + " :File Error...", Buttons::kOk,
                         Icon::kExclamation);
    display.Mode_Affichage = "DROMO";
    return;
  }
  Clear_All_Plots();
  open_and_display_project(project);
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  redraw_travel_time_views();
}

// ---------------------------------------------------------------------------
// Saving.

bool MainWindow::write_project(const std::string& path) {
  ProjectModel& model = project_model();
  if (!session_.may_write(model) || path.empty()) return false;
  if (auto written = Write_Project_File(model, path); !written) {
    korvane::message_box(qs(path) + " :File Error...", Buttons::kOk, Icon::kExclamation);
    return false;
  }
  const ProjectSavedNotice notice = after_project_saved(path, display_state());
  setWindowTitle(qs(notice.caption));
  if (notice.message)
    korvane::message_box(qs(*notice.message), Buttons::kOk, Icon::kInformation, app_title());
  session_.mark_saved(model);
  return true;
}

void MainWindow::SaveName_Click() {
  // A project created in this run without a path asks for one.
  if (session_.loaded && project_model().Project_File.empty()) {
    Save_Project_As();
    return;
  }
  if (!session_.may_write(project_model())) {
    korvane::message_box("No files loaded", Buttons::kOk, Icon::kCritical);
    return;
  }
  write_project(project_model().Project_File);
}

void MainWindow::Save_As_Click() {
  Save_Project_As();
}

bool MainWindow::Save_Project_As() {
  ProjectModel& model = project_model();
  if (!session_.loaded) {
    korvane::message_box("No files loaded", Buttons::kOk, Icon::kCritical);
    return false;
  }
  korvane::FileDialogOptions dialog;
  dialog.title = "Select a Korvane File ";
  dialog.filter = "Fichier Korvane *.KV5";
  dialog.file_name = qs(model.Project_File);
  dialog.initial_folder = qs(model.Project_Dir);
  const auto chosen = korvane::save_file_dialog(dialog);
  if (!chosen || chosen->isEmpty()) return false;
  const std::string path = save_as_path(chosen->toStdString());
  // The dialog asked about the name it gave, not about the one ".KV5" makes.
  if (path != chosen->toStdString() && !korvane::confirm_replace(qs(path))) return false;
  if (auto written = Write_Project_File(model, path); written) {
    model.Project_File = path;
    const ProjectSavedNotice notice = after_project_saved(path, display_state());
    setWindowTitle(qs(notice.caption));
    if (notice.message)
      korvane::message_box(qs(*notice.message), Buttons::kOk, Icon::kInformation, app_title());
    session_.mark_saved(model);
    return true;
  }
  korvane::message_box(qs(path) + " :File Error...", Buttons::kOk, Icon::kExclamation);
  auto emergency = emergency_save(model, korvane::work_folder());
  if (emergency) {
    korvane::message_box("The travel time has been saved as " + qs(emergency->string()),
                         Buttons::kOk, Icon::kCritical);
  }
  return false;
}

void MainWindow::backup_Click() {
  QAction* entry = action("backup");
  if (korvane::message_box("Would you make a backup copy of your KV5 files ?", Buttons::kYesNo,
                           Icon::kNone, app_title()) == Answer::kYes) {
    entry->setText("Backup copy enable");
    settings().Backup_On = true;
  } else {
    entry->setText("No Backup copy");
    settings().Backup_On = false;
  }
}

// ---------------------------------------------------------------------------
// Drawing.

void MainWindow::redraw_travel_time_views() {
  ProjectModel& model = project_model();
  if (model.Nb_Shots == 0 && session_.loaded) open_and_display_project(model.Project_File);
  travel_->draw_travel_times(pick_grid_->grid());
  // The tab control's width: a hidden page keeps the size it had when shown.
  pick_grid_->fit_width(SSTab1_->width());
}

void MainWindow::Clear_All_Plots() {
  travel_->clear_chart();
  section_->clear();
  SSTab1_->setCurrentIndex(0);
}

void MainWindow::Back_To_Dromo() {
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  SSTab1_->setCurrentIndex(0);
  redraw_travel_time_views();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  SSTab1_->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------
// Toolbar, companion programs and shut-down.

void MainWindow::Start_Conversion_Program() {
  (void)Write_Settings();
  if (!korvane::start_suite_program("conversion")) {
    korvane::message_box("Unable to shell application:" + korvane::suite_program_path("conversion"),
                         Buttons::kOk, Icon::kNone);
  }
}

void MainWindow::Start_Fieldconv() {
  if (!korvane::start_suite_program("fieldconv")) {
    korvane::message_box("Unable to shell application:" + korvane::suite_program_path("fieldconv"),
                         Buttons::kOk, Icon::kNone);
  }
}

void MainWindow::SEG22SU_Click() {
  (void)Write_Settings();
  Start_Fieldconv();
}

void MainWindow::Fin_Mnu_Click() {
  if (korvane::message_box("This will end your Korvane session", Buttons::kYesNo, Icon::kNone,
                           app_title()) != Answer::kYes) {
    return;
  }
  (void)Write_Settings();
  Unload_All_Forms();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!end_requested_ && !unloaded_) Form_Unload();
  event->accept();
}

void MainWindow::Form_Unload() {
  unloaded_ = true;
  ProjectModel& model = project_model();
  const ShutdownQuestions questions = shutdown_questions(session_, model);
  // A project created without a path is saved under the name the user gives.
  const bool unnamed = model.Project_File.empty();
  const QString project = unnamed ? QString("the new travel time") : qs(model.Project_File);
  if (questions.ask_record && korvane::message_box("Record " + project, Buttons::kYesNo,
                                                   Icon::kNone, app_title()) == Answer::kYes) {
    if (unnamed) {
      Save_Project_As();
    } else {
      write_project(model.Project_File);
    }
  }
  if (questions.ask_backup &&
      korvane::message_box("Record a Back Up file of " + project, Buttons::kYesNo, Icon::kNone,
                           app_title()) == Answer::kYes) {
    (void)Backup_Project(model.Project_File);
  }
  (void)Write_Settings();
  Unload_All_Forms();
}

void MainWindow::Unload_All_Forms() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) window->close();
  }
}

}  // namespace kv16
