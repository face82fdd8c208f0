// The export dialogues with a scripted user, fake spreadsheet and editor
// programs behind a fixture desktop, and the files they write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "kv16/project/project_file.h"
#include "kv16/sections/export_commands_window.h"
#include "platform/dialog_double.h"
#include "shared/associated_program.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::crlf_lines;
using korvane::test_support::EnvGuard;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

// Four receivers 5 m apart, shots at -10, 0 and 15 m (the last without
// picks), line length 15.
ProjectModel make_project(const fs::path& path) {
  ProjectModel model;
  model.Project_File = path.string();
  Split_Project_Path(model, model.Project_File);
  model.Nb_Shots = 3;
  model.Nb_Geophones = 4;
  Size_Project_Arrays(model);
  model.Line_Length = 15;
  model.SU_File = (path.parent_path() / "line.su").string();
  const double positions[] = {0, -10, 0, 15};
  for (int i = 1; i <= 3; ++i) {
    model.Shot_Position[static_cast<std::size_t>(i)] = positions[i];
    model.Shot_Elevation[static_cast<std::size_t>(i)] = 100;
    model.Shot_Depth[static_cast<std::size_t>(i)] = 0;
  }
  for (int j = 1; j <= 4; ++j) {
    model.Receiver_Table(receiver_row::kDistance, j) = static_cast<float>(5 * (j - 1));
    model.Receiver_Table(receiver_row::kElevation, j) = 100;
    model.Picks(1, j) = static_cast<float>(10 + 2 * j);
    model.Picks(2, j) = static_cast<float>(2 * j);
  }
  model.Picks(2, 3) = 0;  // a missing pick
  return model;
}

class ExportWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(line_);
    korvane::test_support::use_fixture_desktop(env_, desktop_);
    if (!korvane::resolve_program("xdg-mime")) return;
    for (const char* name : {"editor", "sheet"}) {
      const fs::path program = desktop_ / name;
      write_file(program,
                 "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n");
      fs::permissions(program, fs::perms::owner_all);
      write_file(desktop_ / "data/applications" / (std::string(name) + ".desktop"),
                 "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
                     "\nExec=" + program.string() + " %f\n");
    }
    write_file(desktop_ / "data/mime/globs2", "50:text/csv:*.csv\n");
    write_file(desktop_ / "config/mimeapps.list",
               "[Default Applications]\ntext/plain=editor.desktop\ntext/csv=sheet.desktop\n");
    desktop_ready_ = true;
  }

  // The arguments a fake program received, one a line, once `count` came.
  std::vector<std::string> received(const char* program, std::size_t count) {
    const fs::path args = desktop_ / (std::string(program) + ".args");
    std::vector<std::string> lines;
    for (int k = 0; k < 250; ++k) {
      const std::string text = read_file(args);
      lines.clear();
      std::size_t start = 0;
      for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
      }
      if (lines.size() >= count) break;
      QTest::qWait(20);
    }
    return lines;
  }

  ExportCommands commands(const ProjectModel& model) {
    ExportHooks hooks;
    hooks.distance_cell = [](int j) { return std::to_string(5 * (j - 1)) + ".00"; };
    hooks.elevation_cell = [](int) { return std::string("0100.00"); };
    hooks.show_shot = [this](const ProjectModel&, int shot) { shown_.push_back(shot); };
    return ExportCommands(model, hooks);
  }

  TempFolder folder_{"kv16-exports"};
  fs::path line_ = folder_ / "my line";
  fs::path desktop_ = folder_ / "desktop";
  EnvGuard env_;
  bool desktop_ready_ = false;
  std::vector<int> shown_;
};

#define REQUIRE_DESKTOP() \
  if (!desktop_ready_) GTEST_SKIP() << "xdg-mime is not installed"

