// The main window's toolbar (buttons, tool tips, actions), the Display menu's
// language, width and colour entries, the checks of "Depth Calculation" and
// "Generalized Reciprocal Method", "Old KV4 to KV5" and "Time pick scale or
// shift".

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <filesystem>
#include <string>

#include "kv16/depth/delay_time_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/settings_file.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/toolbar_actions.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/profile.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

// Stands for the desktop's associated program: records what it was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

struct ButtonRow {
  const char* key;
  const char* tool_tip;
  bool enabled;
};

// In toolbar order, after the first separator.
constexpr ButtonRow kButtons[] = {
    {"open", "Open existing KV5 File", true},
    {"kv4", "Start a new traveltime", true},
    {"erase", "Move up/down a traveltime", true},
    {"save", "Save KV5 File", true},
    {"tosu", "Seismograph File conversion", true},
    {"dromo", "Display travel time", true},
    {"Double", "Display dromo + field record", true},
    {"edit", "EDIT travel time informations", true},
    {"quick", "Quick interpretation", true},
    {"fantom", "Fantoming travel time", true},
    {"vitess1", "velocity / linear regression ", true},
    {"velo2", "velocity / Straight line ", true},
    {"ruler", "velocity reference line", true},
    {"vitess3", "True velocity", true},
    {"sum", "Thickness computation", true},
    {"print", "Print travel time or profile", true},
    {"drawing", "display profile", true},
    {"smallcap", "delay /ABC method", true},
    {"GRM", "GRM Method", true},
    {"abc", "Record abc result", true},
    {"find", "Zoom", true},
    {"nozoom", "No more zoom", true},
    {"frequency", "SU enhancement", true},
    {"herz", "Frequency spectrum", true},
    {"help", "Launch help file", true},
    {"ruler2", "Display ruler", true},
    {"stop", "Exit Korvane", true},
};

class ToolbarTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(program_folder_);
    env_.set("KORVANE_BIN_DIR", program_folder_.c_str());
    project_model() = {};
    display_state() = {};
    su_context() = {};
    settings() = {};
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
  }
  void TearDown() override { window_.reset(); }

  QAction* entry(const char* name) { return window_->findChild<QAction*>(name); }
  QToolBar* toolbar() { return window_->findChild<QToolBar*>("Toolbar1"); }

  // A project of `receivers` receivers and 2 shots, every pick 10 ms but
  // shot 2 receiver 1 (no pick).
  void small_project(int16_t receivers) {
    ProjectModel& model = project_model();
    model.Nb_Shots = 2;
    model.Nb_Geophones = receivers;
    model.Line_Length = 100;
    Size_Project_Arrays(model);
    for (int s = 1; s <= 2; ++s) {
      for (int r = 1; r <= receivers; ++r) model.Picks(s, r) = 10;
    }
    model.Picks(2, 1) = 0;
  }

  TempFolder folder_;
  const fs::path program_folder_ = folder_ / "program folder";
  EnvGuard env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ToolbarTest, ButtonsInOrderWithTheirToolTips) {
  const QList<QAction*> actions = toolbar()->actions();
  ASSERT_EQ(actions.size(), 30);  // separator, 27 buttons, separator, "combo1"
  EXPECT_TRUE(actions.front()->isSeparator());
  EXPECT_TRUE(actions[28]->isSeparator());
  QWidget* placeholder = toolbar()->widgetForAction(actions.back());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->objectName(), "combo1");
  for (std::size_t k = 0; k < std::size(kButtons); ++k) {
    const ButtonRow& row = kButtons[k];
    SCOPED_TRACE(row.key);
    QAction* button = actions[static_cast<qsizetype>(k + 1)];
    EXPECT_EQ(button->objectName(), QString("Toolbar1_") + row.key);
    EXPECT_EQ(button->toolTip(), row.tool_tip);
    EXPECT_EQ(button->statusTip(), row.tool_tip);
    EXPECT_EQ(button->isEnabled(), row.enabled);
    EXPECT_FALSE(button->isCheckable());
  }
}

