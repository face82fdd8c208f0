// Tests of the `add` window, tablejoin's joining window.
#include "tablejoin/join_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace tablejoin {
namespace {

namespace fs = std::filesystem;
namespace ts = korvane::test_support;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;

QString qs(const fs::path& path) {
  return QString::fromStdString(path.string());
}

std::string kv16_results(int first, int v1, int v3 = 2500) {
  std::string text = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";
  for (int s = first; s < first + 3; ++s) {
    text += std::to_string(s) + ",,,," + std::to_string(v1) + ",2.5,1200,6," + std::to_string(v3) +
            ",,0,, 0\r\n";
  }
  return text;
}

class AddTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::write_file(dir_ / "LINE1.CSV", kv16_results(10, 400));
    std::string line2 = kv16_results(12, 500);  // saved by a spreadsheet with ";"
    for (char& c : line2) c = c == ',' ? ';' : c;
    ts::write_file(dir_ / "LINE2.CSV", line2);
    ts::write_file(dir_ / "LINE3.CSV", kv16_results(14, 600, 0));
    services_.associated_program = [this](std::string_view ext) {
      asked_.push_back(std::string(ext));
      return association_;
    };
    services_.open_document = [this](const QString& path) -> korvane::Status {
      opened_.push_back(path.toStdString());
      if (edit_) edit_(path.toStdString());
      return {};
    };
    services_.spreadsheet_wait = std::chrono::milliseconds(0);
    window_ = std::make_unique<Add>(services_);
  }

  template <typename T>
  T* control(const char* name) {
    T* found = window_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  bool enabled(const char* name) { return control<QWidget>(name)->isEnabled(); }
  std::string text(const char* name) { return control<QLineEdit>(name)->text().toStdString(); }
  std::string cell(int row, int column) {
    return korvane::grid_text(*control<QTableWidget>("Join_Grid"), row, column).toStdString();
  }

  // Chooses LINE1 and LINE3 and joins them.
  void choose_and_join(ScriptedDialogs& dialogs) {
    dialogs.expect_open_file(qs(dir_ / "LINE1.CSV"), "File selection");
    window_->Command2_Click();
    dialogs.expect_open_file(qs(dir_ / "LINE3.CSV"), "File selection");
    window_->Command3_Click();
    window_->Command1_Click();
  }

  ts::TempFolder dir_{"tablejoin-window"};
  AddServices services_;
  std::string association_ = "/usr/bin/sheet";
  std::vector<std::string> asked_;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> edit_;
  std::unique_ptr<Add> window_;
};