TEST_F(ExportWindowTest, DelayCsvIsWrittenUnderItsOwnNameAndOpenedInTheSpreadsheet) {
  REQUIRE_DESKTOP();
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  model.Receiver_Table(receiver_row::kDelayTime, 2) = 3;
  model.Receiver_Table(receiver_row::kV1, 1) = 500;
  write_file(line_ / "demo1.csv", "the results table");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromUtf8("Do you have X,Y;T g\u00e9ophone location file ?"),
                           Answer::kNo);
    commands(model).Record_Delay_Result();
  }
  const fs::path csv = line_ / "demo1_delay.csv";
  const std::vector<std::string> lines = crlf_lines(read_file(csv));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Travel Time;Geophone;Distance;;Z;v1;v2;V3;V4;E1;E2;E3;Bed Rock");
  EXPECT_EQ(lines[2], "DEMO1; 2; 5;; 100; 0; 0; 0; 0; 0; 0; 0; 0");
  EXPECT_EQ(lines[1].substr(0, 25), "DEMO1; 1; 0;; 100; 500; 0");
  EXPECT_EQ(read_file(line_ / "demo1.csv"), "the results table");
  EXPECT_EQ(received("sheet", 1), std::vector<std::string>{csv.string()});
}

TEST_F(ExportWindowTest, DelayCsvWithAnXyzFileAndWithoutDelays) {
  REQUIRE_DESKTOP();
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("First compute delays", Answer::kOk);
    commands(model).Record_Delay_Result();
  }
  EXPECT_FALSE(fs::exists(line_ / "demo1_delay.csv"));

  model.Receiver_Table(receiver_row::kDelayTime, 4) = 3;
  write_file(line_ / "points.txt", "3,300.5,20,99.5\r\n1,100,20,100\r\n");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromUtf8("Do you have X,Y;T g\u00e9ophone location file ?"),
                           Answer::kYes);
    dialogs.expect_open_file(QString::fromStdString((line_ / "points.txt").string()),
                             "XYZ text file");
    commands(model).Record_Delay_Result();
  }
  const std::vector<std::string> lines = crlf_lines(read_file(line_ / "demo1_delay.csv"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Travel Time;Geophone;X;Y;Z;v1;v2;V3;V4;E1;E2;E3;Bed Rock");
  EXPECT_EQ(lines[1].substr(0, 24), "DEMO1; 1; 100; 20; 100; ");
  EXPECT_EQ(lines[2].substr(0, 13), "DEMO1; 2;;;; ");
  EXPECT_EQ(lines[3].substr(0, 27), "DEMO1; 3; 300.5; 20; 99.5; ");
  EXPECT_EQ(received("sheet", 1).size(), 1u);
}

// A folder standing where the file goes makes every write fail, whoever
// runs the test: the failure is shown, nothing else is written or opened.
TEST_F(ExportWindowTest, AFileThatCannotBeWrittenIsReportedAndNothingOpened) {
  REQUIRE_DESKTOP();
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  model.Receiver_Table(receiver_row::kDelayTime, 1) = 2;
  struct Row {
    const char* name;
    const char* blocked;
    void (ExportCommands::*command)();
    std::vector<std::pair<QString, Answer>> script;
  } rows[] = {
      {.name = "delay csv",
       .blocked = "demo1_delay.csv",
       .command = &ExportCommands::Record_Delay_Result,
       .script = {{QString::fromUtf8("Do you have X,Y;T g\u00e9ophone"), Answer::kNo}}},
      {.name = "depth file",
       .blocked = "demo1.KVX",
       .command = &ExportCommands::MnuDepthFile_Click,
       .script = {{" This option will create", Answer::kOk}}},
      {.name = "shot depth report",
       .blocked = "demo1sht",
       .command = &ExportCommands::Z_shot_Click,
       .script = {}},
      {.name = "delay file",
       .blocked = "DEMO1_Delay.txt",
       .command = &ExportCommands::DT_Click,
       .script = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::create_directory(line_ / row.blocked);
    {
      ScriptedDialogs dialogs;
      for (const auto& [text, answer] : row.script) {
        dialogs.expect_message(text, answer, Match::kContains);
      }
      dialogs.expect_message(QString::fromStdString((line_ / row.blocked).string()), Answer::kOk,
                             Match::kContains);
      ExportCommands c = commands(model);
      (c.*row.command)();
      ASSERT_EQ(dialogs.shown().size(), row.script.size() + 1);
      EXPECT_EQ(dialogs.shown().back().icon, korvane::Icon::kCritical);
    }
    EXPECT_TRUE(fs::is_directory(line_ / row.blocked));
    fs::remove(line_ / row.blocked);
  }
  QTest::qWait(100);
  EXPECT_FALSE(fs::exists(desktop_ / "sheet.args"));
  EXPECT_FALSE(fs::exists(desktop_ / "editor.args"));
  EXPECT_EQ(korvane::test_support::folder_entries(line_), std::vector<std::string>{});
}

TEST_F(ExportWindowTest, AReadOnlyFolderIsReportedAndLeftEmpty) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  fs::permissions(line_, fs::perms::owner_read | fs::perms::owner_exec);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" This option will create", Answer::kOk, Match::kContains);
    dialogs.expect_message("Error: KVX file not recorded ", Answer::kOk, Match::kContains);
    commands(model).MnuDepthFile_Click();
    dialogs.expect_message("DEMO1_Delay.txt", Answer::kOk, Match::kContains);
    commands(model).DT_Click();
  }
  fs::permissions(line_, fs::perms::owner_all);
  EXPECT_EQ(korvane::test_support::folder_entries(line_), std::vector<std::string>{});
}

