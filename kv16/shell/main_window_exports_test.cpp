// The export entries of the main window's menus and toolbar.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <filesystem>
#include <functional>
#include <memory>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::crlf_lines;
using korvane::test_support::EnvGuard;
using korvane::test_support::folder_contents;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;

class ExportMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(program_folder_);
    env_.set("KORVANE_BIN_DIR", program_folder_.c_str());
    korvane::test_support::use_fixture_desktop(env_, folder_ / "empty desktop");
    project_model() = {};
    display_state() = {};
    su_context() = {};
    settings() = {};
    window_ = std::make_unique<MainWindow>();
  }
  void TearDown() override { window_.reset(); }

  // Two receivers 5 m apart and one shot, receiver 2 with a delay.
  void open_line() {
    ProjectModel& model = project_model();
    model.Project_File = (folder_ / "LINE1.KV5").string();
    Split_Project_Path(model, model.Project_File);
    model.Nb_Shots = 1;
    model.Nb_Geophones = 2;
    Size_Project_Arrays(model);
    model.Line_Length = 5;
    model.Shot_Position[1] = 0;
    model.Receiver_Table(receiver_row::kDistance, 2) = 5;
    model.Receiver_Table(receiver_row::kDelayTime, 2) = 1.5f;
    window_->pick_grid_page().fill(model);
  }

  QAction* entry(const char* name) { return window_->findChild<QAction*>(name); }

  TempFolder folder_;
  const fs::path program_folder_ = folder_ / "program folder";
  EnvGuard env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ExportMenuTest, EntriesSitInTheirMenus) {
  struct Row {
    const char* name;
    const char* caption;
    const char* menu;
  } rows[] = {
      {.name = "PLOTREFA_CNV", .caption = "KV5  to PLOTREFA", .menu = "Mnu_Convert"},
      {.name = "optim", .caption = "KV5 to SeisOpt 2D", .menu = "Mnu_Convert"},
      {.name = "Rayfract", .caption = "KV5 to Rayfract ASCII", .menu = "Mnu_Convert"},
      {.name = "DT", .caption = "Delay time", .menu = "ASCII"},
      {.name = "Z_shot", .caption = "Depth at shot point", .menu = "ASCII"},
      {.name = "Zfile", .caption = "Delay Depth computations", .menu = "ASCII"},
      {.name = "MnuDepthFile", .caption = "Distance - Depth ASCII file", .menu = "Processing_Menu"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QAction* action = entry(row.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), row.caption);
    EXPECT_TRUE(action->isEnabled());
    auto* menu = window_->findChild<QMenu*>(row.menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(action));
  }
  auto* file = window_->findChild<QMenu*>("File_Menu");
  EXPECT_EQ(window_->findChild<QMenu*>("Mnu_Convert")->title(), "KV5 File conversion");
  EXPECT_EQ(window_->findChild<QMenu*>("ASCII")->title(), "Record Korvane data in ASCII files");
  EXPECT_TRUE(file->actions().contains(window_->findChild<QMenu*>("ASCII")->menuAction()));
}

// The CSV without an XYZ file takes the distances and elevations from the
// pick grid as they stand on screen, unsaved edits included.
TEST_F(ExportMenuTest, AbcButtonRecordsTheGridAsShown) {
  open_line();
  QTableWidget* grid = window_->pick_grid_page().grid();
  ASSERT_NE(grid->item(2, 2), nullptr);
  grid->blockSignals(true);
  grid->item(2, 3)->setText("0212.50");
  grid->blockSignals(false);
  ScriptedDialogs dialogs;
  dialogs.expect_message(QString::fromUtf8("Do you have X,Y;T g\u00e9ophone location file ?"),
                         Answer::kNo);
  dialogs.expect_message("Unable to launch EXCEL ", Answer::kOk);
  window_->findChild<QAction*>("Toolbar1_abc")->trigger();
  EXPECT_EQ(dialogs.pending(), 0u);
  const std::vector<std::string> lines = crlf_lines(read_file(folder_ / "line1_delay.csv"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "LINE1; 2; 5;; 212.5; 0; 0; 0; 0; 0; 0; 0; 0");
}

TEST_F(ExportMenuTest, DelayTimeEntryWritesTheOpenProjectsDelays) {
  open_line();
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      QString::fromStdString("delay recorded in " + (folder_ / "LINE1_Delay.txt").string()),
      Answer::kOk);
  entry("DT")->trigger();
  EXPECT_EQ(crlf_lines(read_file(folder_ / "LINE1_Delay.txt"))[1],
            " 2" + std::string(12, ' ') + " 1.5 ");
}