TEST_F(AddTest, ButtonsBecomeUsableStepByStep) {
  const char* all[] = {"Command1", "Command2", "Command3", "Command4", "Command5",
                       "Command6", "Command7", "Command8", "Command9", "Command10"};
  auto states = [&] {
    std::string on;
    for (const char* name : all) {
      if (enabled(name)) on += std::string(name).substr(7) + " ";
    }
    return on;
  };
  EXPECT_EQ(states(), "2 4 6 8 ");
  EXPECT_EQ(text("Text1"), " ");
  EXPECT_EQ(text("Text5"), "100");
  ScriptedDialogs dialogs;
  // "Save Grid" before any join: refused, no file named " " anywhere.
  dialogs.expect_message("There is no joined table to save yet", Answer::kOk, Match::kContains);
  window_->Command6_Click();
  EXPECT_FALSE(fs::exists(" "));
  EXPECT_FALSE(fs::exists(dir_ / " "));
  dialogs.expect_open_file(std::nullopt, "File selection");  // cancelled: nothing changes
  window_->Command2_Click();
  EXPECT_EQ(states(), "2 4 6 8 ");

  dialogs.expect_open_file(qs(dir_ / "LINE1.CSV"), "File selection");
  window_->Command2_Click();
  EXPECT_EQ(states(), "2 3 4 6 8 ");
  EXPECT_EQ(dialogs.shown().back().file.filter, "File |*.CSV|File TXT |*.TXT|");
  dialogs.expect_open_file(qs(dir_ / "LINE3.CSV"), "File selection");
  window_->Command3_Click();
  EXPECT_EQ(states(), "1 2 3 4 6 8 ");
  EXPECT_EQ(dialogs.shown().back().file.initial_folder, qs(dir_.path()) + "/");
  EXPECT_EQ(text("Text3"), (dir_ / "LINE1_LINE3.csv").string());
  EXPECT_EQ(text("Text4"), "1");
  EXPECT_EQ(text("Text7"), "3");
  EXPECT_EQ(text("Text8"), "LINE");

  window_->Command1_Click();
  EXPECT_EQ(states(), "1 2 3 4 5 6 8 9 ");
  EXPECT_EQ(control<QTabWidget>("SSTab1")->currentIndex(), 1);
  EXPECT_EQ(control<QTableWidget>("Join_Grid")->rowCount(), 10);  // 9 stations, no headings
  EXPECT_EQ(cell(0, 1), "Station");
  EXPECT_EQ(cell(1, 0), " 1");
  EXPECT_EQ(cell(1, 1), "10");
  EXPECT_EQ(cell(9, 13), " 0");
  EXPECT_EQ(cell(4, 1), "12");  // line 2's ";" became ","
  EXPECT_EQ(cell(4, 5), "500");
  EXPECT_EQ(ts::read_file(dir_ / "LINE1_LINE3.csv").find(';'), std::string::npos);

  std::string xyz;
  for (int s = 10; s <= 16; ++s)
    xyz += std::to_string(s) + "," + std::to_string(s * 10) + ",5,7\r\n";
  ts::write_file(dir_ / "stations.csv", xyz);
  dialogs.expect_open_file(qs(dir_ / "stations.csv"), "CSV File selection");
  dialogs.expect_message("7 station(s) got their X, Y and Z", Answer::kOk);
  window_->Command9_Click();
  EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].file.filter,
            "Station XYZ file |*.XYZ;*.CSV;*.TXT|File CSV |*.CSV|All|*.*|");
  EXPECT_EQ(cell(9, 2), "160");
  EXPECT_EQ(korvane::grid_text(*control<QTableWidget>("Station_Grid"), 0, 1), "Station");
  EXPECT_EQ(korvane::grid_text(*control<QTableWidget>("Station_Grid"), 7, 2), "160");
  EXPECT_EQ(states(), "1 2 3 4 5 6 8 9 ");

  // Station 14: V3 2500 on line 2, none on line 3.
  dialogs.expect_message("You must check station  14", Answer::kOk);
  dialogs.expect_message(qs(dir_ / "LINE1_LINE3.csv") + " has been recorded", Answer::kOk);
  window_->Command5_Click();
  EXPECT_EQ(states(), "1 2 3 4 5 6 8 9 10 ");
  EXPECT_EQ(control<QTextEdit>("RichTextBox1")->toPlainText(), " 14\n");
  EXPECT_EQ(control<QLabel>("Label3")->text(), qs(dir_ / "LINE1_LINE3.csv"));
  EXPECT_EQ(cell(3, 5), "450");
  EXPECT_EQ(cell(6, 9), "2500");  // 0 is not given: the value of line 2 stays

  window_->Command10_Click();
  EXPECT_EQ(states(), "1 2 3 4 5 6 7 8 9 10 ");
  const fs::path fin = dir_ / "LINE1_LINE3_FIN.CSV";
  EXPECT_EQ(text("Text3"), fin.string());
  const std::vector<std::string> lines = ts::crlf_lines(ts::read_file(fin));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Station, X, Y, Z, V1, E1, V2, E2, V3, E3, V4");
  EXPECT_EQ(lines[3], "12,120,5,7,450,2.5,1200,6,2500,0,0,0,0");
  // Averaging again saves over the joined table, never over the final one.
  dialogs.expect_message(qs(dir_ / "LINE1_LINE3.csv") + " has been recorded", Answer::kOk);
  window_->Command6_Click();
  EXPECT_EQ(ts::crlf_lines(ts::read_file(fin)).size(), 8u);

  // A new first file starts the sequence again.
  dialogs.expect_open_file(qs(dir_ / "LINE2.CSV"), "File selection");
  window_->Command2_Click();
  EXPECT_EQ(states(), "2 3 4 6 8 ");
}