TEST_F(ExportWindowTest, DepthFileStopsOnAValueBeyondSixteenBitsAndLeavesNoFile) {
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  model.Receiver_Table(receiver_row::kElevation, 3) = 512.3f;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        " This option will create an ASCII file (*.KVX) with\r\n"
        " Distances (x100), elevations(x100) and all depths(x100) \r\n"
        " below each receiver. Others software can use the data",
        Answer::kOk);
    dialogs.expect_message("Error: KVX file not recorded \r\nReceiver 3", Answer::kOk,
                           Match::kContains);
    commands(model).MnuDepthFile_Click();
  }
  EXPECT_FALSE(fs::exists(line_ / "demo1.KVX"));
  model.Receiver_Table(receiver_row::kElevation, 3) = 212.3f;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" This option will create", Answer::kOk, Match::kContains);
    commands(model).MnuDepthFile_Click();
  }
  EXPECT_EQ(crlf_lines(read_file(line_ / "demo1.KVX"))[2], " 1000  21230  0  0  0 ");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" This option will create", Answer::kCancel, Match::kContains);
    fs::remove(line_ / "demo1.KVX");
    commands(model).MnuDepthFile_Click();
  }
  EXPECT_FALSE(fs::exists(line_ / "demo1.KVX"));
}

TEST_F(ExportWindowTest, ShotReportOpensInTheEditorAndTheDelayFileIsNamed) {
  REQUIRE_DESKTOP();
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  model.Receiver_Table(receiver_row::kDelayTime, 2) = 0.75f;
  {
    ScriptedDialogs dialogs;
    commands(model).Z_shot_Click();
    const std::string delay = (line_ / "DEMO1_Delay.txt").string();
    dialogs.expect_message(QString::fromStdString("delay recorded in " + delay), Answer::kOk);
    commands(model).DT_Click();
  }
  EXPECT_EQ(crlf_lines(read_file(line_ / "demo1sht")).size(), 14u);
  EXPECT_EQ(received("editor", 1), std::vector<std::string>{(line_ / "demo1sht").string()});
  EXPECT_EQ(crlf_lines(read_file(line_ / "DEMO1_Delay.txt"))[1],
            " 2" + std::string(12, ' ') + " .75 ");
}