// The menus nest as the program always had them, with their shortcuts.
TEST_F(ToolbarTest, MenusNestWithTheirShortcuts) {
  struct Row {
    const char* entry;
    std::vector<QString> path;  // menu titles from the menu bar down
    QString shortcut;
  };
  const Row rows[] = {
      {"VelCalcul", {"&Processing", "Velocity determination"}, "Ctrl+V"},
      {"Vel2name", {"&Processing", "Velocity determination"}, "Ctrl+S"},
      {"v_r", {"&Processing", "Velocity determination"}, ""},
      {"IT_Compute", {"&Processing"}, "Ctrl+K"},
      {"PhantomName", {"&Processing"}, "Ctrl+Z"},
      {"QuickInterpretation", {"&Processing"}, "Ctrl+E"},
      {"DTDetName", {"&Processing", "Delay Times (ABC)"}, "Ctrl+L"},
      {"DepthName", {"&Processing", "Delay Times (ABC)"}, "Ctrl+I"},
      {"NEditABC", {"&Processing", "Delay Times (ABC)"}, ""},
      {"MnuDisplayelay", {"&Processing", "Delay Times (ABC)"}, ""},
      {"GRM_mnu", {"&Processing"}, "Ctrl+G"},
      {"French_M", {"&Utility", "Language (Printed texts)"}, ""},
      {"Vel_line_Col_Mnu", {"&Utility", "Display options", "Velocity line"}, ""},
      {"Large_Mnu", {"&Utility", "Display options", "Velocity line", "Draw width"}, ""},
      {"Thin_Mnu", {"&Utility", "Display options", "Velocity line", "Draw width"}, ""},
      {"Fldrec", {"&Utility", "Trace management"}, ""},
      {"Font_Mnu", {"&Utility"}, ""},
      {"MultiScreen", {"Screen Display"}, ""},
      {"TShift", {"Screen Display"}, ""},
      {"Zerop", {"Screen Display"}, ""},
      {"S2", {"Screen Display"}, ""},
      {"S5", {"Screen Display"}, ""},
      {"TT_Mnu", {"Screen Display"}, ""},
      {"TT_IT_MN", {"Screen Display"}, ""},
      {"theoric", {"Screen Display"}, ""},
      {"color_1", {"&Utility", "Display options", "Travel time color"}, ""},
      {"color_2", {"&Utility", "Display options", "Travel time color"}, ""},
      {"Copy_M", {"&Utility"}, ""},
      {"Clear_M", {"&Utility"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    QAction* item = entry(row.entry);
    ASSERT_NE(item, nullptr);
    std::vector<QString> path;
    for (QObject* parent = item->parent(); auto* menu = qobject_cast<QMenu*>(parent);
         parent = parent->parent()) {
      path.insert(path.begin(), menu->title());
    }
    EXPECT_EQ(path, row.path);
    EXPECT_EQ(item->shortcut().toString(), row.shortcut);
  }
  EXPECT_EQ(entry("French_M")->text(), QString::fromUtf8("Fran\u00e7ais"));
  EXPECT_FALSE(entry("Font_Mnu")->isEnabled());
  for (QAction* top : window_->menuBar()->actions()) {
    EXPECT_NE(top->text(), "&Display") << "no menu of our own";
  }
}

TEST_F(ToolbarTest, UnknownKeyAndSeparatorDoNothing) {
  ScriptedDialogs dialogs;  // any box would fail the test
  const DisplayState before = display_state();
  window_->Toolbar1_ButtonClick("");
  window_->Toolbar1_ButtonClick("combo1");
  window_->Toolbar1_ButtonClick("OPEN");
  EXPECT_EQ(display_state().Mode_Affichage, before.Mode_Affichage);
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ToolbarTest, NoZoomResetsBothFactorsAndSwitchesTheScrollBarOff) {
  display_state().Zoom_Distance = 4;
  display_state().Zoom_Time = 2;
  auto* scroll = window_->findChild<QScrollBar*>("HScroll1");
  ASSERT_NE(scroll, nullptr);
  scroll->setEnabled(true);
  window_->Toolbar1_ButtonClick("nozoom");
  EXPECT_EQ(display_state().Zoom_Distance, 1);
  EXPECT_EQ(display_state().Zoom_Time, 1);
  EXPECT_FALSE(scroll->isEnabled());
}

TEST_F(ToolbarTest, HerzShowsTheRecordAndArmsTheSpectrum) {
  auto* tabs = window_->findChild<QTabWidget*>("SSTab1");
  tabs->setCurrentIndex(0);
  window_->record_page().record_mouse().Spectrum_Select = false;
  window_->Toolbar1_ButtonClick("herz");
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(window_->record_page().record_mouse().Spectrum_Select);
}

TEST_F(ToolbarTest, DoubleOpensTheSecondChartBesideTheRecordAndClosesIt) {
  auto* tabs = window_->findChild<QTabWidget*>("SSTab1");
  tabs->setCurrentIndex(0);
  window_->Toolbar1_ButtonClick("Double");
  auto* second = window_->findChild<QWidget*>("Travel_Time_2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(display_state().Travel_Time_2_Open, 1);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(second->isVisible());
  // Off the record's tab it is hidden, not closed.
  tabs->setCurrentIndex(1);
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(display_state().Travel_Time_2_Open, 1);
  tabs->setCurrentIndex(2);
  EXPECT_TRUE(second->isVisible());
  window_->Toolbar1_ButtonClick("Double");
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(display_state().Travel_Time_2_Open, 0);
}

TEST_F(ToolbarTest, RulerOpensOnlyOnTheTravelTimeAndRecordTabs) {
  auto* tabs = window_->findChild<QTabWidget*>("SSTab1");
  struct Row {
    const char* name;
    int tab;
    bool opens;
  };
  const Row rows[] = {{.name = "pick grid", .tab = 1, .opens = false},
                      {.name = "profile", .tab = 3, .opens = false},
                      {.name = "travel time", .tab = 0, .opens = true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tabs->setCurrentIndex(row.tab);
    window_->Toolbar1_ButtonClick("ruler2");
    QWidget* ruler = nullptr;
    for (QWidget* child : window_->findChildren<QWidget*>()) {
      if (child->isWindow() && child->windowTitle() == "Ruler" && child->isVisible()) ruler = child;
    }
    EXPECT_EQ(ruler != nullptr, row.opens);
    if (ruler != nullptr) ruler->close();
  }
}

TEST_F(ToolbarTest, EditOpensTheNotesFileBesideTheProject) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  const fs::path project = folder_ / "Line One" / "Demo.KV5";
  fs::create_directories(folder_ / "Line One");
  write_file(folder_ / "Line One" / "Demo.rtf", "notes");
  project_model().Project_File = project.string();
  window_->Toolbar1_ButtonClick("edit");
  project_model().Project_File.clear();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
    window_->Toolbar1_ButtonClick("edit");
  }
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(recorder.opened.front().toLocalFile().toStdString(),
            (folder_ / "Line One" / "Demo.rtf").string());
}

TEST_F(ToolbarTest, FrequencyStartsReverseWithTheProjectOrSaysItCannot) {
  project_model().Project_File = (folder_ / "a b.KV5").string();
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      QString::fromStdString("Unable to shell " + (program_folder_ / "reverse").string()),
      Answer::kOk);
  window_->Toolbar1_ButtonClick("frequency");
}

TEST_F(ToolbarTest, GrmAsksForTheTotalTimeOnlyWhileItIsZero) {
  const QString prompt =
      "You must enter Total time (=Reciprocal time determined with Delay module) <0 for EXIT";
  struct Row {
    const char* name;
    std::optional<QString> answer;
    double total_time;
  };
  const Row rows[] = {{.name = "zero ends", .answer = "0", .total_time = 0},
                      {.name = "negative ends", .answer = "-3", .total_time = -3},
                      {.name = "cancel ends", .answer = std::nullopt, .total_time = 0},
                      {.name = "text ends", .answer = "abc", .total_time = 0},
                      {.name = "a time goes on", .answer = "42.5ms", .total_time = 42.5}};
  auto* tabs = window_->findChild<QTabWidget*>("SSTab1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    project_model().Total_Time = 0;
    tabs->setCurrentIndex(2);
    ScriptedDialogs dialogs;
    dialogs.expect_input(prompt, row.answer);
    // With a total time the analysis window opens, which this empty project
    // refuses.
    if (row.total_time > 0)
      dialogs.expect_message("First, you must determine Delay Times", Answer::kOk);
    window_->Toolbar1_ButtonClick("GRM");
    EXPECT_EQ(value_of(project_model().Total_Time), row.total_time);
    EXPECT_EQ(tabs->currentIndex(), row.total_time > 0 ? 0 : 2);
  }
  ScriptedDialogs dialogs;  // set already: no question
  dialogs.expect_message("First, you must determine Delay Times", Answer::kOk);
  window_->Toolbar1_ButtonClick("GRM");
  EXPECT_EQ(value_of(project_model().Total_Time), 42.5);
}

TEST_F(ToolbarTest, PrintStartsTheLayoutProgramOnce) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("Unable to shell ", Answer::kOk, Match::kContains);
  QAction* print = window_->findChild<QAction*>("Toolbar1_print");
  print->trigger();
  EXPECT_EQ(dialogs.shown().size(), 1u);  // one start, not two
  EXPECT_EQ(window_->findChild<QWidget*>("Dromo")->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ToolbarTest, LanguageEntriesCheckOneAndReachTheSettings) {
  const char* names[] = {"English_M", "French_M", "Spanish_M", "German_M", "Italian_M"};
  entry("Italian_M")->trigger();
  EXPECT_TRUE(settings().language.Lang_Italian);
  entry("English_M")->trigger();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(entry(name)->isChecked(), std::string(name) == "English_M");
  }
  EXPECT_TRUE(settings().language.Lang_English);
  EXPECT_FALSE(settings().language.Lang_Italian);
  EXPECT_EQ(entry("French_M")->text(), QString::fromUtf8("Français"));

  entry("German_M")->trigger();
  korvane::Profile profile;
  ASSERT_TRUE(write_settings(settings(), program_folder_, profile));
  EXPECT_EQ(profile.value("korvane", "Langue"), "G");
  LanguageFlags read_back;
  read_language_flags(profile, read_back);
  EXPECT_TRUE(read_back.Lang_German);
  EXPECT_FALSE(read_back.Lang_English);
}