// The tomography export reads the saved line into its own project and shows
// each shot it asks about on the chart; the open project stays as it was.
TEST_F(ExportMenuTest, RayfractShowsEachShotOnTheChart) {
  open_line();
  project_model().Picks(1, 1) = 10;
  project_model().Picks(1, 2) = 12;
  ASSERT_TRUE(Write_Project_File(project_model(), project_model().Project_File));
  project_model().Picks(1, 2) = 30;  // unsaved
  const std::string before = project_file_text(project_model());
  ScriptedDialogs dialogs;
  dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
  dialogs.expect_message("Run RAYFRACT module ?", Answer::kOk);
  dialogs.expect_input("Enter the station spacing interval", QString("5"));
  dialogs.expect_message("Do you want to use offset shots", Answer::kYes);
  dialogs.expect_input("Enter the shot  1 station number, distance= 0", QString("1"));
  dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
  dialogs.expect_message("ASC files for export to Rayfract have been written", Answer::kOk);
  entry("Rayfract")->trigger();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_file_text(project_model()), before);
  // Cleared, then the shot's curve.
  EXPECT_GT(window_->travel_time_page().chart().recorded().size(), 1u);
  const std::vector<std::string> lines = crlf_lines(read_file(folder_ / "line1.asc"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "1;1.0;2.0;0.0120;0.00;0.00");
}

// Each export named after the project, over a file that stands there: No
// leaves the folder byte for byte as it was, Yes replaces the file.
TEST_F(ExportMenuTest, ExportsAskBeforeReplacingAFileNamedAfterTheProject) {
  open_line();
  using Script = std::function<void(ScriptedDialogs&, const QString& question, Answer)>;
  struct Row {
    const char* name;
    const char* entry;
    const char* file;
    Script script;
  };
  const Row rows[] = {
      {.name = "delay time",
       .entry = "DT",
       .file = "LINE1_Delay.txt",
       .script =
           [this](ScriptedDialogs& dialogs, const QString& question, Answer answer) {
             dialogs.expect_message(question, answer);
             if (answer == Answer::kYes) {
               dialogs.expect_message(
                   QString::fromStdString("delay recorded in " +
                                          (folder_ / "LINE1_Delay.txt").string()),
                   Answer::kOk);
             }
           }},
      {.name = "delay results CSV",
       .entry = "Toolbar1_abc",
       .file = "line1_delay.csv",
       .script =
           [](ScriptedDialogs& dialogs, const QString& question, Answer answer) {
             dialogs.expect_message(
                 QString::fromUtf8("Do you have X,Y;T g\u00e9ophone location file ?"), Answer::kNo);
             dialogs.expect_message(question, answer);
             if (answer == Answer::kYes)
               dialogs.expect_message("Unable to launch EXCEL ", Answer::kOk);
           }},
      {.name = "shot depth report",
       .entry = "Z_shot",
       .file = "line1sht",
       .script =
           [](ScriptedDialogs& dialogs, const QString& question, Answer answer) {
             dialogs.expect_message(question, answer);
             if (answer == Answer::kYes)
               dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
           }},
      {.name = "distance depth file",
       .entry = "MnuDepthFile",
       .file = "line1.KVX",
       .script =
           [](ScriptedDialogs& dialogs, const QString& question, Answer answer) {
             dialogs.expect_message(" This option will create", Answer::kOk,
                                    korvane::Match::kContains);
             dialogs.expect_message(question, answer);
           }},
  };
  for (const Row& row : rows) {
    for (const Answer answer : {Answer::kNo, Answer::kYes}) {
      SCOPED_TRACE(std::string(row.name) + (answer == Answer::kYes ? ", Yes" : ", No"));
      const fs::path target = folder_ / row.file;
      korvane::test_support::write_file(target, "an older file");
      const auto before = folder_contents(folder_.path());
      {
        ScriptedDialogs dialogs;
        row.script(dialogs, korvane::replace_question(QString::fromStdString(target.string())),
                   answer);
        entry(row.entry)->trigger();
      }
      if (answer == Answer::kNo) {
        EXPECT_EQ(folder_contents(folder_.path()), before);
      } else {
        EXPECT_NE(read_file(target), "an older file");
      }
      fs::remove(target);
    }
  }
}

}  // namespace
}  // namespace kv16