TEST_F(ExportWindowTest, WithoutATextEditorTheReportIsStillWritten) {
  EnvGuard empty;
  korvane::test_support::use_fixture_desktop(empty, folder_ / "empty desktop");
  ProjectModel model = make_project(line_ / "DEMO1.KV5");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
  commands(model).Z_shot_Click();
  EXPECT_TRUE(fs::exists(line_ / "demo1sht"));
}

// The tomography export reads the saved project, never the one in memory,
// which stays as it was.
TEST_F(ExportWindowTest, TomographyFromTheSavedProjectWithConfirmedStations) {
  REQUIRE_DESKTOP();
  const fs::path path = line_ / "DEMO1.KV5";
  ASSERT_TRUE(Write_Project_File(make_project(path), path));
  ProjectModel open = make_project(path);
  open.Picks(1, 1) = 77;  // an unsaved change
  const std::string before = project_file_text(open);
  write_file(line_ / "demo1.asc", "an older export");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Run RAYFRACT module ?", Answer::kOk);
    dialogs.expect_input("Enter the station spacing interval", QString("0"));
    dialogs.expect_input("Enter the station spacing interval", QString("5"));
    dialogs.expect_message("Do you want to use offset shots", Answer::kYes);
    dialogs.expect_message(
        QString::fromStdString((line_ / "demo1.asc").string() + " already exists, overwrite ?"),
        Answer::kNo);
    dialogs.expect_input("Enter the new ASC file name ", QString("other.asc"));
    dialogs.expect_input("Enter the shot  1 station number, distance=-10", QString("-1"));
    dialogs.expect_input("Enter the shot  2 station number, distance= 0", QString(" .5"));
    dialogs.expect_message("ASC files for export to Rayfract have been written", Answer::kOk);
    commands(open).Rayfract_Click();
    ASSERT_GE(dialogs.shown().size(), 8u);
    EXPECT_EQ(dialogs.shown()[1].default_text, " 5");
    EXPECT_EQ(dialogs.shown()[5].title, QString::fromStdString((line_ / "DEMO12.ASC").string()));
    EXPECT_EQ(dialogs.shown()[6].default_text, "-1");
    EXPECT_EQ(dialogs.shown()[7].default_text, " 1");
  }
  EXPECT_EQ(project_file_text(open), before);
  EXPECT_EQ(shown_, (std::vector<int>{1, 2}));
  EXPECT_EQ(read_file(line_ / "demo1.asc"), "an older export");
  EXPECT_EQ(read_file(line_ / "other.asc"),
            "Shot Nr.;Shot Station #;Receiver Station #;First Break (seconds),Receiver elevation "
            "#, shot elevation #\r\n"
            "1;-1.0;1.0;0.0120;100.00;100.00\r\n"
            "1;-1.0;2.0;0.0140;100.00;100.00\r\n"
            "1;-1.0;3.0;0.0160;100.00;100.00\r\n"
            "1;-1.0;4.0;0.0180;100.00;100.00\r\n"
            "2;0.5;1.0;0.0020;100.00;100.00\r\n"
            "2;0.5;2.0;0.0040;100.00;100.00\r\n"
            "2;0.5;3.0;-1.0000;100.00;100.00\r\n"
            "2;0.5;4.0;0.0080;100.00;100.00\r\n");
  EXPECT_EQ(received("editor", 2),
            (std::vector<std::string>{(korvane::program_folder() / "RayConvert.txt").string(),
                                      (line_ / "other.asc").string()}));
}

TEST_F(ExportWindowTest, TomographyCancelledAtTheSpacingOrAStationWritesNothing) {
  REQUIRE_DESKTOP();
  const fs::path path = line_ / "DEMO1.KV5";
  ASSERT_TRUE(Write_Project_File(make_project(path), path));
  const ProjectModel open = make_project(path);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Run RAYFRACT module ?", Answer::kOk);
    dialogs.expect_input("Enter the station spacing interval", std::nullopt);
    commands(open).Rayfract_Click();
  }
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Run RAYFRACT module ?", Answer::kOk);
    dialogs.expect_input("Enter the station spacing interval", QString("5"));
    dialogs.expect_message("Do you want to use offset shots", Answer::kNo);
    dialogs.expect_input("Enter the shot ", std::nullopt, Match::kContains);
    commands(open).Rayfract_Click();
  }
  EXPECT_FALSE(fs::exists(line_ / "demo1.asc"));
  EXPECT_EQ(received("editor", 2).size(), 2u);  // the notes, each time
}