TEST_F(ToolbarTest, WidthEntriesAndColourDialog) {
  entry("Thin_Mnu")->trigger();
  EXPECT_EQ(settings().Line_Width, 1);
  EXPECT_TRUE(entry("Thin_Mnu")->isChecked());
  entry("Large_Mnu")->trigger();
  EXPECT_EQ(settings().Line_Width, 2);
  EXPECT_TRUE(entry("Large_Mnu")->isChecked());
  EXPECT_FALSE(entry("Thin_Mnu")->isChecked());

  ScriptedDialogs dialogs;
  dialogs.expect_colour(0x00FF00, "Korvane Color selection");
  dialogs.expect_colour(std::nullopt, "Korvane Color selection");
  entry("Vel_line_Col_Mnu")->trigger();
  EXPECT_EQ(settings().Velocity_Line_Color, 0x00FF00u);
  entry("Vel_line_Col_Mnu")->trigger();  // cancelled: the colour stays
  EXPECT_EQ(settings().Velocity_Line_Color, 0x00FF00u);
  EXPECT_FALSE(entry("Font_Mnu")->isEnabled());
}

// Entries whose windows are not built yet are disabled; the delay-time
// entries that work on the open project stay enabled.
TEST_F(ToolbarTest, OnlyEntriesThatLeadSomewhereAreEnabled) {
  EXPECT_TRUE(entry("DepthName")->isEnabled());
  EXPECT_TRUE(entry("DTDetName")->isEnabled());
  EXPECT_TRUE(entry("Print_Comput")->isEnabled());
  EXPECT_TRUE(entry("GRM_mnu")->isEnabled());
  EXPECT_TRUE(entry("PhantomName")->isEnabled());
  EXPECT_TRUE(entry("NEditABC")->isEnabled());
  EXPECT_TRUE(entry("MnuDisplayelay")->isEnabled());
}

