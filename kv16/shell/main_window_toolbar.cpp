// kv16's main window: the toolbar's key dispatch, the Display menu's language,
// line width and colour entries, and the record's menu entries. The depth
// entries' checks are DepthWindows', the older project files and the pick
// scaling ProjectFileTools' (kv16/project/project_file_tools.h).
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

#include <filesystem>
#include <string>

#include "kv16/depth/depth_windows.h"
#include "kv16/project/program_state.h"
#include "kv16/project/settings_file.h"
#include "kv16/project/splash_window.h"
#include "kv16/project/window_title.h"
#include "kv16/record/record_page.h"
#include "kv16/record/ruler_window.h"
#include "kv16/shell/launch.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/toolbar_actions.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/process.h"

namespace kv16 {

using korvane::qs;

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;




struct LanguageEntry {
  const char* name;
  PrintLanguage language;
};

constexpr LanguageEntry kLanguageEntries[] = {
    {"English_M", PrintLanguage::kEnglish}, {"French_M", PrintLanguage::kFrench},
    {"Spanish_M", PrintLanguage::kSpanish}, {"German_M", PrintLanguage::kGerman},
    {"Italian_M", PrintLanguage::kItalian},
};

}  // namespace

void MainWindow::build_toolbar_menus() {
  for (const LanguageEntry& entry : kLanguageEntries) {
    QAction* item = action(entry.name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    const PrintLanguage language = entry.language;
    connect(item, &QAction::triggered, this, [this, language] { Language_Click(language); });
  }
  const std::pair<const char*, void (MainWindow::*)()> entries[] = {
      {"Large_Mnu", &MainWindow::Large_Mnu_Click},
      {"Thin_Mnu", &MainWindow::Thin_Mnu_Click},
      {"Vel_line_Col_Mnu", &MainWindow::Vel_line_Col_Mnu_Click},
  };
  for (const auto& [name, slot] : entries) {
    QAction* item = action(name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, slot);
  }
}

void MainWindow::Toolbar1_ButtonClick(const QString& key) {
  if (velocity_windows_->velocity_window_button(key)) return;
  DisplayState& display = display_state();
  if (key == "open") {
    display.Mode_Affichage.clear();
    Choose_Project_File();
    SSTab1_->setCurrentIndex(0);
    redraw_travel_time_views();
    display.Mouse_Down_X = 0;
    display.Mode_Affichage = "DROMO";
  } else if (key == "kv4") {
    New_Project_From_SU();
  } else if (key == "erase") {
    Show_Erase_TT();
  } else if (key == "save") {
    SaveName_Click();
  } else if (key == "tosu") {
    Start_Conversion_Program();
  } else if (key == "smallcap") {
    depth_->DTDetName_Click();
  } else if (key == "drawing") {
    depth_->Screen_Display("Profil");
  } else if (key == "dromo") {
    Back_To_Dromo();
  } else if (key == "edit") {
    open_notes_file();
  } else if (key == "print") {
    travel_->set_chart_cursor(Qt::WaitCursor);
    Start_Superprint();
    travel_->set_chart_cursor(Qt::CrossCursor);
  } else if (key == "GRM") {
    depth_->toolbar_grm();
  } else if (key == "fantom") {
    depth_->PhantomName_Click();
  } else if (key == "sum") {
    toolbar_sum();
  } else if (key == "abc") {
    Record_Delay_Result();
  } else if (key == "nozoom") {
    No_Zoom();
  } else if (key == "find") {
    if (display.Mode_Affichage == "BI") {
      korvane::message_box("Not available with this display", Buttons::kOk, Icon::kCritical,
                           app_title());
    } else {
      ZZ_Click();
    }
  } else if (key == "frequency") {
    launch(LaunchEntry::kFiltering);
  } else if (key == "herz") {
    FS_Click();
  } else if (key == "help") {
    Open_Manual();
  } else if (key == "Double") {
    toggle_travel_time_2();
  } else if (key == "ruler2") {
    const int tab = SSTab1_->currentIndex();
    if (tab == 0 || tab == 2) Show_Ruler();
  } else if (key == "stop") {
    korvane::message_box("This will end your " + app_title() + " session", Buttons::kOk,
                         Icon::kNone, app_title());
    (void)Write_Settings();
    Unload_All_Forms();
    if (!unloaded_) close();
  }
}

void MainWindow::open_notes_file() {
  const std::filesystem::path notes = notes_file_name(project_model().Project_File);
  if (notes.empty() || !korvane::open_document(qs(notes.string()))) {
    korvane::message_box("Unable to lauch NOTEPAD ", Buttons::kOk, Icon::kNone);
  }
}

void MainWindow::Language_Click(PrintLanguage language) {
  choose_language(settings().language, language);
  const LanguageFlags& flags = settings().language;
  const std::pair<const char*, bool> checks[] = {{"English_M", flags.Lang_English},
                                                 {"French_M", flags.Lang_French},
                                                 {"Spanish_M", flags.Lang_Spanish},
                                                 {"German_M", flags.Lang_German},
                                                 {"Italian_M", flags.Lang_Italian}};
  for (const auto& [name, flag] : checks) {
    if (QAction* item = action(name)) item->setChecked(flag);
  }
}

void MainWindow::Large_Mnu_Click() {
  settings().Line_Width = 2;
  action("Large_Mnu")->setChecked(true);
  action("Thin_Mnu")->setChecked(false);
}

void MainWindow::Thin_Mnu_Click() {
  settings().Line_Width = 1;
  action("Large_Mnu")->setChecked(false);
  action("Thin_Mnu")->setChecked(true);
}

void MainWindow::Vel_line_Col_Mnu_Click() {
  // A cancelled dialog keeps the colour in use.
  const auto chosen =
      korvane::colour_dialog(settings().Velocity_Line_Color, "Korvane Color selection");
  if (chosen) settings().Velocity_Line_Color = *chosen;
}

// ---------------------------------------------------------------------------
// The record's menu entries.

void MainWindow::FS_Click() {
  SSTab1_->setCurrentIndex(kFieldRecordTab);
  record_->record_mouse().Spectrum_Select = true;
}

void MainWindow::Show_Ruler() {
  if (RulerF_ == nullptr) RulerF_ = new RulerWindow(this);
  RulerF_->Open();
}

}  // namespace kv16