TEST_F(ExportWindowTest, PlotrefaFromAChosenProjectMovesShotOneToZero) {
  REQUIRE_DESKTOP();
  const fs::path chosen = line_ / "OTHER.KV5";
  ASSERT_TRUE(Write_Project_File(make_project(chosen), chosen));
  const ProjectModel open = make_project(line_ / "DEMO1.KV5");
  const std::string before = project_file_text(open);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        "This module records the ASCII necessary file (ASC file) for PLOTREFA program",
        Answer::kOk);
    dialogs.expect_open_file(QString::fromStdString(chosen.string()), "Korvane File selection");
    dialogs.expect_input("Enter the station spacing interval", QString("5"));
    dialogs.expect_message("Do you want to use offset shots", Answer::kYes);
    dialogs.expect_input("Enter the distance to add ", QString("10"));
    dialogs.expect_message("ASC files for export to Plotrefa have been written", Answer::kOk);
    commands(open).PLOTREFA_CNV_Click();
    ASSERT_GE(dialogs.shown().size(), 5u);
    EXPECT_EQ(dialogs.shown()[2].default_text, " 5");
    EXPECT_EQ(dialogs.shown()[4].default_text, " 10");
  }
  EXPECT_EQ(project_file_text(open), before);
  const std::vector<std::string> picks = crlf_lines(read_file(line_ / "other.VS"));
  ASSERT_EQ(picks.size(), 2u + 2u * 5u);
  EXPECT_EQ(picks[1], "1  2 5.000000");  // shot 3 has no picks: no block, not counted
  EXPECT_EQ(picks[2], "0.000000 4 0.000000");
  EXPECT_EQ(picks[3], "10.000000 12.000000 2");
  EXPECT_EQ(picks[10], "20.000000 0.000000 2");
  EXPECT_EQ(read_file(line_ / "other_XZ.txt"),
            "10.000000 100.000000\r\n15.000000 100.000000\r\n20.000000 100.000000\r\n"
            "25.000000 100.000000\r\n");
  EXPECT_EQ(received("editor", 2), (std::vector<std::string>{(line_ / "other.VS").string(),
                                                             (line_ / "other_XZ.txt").string()}));
}

TEST_F(ExportWindowTest, SeisoptWritesThreeFilesAndCountsThePicks) {
  REQUIRE_DESKTOP();
  const fs::path chosen = line_ / "DEMO1.KV5";
  ASSERT_TRUE(Write_Project_File(make_project(chosen), chosen));
  ProjectModel open = make_project(chosen);
  open.Receiver_Table(receiver_row::kDistance, 2) = 99;  // unsaved: not exported
  const std::string before = project_file_text(open);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        "This module records the 3 necessary files for SeisOpt2D program, without offset shots !",
        Answer::kOk);
    dialogs.expect_open_file(QString::fromStdString(chosen.string()), "Korvane File selection");
    dialogs.expect_input("Distance to add to ALL original distances", QString("100"));
    dialogs.expect_input("Elevation to add to ALL original elevations", std::nullopt);
    dialogs.expect_message(" Do you want to compute real distances (if there a slopes) ?",
                           Answer::kYes);
    dialogs.expect_message("Remember ! This spread has  8 first break picks and 2 shots",
                           Answer::kOk);
    commands(open).optim_Click();
  }
  EXPECT_EQ(project_file_text(open), before);
  EXPECT_EQ(read_file(line_ / "DEMO1_src"), "100.00 100.00  4\r\n115.00 100.00  4\r\n");
  EXPECT_EQ(crlf_lines(read_file(line_ / "DEMO1_rec"))[1], "105.00 100.00");
  EXPECT_EQ(crlf_lines(read_file(line_ / "DEMO1_obs"))[2], "-1.000000");
  EXPECT_EQ(received("editor", 3), (std::vector<std::string>{(line_ / "DEMO1_src").string(),
                                                             (line_ / "DEMO1_rec").string(),
                                                             (line_ / "DEMO1_obs").string()}));
}

