// The export entries of the main window's menus and toolbar.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/section_raster.h"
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
using korvane::Icon;
using korvane::Match;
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

// Without a project the delay file, the shot depth report and the depth file
// say so, as the other exports do, and write nothing.
TEST_F(ExportMenuTest, ExportsWithoutAProjectSaySo) {
  for (const char* name : {"DT", "Z_shot", "MnuDepthFile"}) {
    SCOPED_TRACE(name);
    const auto before = folder_contents(folder_.path());
    ScriptedDialogs dialogs;
    dialogs.expect_message("No files loaded", Answer::kOk);
    entry(name)->trigger();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::kCritical);
    EXPECT_EQ(folder_contents(folder_.path()), before);
  }
}

// An XYZ file that cannot be read is named, with why; the CSV is still
// written, its X, Y and Z empty.
TEST_F(ExportMenuTest, DelayCsvSaysWhenTheXyzFileCannotBeRead) {
  open_line();
  const fs::path gone = folder_ / "gone.txt";
  const fs::path wrong = folder_ / "wrong.txt";
  korvane::test_support::write_file(wrong, "station;x\r\n");
  struct Row {
    const char* name;
    fs::path file;
    QString says;
  };
  const Row rows[] = {
      {"missing", gone, QString::fromStdString(gone.string())},
      {"not station XYZ", wrong,
       QString::fromStdString(wrong.string()) + ": line 1 is not a line \"station, X, Y, Z\"."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(folder_ / "line1_delay.csv");
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromUtf8("Do you have X,Y;T g\u00e9ophone location file ?"),
                           Answer::kYes);
    dialogs.expect_open_file(QString::fromStdString(row.file.string()), "XYZ text file");
    dialogs.expect_message("The XYZ file could not be read: X, Y and Z stay empty.", Answer::kOk,
                           Match::kContains);
    dialogs.expect_message("Unable to launch EXCEL ", Answer::kOk);
    window_->findChild<QAction*>("Toolbar1_abc")->trigger();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_TRUE(dialogs.shown()[2].text.startsWith(row.says))
        << dialogs.shown()[2].text.toStdString();
    const std::vector<std::string> lines = crlf_lines(read_file(folder_ / "line1_delay.csv"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 27), "Travel Time;Geophone;X;Y;Z;");
    EXPECT_EQ(lines[2].substr(0, 13), "LINE1; 2;;;; ");
  }
}

// The PLOTREFA pick file's second line counts the shot blocks it holds:
// shots without picks and, on No, the offset shots are neither written nor
// counted.
TEST_F(ExportMenuTest, PlotrefaCountsTheShotBlocksWritten) {
  ProjectModel line;
  line.Project_File = (folder_ / "LINE3.KV5").string();
  Split_Project_Path(line, line.Project_File);
  line.Nb_Shots = 4;
  line.Nb_Geophones = 3;
  Size_Project_Arrays(line);
  line.Line_Length = 10;
  const double positions[] = {0, -5, 0, 10, 20};
  for (int i = 1; i <= 4; ++i) line.Shot_Position[static_cast<std::size_t>(i)] = positions[i];
  for (int j = 1; j <= 3; ++j) {
    line.Receiver_Table(receiver_row::kDistance, j) = static_cast<float>(5 * (j - 1));
    line.Picks(1, j) = line.Picks(2, j) = line.Picks(4, j) = static_cast<float>(j);
  }
  ASSERT_TRUE(Write_Project_File(line, line.Project_File));
  struct Row {
    Answer offset_shots;
    const char* count_line;
    std::size_t blocks;
  };
  for (const Row& row :
       {Row{Answer::kYes, "1  3 5.000000", 3}, Row{Answer::kNo, "1  1 5.000000", 1}}) {
    SCOPED_TRACE(row.count_line);
    fs::remove(folder_ / "line3.VS");
    fs::remove(folder_ / "line3_XZ.txt");
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        "This module records the ASCII necessary file (ASC file) for PLOTREFA program",
        Answer::kOk);
    dialogs.expect_open_file(QString::fromStdString(line.Project_File), "Korvane File selection");
    dialogs.expect_input("Enter the station spacing interval", QString("5"));
    dialogs.expect_message("Do you want to use offset shots", row.offset_shots);
    dialogs.expect_input("Enter the distance to add ", QString("0"));
    dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
    dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
    dialogs.expect_message("ASC files for export to Plotrefa have been written", Answer::kOk);
    entry("PLOTREFA_CNV")->trigger();
    EXPECT_EQ(dialogs.pending(), 0u);
    const std::vector<std::string> lines = crlf_lines(read_file(folder_ / "line3.VS"));
    EXPECT_EQ(lines.at(1), row.count_line);
    EXPECT_EQ(lines.size(), 2 + row.blocks * 4);
  }
}

// The picture name that "Profile parameters" shows and the names the picture
// output proposes follow one rule: the project's folder as it is, the file
// name lower-cased.
TEST_F(ExportMenuTest, PictureNamesKeepTheFolderAndLowerTheName) {
  const fs::path folder = folder_ / "LineA";
  fs::create_directories(folder);
  open_line();
  ASSERT_TRUE(Write_Project_File(project_model(), folder / "LINE1.KV5"));
  project_model() = {};
  StartOptions options;
  options.args = {(folder / "LINE1.KV5").string()};
  options.decimal_separator = ".";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Do you want to display field record", Answer::kNo);
    window_->Form_Load(options);
  }
  const ProjectModel& model = project_model();
  ASSERT_EQ(model.Project_File, (folder / "LINE1.KV5").string());
  for (const QSize size : {QSize(1024, 768), QSize(1280, 900)}) {
    SCOPED_TRACE(size.width());
    window_->resize(size);
    window_->show();
    QWidget& page = window_->profile_parameters_page();
    auto* output = page.findChild<QComboBox*>("Combo3");
    auto* name = page.findChild<QLineEdit*>("Text35");
    ASSERT_NE(output, nullptr);
    ASSERT_NE(name, nullptr);
    output->setCurrentIndex(0);
    EXPECT_EQ(name->text().toStdString(), (folder / "line1.svg").string());
    EXPECT_EQ(picture_file_name(model.Project_File, 0, PictureFormat::kSvg),
              (folder / "line1._p.svg").string());
    output->setCurrentIndex(2);
    EXPECT_EQ(name->text().toStdString(), (folder / "line1.jpg").string());
    EXPECT_EQ(picture_file_name(model.Project_File, 1, PictureFormat::kJpeg),
              (folder / "line1_abc.jpg").string());
    output->setCurrentIndex(1);  // "Print" leaves the name
    EXPECT_EQ(name->text().toStdString(), (folder / "line1.jpg").string());
    if (const auto picture = korvane::test_support::screenshot_path(
            "exports_text35_" + std::to_string(size.width()) + ".png")) {
      window_->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(3);
      QApplication::processEvents();
      window_->grab().save(QString::fromStdString(picture->string()));
    }
  }
  window_->hide();
}

}  // namespace
}  // namespace kv16