// The joined and final tables over files of an earlier run: No leaves the
// folder byte for byte as it was, Yes replaces the file; what the window
// wrote itself in this run (the averaged table over the joined one, a second
// final table) is rewritten unasked.
TEST_F(AddTest, StepsAskBeforeReplacingTablesOfAnEarlierRun) {
  const fs::path joined = dir_ / "LINE1_LINE3.csv";
  const fs::path fin = dir_ / "LINE1_LINE3_FIN.CSV";
  struct Row {
    const char* name;
    fs::path target;
    bool join_first;  // the join runs before the older file appears
  };
  const Row rows[] = {
      {.name = "joined table", .target = joined, .join_first = false},
      {.name = "final table", .target = fin, .join_first = true},
  };
  for (const Row& row : rows) {
    for (const Answer answer : {Answer::kNo, Answer::kYes}) {
      SCOPED_TRACE(std::string(row.name) + (answer == Answer::kYes ? ", Yes" : ", No"));
      fs::remove(joined);
      fs::remove(fin);
      window_ = std::make_unique<Add>(services_);
      ScriptedDialogs dialogs;
      if (row.join_first) {
        choose_and_join(dialogs);
      } else {
        dialogs.expect_open_file(qs(dir_ / "LINE1.CSV"), "File selection");
        window_->Command2_Click();
        dialogs.expect_open_file(qs(dir_ / "LINE3.CSV"), "File selection");
        window_->Command3_Click();
      }
      ts::write_file(row.target, "an older table");
      const auto before = ts::folder_contents(dir_.path());
      dialogs.expect_message(korvane::replace_question(qs(row.target)), answer);
      if (row.join_first) {
        window_->Command10_Click();
      } else {
        window_->Command1_Click();
      }
      if (answer == Answer::kNo) {
        EXPECT_EQ(ts::folder_contents(dir_.path()), before);
        continue;
      }
      EXPECT_NE(ts::read_file(row.target), "an older table");
      dialogs.expect_message(qs(joined) + " has been recorded", Answer::kOk);
      window_->Command6_Click();
      window_->Command10_Click();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
  }
}

TEST_F(AddTest, JoinMessages) {
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(qs(dir_ / "LINE1.CSV"));
  window_->Command2_Click();
  dialogs.expect_open_file(qs(dir_ / "LINE3.CSV"));
  window_->Command3_Click();

  control<QLineEdit>("Text3")->setText(qs(dir_ / "line2.csv"));
  dialogs.expect_message(qs(dir_ / "line2.csv") + " is one of the files to join", Answer::kOk,
                         Match::kContains);
  window_->Command1_Click();
  EXPECT_EQ(ts::read_file(dir_ / "LINE2.CSV").size(), kv16_results(12, 500).size());
  EXPECT_FALSE(enabled("Command5"));

  ts::write_file(dir_ / "LINE2.CSV", "");
  control<QLineEdit>("Text3")->setText(qs(dir_ / "out.csv"));
  dialogs.expect_message(qs(dir_ / "LINE2.CSV") + " is empty", Answer::kOk);
  window_->Command1_Click();
  EXPECT_EQ(control<QTableWidget>("Join_Grid")->rowCount(), 4);
  EXPECT_EQ(dialogs.shown().back().title, "Korvane");
  EXPECT_EQ(dialogs.shown().back().icon, korvane::Icon::kCritical);

  fs::remove(dir_ / "LINE1.CSV");
  fs::remove(dir_ / "LINE2.CSV");
  fs::remove(dir_ / "LINE3.CSV");
  dialogs.expect_message("No file joined: " + qs(dir_ / "LINE1.CSV") + " not found", Answer::kOk);
  window_->Command1_Click();
}

TEST_F(AddTest, TheToleranceBoxesTakeOnlyTheirCharacters) {
  QLineEdit* text5 = control<QLineEdit>("Text5");
  QLineEdit* text6 = control<QLineEdit>("Text6");
  text5->clear();
  text6->clear();
  QTest::keyClicks(text5, "1a.-2");
  QTest::keyClicks(text6, "1a.-5x");
  EXPECT_EQ(text5->text(), "12");
  EXPECT_EQ(text6->text(), "1.5");
  QTest::keyClick(text6, Qt::Key_Backspace);
  EXPECT_EQ(text6->text(), "1.");
}

TEST_F(AddTest, SpreadsheetExchange) {
  ScriptedDialogs dialogs;
  choose_and_join(dialogs);
  const fs::path joined = dir_ / "LINE1_LINE3.csv";
  const std::string before = ts::read_file(joined);

  // No: nothing saved, nothing opened.
  dialogs.expect_message("Do you want to edit the grid", Answer::kNo, Match::kContains);
  window_->Command8_Click();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(asked_.empty());

  // Nothing saved yet: no file to open.
  dialogs.expect_message("Do you want to edit the grid", Answer::kYes, Match::kContains);
  dialogs.expect_message("Unable to shell application EXCEL", Answer::kOk);
  dialogs.expect_message("When the grid is edited, load the new grid ?", Answer::kNo);
  window_->Command8_Click();
  EXPECT_TRUE(opened_.empty());

  dialogs.expect_message(qs(joined) + " has been recorded", Answer::kOk);
  window_->Command6_Click();
  // The user edits the table in the spreadsheet, which saves it with ";".
  edit_ = [](const std::string& path) {
    ts::write_file(path, "10;1;2;3;999\r\n\r\n11;1;2;3;998\r\n");
  };
  dialogs.expect_message("Do you want to edit the grid", Answer::kYes, Match::kContains);
  dialogs.expect_message("When the grid is edited, load the new grid ?", Answer::kNo);
  window_->Command8_Click();
  EXPECT_EQ(opened_, std::vector<std::string>{joined.string()});
  EXPECT_EQ(asked_, (std::vector<std::string>{"CSV", "CSV"}));
  EXPECT_EQ(cell(1, 5), "400");  // No: the grid stays

  association_.clear();
  dialogs.expect_message("Do you want to edit the grid", Answer::kYes, Match::kContains);
  dialogs.expect_message("You must install a EXCEL", Answer::kOk);
  dialogs.expect_message("When the grid is edited, load the new grid ?", Answer::kYes);
  window_->Command8_Click();
  EXPECT_EQ(ts::read_file(joined), "10,1,2,3,999\r\n11,1,2,3,998\r\n");
  EXPECT_EQ(control<QTableWidget>("Join_Grid")->rowCount(), 3);
  EXPECT_EQ(cell(0, 1), "Station");
  EXPECT_EQ(cell(2, 5), "998");
  EXPECT_EQ(cell(2, 0), " 2");
  EXPECT_NE(before, ts::read_file(joined));
}

TEST_F(AddTest, DrawProfileStartsCrossviewWithTheTablePathAsOneArgument) {
  ts::EnvGuard env;
  const fs::path bin = dir_ / "program folder";
  fs::create_directory(bin);
  env.set("KORVANE_BIN_DIR", bin.c_str());
  ScriptedDialogs dialogs;
  dialogs.expect_message("Unable to shell application:" + qs(bin / "crossview"), Answer::kOk);
  window_->Command7_Click();

  const fs::path args = dir_ / "args.txt";
  ts::write_file(bin / "crossview", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + args.string() +
                                        ".part' && mv '" + args.string() + ".part' '" +
                                        args.string() + "'\n");
  fs::permissions(bin / "crossview", fs::perms::owner_all);
  const QString table = qs(dir_ / "my lines" / "L1_L3_FIN.CSV");
  control<QLineEdit>("Text3")->setText(table);
  window_->Command7_Click();
  for (int i = 0; i < 400 && !fs::exists(args); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(ts::read_file(args), "1|" + table.toStdString());
}

// Shows the three tabs after a whole session; with KORVANE_SCREENSHOTS set,
// saves them as tablejoin-<tab>.png for a person to look at.
TEST_F(AddTest, Screenshots) {
  if (!korvane::test_support::screenshot_path("tablejoin-0.png"))
    GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  ScriptedDialogs dialogs;
  choose_and_join(dialogs);
  ts::write_file(dir_ / "stations.csv", "10,100,5,7\r\n12,120,5,7\r\n14,140,5,7\r\n");
  dialogs.expect_open_file(qs(dir_ / "stations.csv"));
  dialogs.expect_message("3 station(s) got their X, Y and Z", Answer::kOk, Match::kContains);
  window_->Command9_Click();
  dialogs.expect_message("You must check station  14", Answer::kOk);
  dialogs.expect_message("has been recorded", Answer::kOk, Match::kContains);
  window_->Command5_Click();
  window_->Command10_Click();
  window_->show();
  for (int tab = 0; tab < 3; ++tab) {
    control<QTabWidget>("SSTab1")->setCurrentIndex(tab);
    QApplication::processEvents();
    const auto picture =
        korvane::test_support::screenshot_path("tablejoin-" + std::to_string(tab) + ".png");
    EXPECT_TRUE(window_->grab().save(QString::fromStdString(picture->string())));
  }
}

}  // namespace
}  // namespace tablejoin