// The conversions that read a project file: a file that cannot be written is
// reported, the next file is not written and no editor shows it, and the
// success text never comes.
TEST_F(ExportWindowTest, ConversionsReportAFileThatCannotBeWritten) {
  REQUIRE_DESKTOP();
  const fs::path path = line_ / "DEMO1.KV5";
  ASSERT_TRUE(Write_Project_File(make_project(path), path));
  const ProjectModel open = make_project(path);
  const QString chosen = QString::fromStdString(path.string());
  fs::create_directory(line_ / "demo1.asc");
  fs::create_directory(line_ / "demo1.VS");
  fs::create_directory(line_ / "DEMO1_src");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Run RAYFRACT module ?", Answer::kOk);
    dialogs.expect_input("Enter the station spacing interval", QString("5"));
    dialogs.expect_message("Do you want to use offset shots", Answer::kNo);
    dialogs.expect_input("Enter the shot ", QString("1"), Match::kContains);
    dialogs.expect_message("demo1.asc", Answer::kOk, Match::kContains);
    commands(open).Rayfract_Click();

    dialogs.expect_message("This module records the ASCII", Answer::kOk, Match::kContains);
    dialogs.expect_open_file(chosen);
    dialogs.expect_input("Enter the station spacing interval", QString("5"));
    dialogs.expect_message("Do you want to use offset shots", Answer::kYes);
    dialogs.expect_input("Enter the distance to add ", QString("10"));
    dialogs.expect_message("demo1.VS", Answer::kOk, Match::kContains);
    commands(open).PLOTREFA_CNV_Click();

    dialogs.expect_message("This module records the 3", Answer::kOk, Match::kContains);
    dialogs.expect_open_file(chosen);
    dialogs.expect_input("Distance to add to ALL original distances", QString("0"));
    dialogs.expect_input("Elevation to add to ALL original elevations", QString("0"));
    dialogs.expect_message(" Do you want to compute real distances", Answer::kNo, Match::kContains);
    dialogs.expect_message("DEMO1_src", Answer::kOk, Match::kContains);
    commands(open).optim_Click();
    for (const korvane::ShownBox& box : dialogs.shown()) {
      EXPECT_FALSE(box.text.contains("have been written")) << box.text.toStdString();
      EXPECT_FALSE(box.text.contains("Remember")) << box.text.toStdString();
    }
  }
  EXPECT_EQ(korvane::test_support::folder_entries(line_),
            (std::vector<std::string>{"DEMO1.KV5", "DEMO1_src", "demo1.VS", "demo1.asc"}));
  // Only the notes were shown.
  QTest::qWait(200);
  EXPECT_EQ(received("editor", 1),
            std::vector<std::string>{(korvane::program_folder() / "RayConvert.txt").string()});
}

TEST_F(ExportWindowTest, ConversionsCancelledBeforeReadingDoNothing) {
  const ProjectModel open = make_project(line_ / "DEMO1.KV5");
  ScriptedDialogs dialogs;
  dialogs.expect_message("This module records the ASCII", Answer::kCancel, Match::kContains);
  commands(open).PLOTREFA_CNV_Click();
  dialogs.expect_message("This module records the 3", Answer::kOk, Match::kContains);
  dialogs.expect_open_file(std::nullopt);
  commands(open).optim_Click();
  EXPECT_EQ(korvane::test_support::folder_entries(line_), std::vector<std::string>{});
}

}  // namespace
}  // namespace kv16