TEST_F(ToolbarTest, PickScalingScalesOrShiftsTheChosenProject) {
  small_project(3);
  const fs::path project = folder_ / "line 1.KV5";
  ASSERT_TRUE(Write_Project_File(project_model(), project));
  struct Row {
    const char* name;
    QString choice;
    QString prompt;
    QString value;
    float picked;    // shot 1 receiver 1, was 10
    float unpicked;  // shot 2 receiver 1, was 0
  };
  const Row rows[] = {
      {.name = "scale",
       .choice = "1",
       .prompt = " Enter the factor to apply to all FBP",
       .value = "1.1",
       .picked = 11,
       .unpicked = 0},
      {.name = "shift down",
       .choice = "2",
       .prompt = " Enter the time (ms) to add or substract (negative value) to all FBP",
       .value = "-2",
       .picked = 8,
       .unpicked = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    dialogs.expect_input("Type 1 to scale all FBP", row.choice, Match::kContains);
    // The picks changed by the row before are not saved yet.
    if (&row != &rows[0])
      dialogs.expect_message("Save the changes of", Answer::kNo, Match::kContains);
    dialogs.expect_open_file(QString::fromStdString(project.string()), "Korvane File selection");
    // The project is opened as every open does: its name and its record.
    dialogs.expect_message("file name contains a space", Answer::kNo, Match::kContains);
    dialogs.expect_message("Do you want to display field record", Answer::kNo);
    dialogs.expect_input(row.prompt, row.value);
    dialogs.expect_message("FBP time updated, Save your new travel time", Answer::kOk);
    entry("shiftFBP")->trigger();
    ASSERT_EQ(project_model().Project_File, project.string());
    EXPECT_FLOAT_EQ(project_model().Picks(1, 1), row.picked);
    EXPECT_FLOAT_EQ(project_model().Picks(2, 1), row.unpicked);
    EXPECT_TRUE(window_->session().modified(project_model()));
  }
  // "0" first: nothing else is asked.
  ScriptedDialogs dialogs;
  dialogs.expect_input("Type 1 to scale all FBP", "0", Match::kContains);
  entry("shiftFBP")->trigger();
  EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(ToolbarTest, OldFileConversionWritesTheNewFile) {
  const fs::path old_file = folder_ / "old line" / "line1.kv4";
  fs::create_directories(old_file.parent_path());
  // 1 shot, 1 receiver at 12.5 units (125 tenths); the file ends after its SU path.
  std::string text = " 1  100  1 \r\n 50 \r\n";
  for (int row = 1; row <= 12; ++row) text += row == 10 ? " 125 " : " 0 ";
  text += "\r\n 0  0  0 \r\n";
  for (int k = 0; k < 10; ++k) text += " 400 ";
  text += "\r\n";
  for (int k = 0; k < 20; ++k) text += " 0 ";
  text += "\r\n/data/LINE1.SU\r\n";
  write_file(old_file, text);
  const fs::path new_file = folder_ / "old line" / "line1.kv5";

  ScriptedDialogs dialogs;
  dialogs.expect_open_file(std::nullopt, "Old Korvane file");
  window_->findChild<QAction*>("KV57")->trigger();
  EXPECT_FALSE(fs::exists(new_file));

  dialogs.expect_open_file(QString::fromStdString(old_file.string()), "Old Korvane file");
  dialogs.expect_save_file(QString::fromStdString(new_file.string()), "New Korvane file");
  dialogs.expect_message(QString::fromStdString(new_file.string()) + " has been recorded",
                         Answer::kOk);
  window_->findChild<QAction*>("KV57")->trigger();
  ASSERT_TRUE(fs::exists(new_file));
  EXPECT_NE(read_file(new_file).find(" 1250 "), std::string::npos);
  EXPECT_EQ(project_model().Project_Dir, old_file.parent_path().string() + "/");
  const auto& shown = dialogs.shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[2].file.file_name.toStdString(), new_file.string());

  // The new file's name stands there now: the dialog asks, and No (then
  // Cancel) leaves the folder as it was.
  write_file(new_file, "a newer project");
  const auto before = korvane::test_support::folder_contents(old_file.parent_path());
  dialogs.expect_open_file(QString::fromStdString(old_file.string()), "Old Korvane file");
  dialogs.expect_save_file(QString::fromStdString(new_file.string()), "New Korvane file");
  dialogs.expect_replace(Answer::kNo);
  window_->findChild<QAction*>("KV57")->trigger();
  EXPECT_EQ(korvane::test_support::folder_contents(old_file.parent_path()), before);
  dialogs.expect_open_file(QString::fromStdString(old_file.string()), "Old Korvane file");
  dialogs.expect_save_file(QString::fromStdString(new_file.string()), "New Korvane file");
  dialogs.expect_replace(Answer::kYes);
  dialogs.expect_message(QString::fromStdString(new_file.string()) + " has been recorded",
                         Answer::kOk);
  window_->findChild<QAction*>("KV57")->trigger();
  EXPECT_NE(read_file(new_file).find(" 1250 "), std::string::npos);
}

// 2 shots at 0 and 100 of a 100-unit line, 2 receivers at 25 and 75.
ProjectModel overlay_project() {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 2;
  model.Line_Length = 100;
  Size_Project_Arrays(model);
  model.Shot_Position[1] = 0;
  model.Shot_Position[2] = 100;
  model.Receiver_Table(receiver_row::kDistance, 1) = 25;
  model.Receiver_Table(receiver_row::kDistance, 2) = 75;
  return model;
}

TEST_F(ToolbarTest, DisplayDelayDrawsOverTheChart) {
  project_model() = overlay_project();
  project_model().Receiver_Table(receiver_row::kIT2, 1) = 5;
  display_state().Time_Factor = 1;
  display_state().Zoom_Distance = 1;
  auto* chart = window_->findChild<korvane::CanvasWidget*>("Dromo");
  const std::size_t before = chart->canvas().recorded().size();
  const std::string mode = display_state().Mode_Affichage;
  entry("MnuDisplayelay")->trigger();
  const auto& drawn = chart->canvas().recorded();
  ASSERT_EQ(drawn.size(), before + 2);
  EXPECT_EQ(drawn[before].kind, korvane::PrimitiveKind::kPoint);
  EXPECT_EQ(drawn[before + 1].kind, korvane::PrimitiveKind::kCircle);
  EXPECT_EQ(drawn[before + 1].colour, 0xFF00FFu);  // magenta
  EXPECT_EQ(display_state().Mode_Affichage, mode);
}

TEST_F(ToolbarTest, ToolbarSitsAboveTheTabs) {
  window_->show();
  QTest::qWait(50);
  QToolBar* bar = toolbar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GT(bar->height(), 0);
  const QWidget* tabs = window_->findChild<QTabWidget*>("SSTab1");
  EXPECT_LE(bar->mapTo(window_.get(), QPoint(0, bar->height())).y(),
            tabs->mapTo(window_.get(), QPoint(0, 0)).y());
}

TEST_F(ToolbarTest, StopEndsTheSessionAndWritesTheSettings) {
  const fs::path settings_dir = folder_ / "settings";
  fs::create_directories(settings_dir);
  env_.set("KORVANE_WINDIR", settings_dir.c_str());
  entry("Spanish_M")->trigger();
  window_->show();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("This will end your Korvane 16.5 session", Answer::kOk);
    window_->Toolbar1_ButtonClick("stop");
    EXPECT_EQ(dialogs.shown().front().title, "Korvane 16.5");
  }
  EXPECT_FALSE(window_->isVisible());
  const auto profile = korvane::Profile::load(settings_dir / "Korvan32.INI");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->value("korvane", "Langue"), "S");
}

// The delay-time and depth entries open their windows, each built once.
TEST_F(ToolbarTest, DelayAndDepthEntriesOpenTheirWindows) {
  small_project(6);
  project_model().Project_File = (folder_ / "120.KV5").string();
  project_model().Project_Name = "120";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" You must first determine intercept Times ", Answer::kOk);
    entry("DepthName")->trigger();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(window_->findChild<QDialog*>("ABCGridF"), nullptr);
  }
  // A delay at receiver 6 alone is enough.
  project_model().Receiver_Table(receiver_row::kDelayTime, 6) = 14;
  entry("DepthName")->trigger();
  QDialog* abc = window_->findChild<QDialog*>("ABCGridF");
  ASSERT_NE(abc, nullptr);
  EXPECT_TRUE(abc->isVisible());
  EXPECT_EQ(display_state().Mode_Affichage, "ABC");
  abc->close();

  entry("Print_Comput")->trigger();
  QDialog* results = window_->findChild<QDialog*>("resu");
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->isVisible());
  EXPECT_TRUE(results->windowTitle().startsWith("Seismic Profile  120 "));
  results->close();

  entry("DTDetName")->trigger();
  QDialog* delay = window_->findChild<QDialog*>("DelayF");
  ASSERT_NE(delay, nullptr);
  EXPECT_TRUE(delay->isVisible());
  EXPECT_EQ(display_state().Mode_Affichage, "DELAY");
  delay->close();
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  entry("DTDetName")->trigger();
  EXPECT_EQ(window_->findChildren<QDialog*>("DelayF").size(), 1);
  // The delay window's way on opens that same ABC depth window again.
  auto* delay_times = qobject_cast<DelayWindow*>(window_->findChild<QDialog*>("DelayF"));
  ASSERT_NE(delay_times, nullptr);
  delay_times->Command4_Click();
  EXPECT_FALSE(delay_times->isVisible());
  EXPECT_TRUE(abc->isVisible());
  EXPECT_EQ(window_->findChildren<QDialog*>("ABCGridF").size(), 1);
  EXPECT_EQ(display_state().Mode_Affichage, "ABC");
}

// "drawing" draws the depth section in mode "Profil" on its page.
TEST_F(ToolbarTest, DrawingShowsTheDepthSection) {
  small_project(6);
  project_model().Project_File = (folder_ / "120.KV5").string();
  for (int s = 1; s <= 2; ++s) project_model().Shot_Elevation[s] = 100;
  project_model().Shot_Position[2] = 100;
  for (QAction* action : toolbar()->actions()) {
    if (action->objectName() == "Toolbar1_drawing") action->trigger();
  }
  EXPECT_EQ(display_state().Mode_Affichage, "Profil");
  EXPECT_EQ(display_state().Dromo_State, 2);
  EXPECT_EQ(window_->findChild<QTabWidget*>("SSTab1")->currentIndex(), 4);
  EXPECT_EQ(window_->findChild<QLineEdit*>("Text27")->text(), "100");
}

}  // namespace
}  // namespace kv16

#include "main_window_toolbar_test.moc"
