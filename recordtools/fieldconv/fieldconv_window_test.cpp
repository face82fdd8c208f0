#include "recordtools/fieldconv/fieldconv_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "recordtools/fieldconv/header_display_window.h"
#include "recordtools/seg2/seg2_test_files.h"
#include "shared/su_file.h"
#include "shared/test_support.h"

namespace fieldconv {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// A SEG-2 record of `traces` traces whose RAW_RECORD names record `record`.
std::string seg2_record(int record, int traces = 2) {
  seg2::testing::FileSpec spec;
  spec.strings = {"ACQUISITION_DATE 01/MAR/2004"};
  for (int k = 1; k <= traces; ++k) {
    spec.traces.push_back(seg2::testing::float_trace(
        {"CHANNEL_NUMBER " + std::to_string(k), "RAW_RECORD " + std::to_string(record) + ".DAT",
         "SAMPLE_INTERVAL 0.00025"},
        {1.0f, 2.0f, 3.0f, 4.0f}));
  }
  return seg2::testing::build_file(spec);
}

std::vector<int32_t> record_numbers(const fs::path& su) {
  std::vector<int32_t> numbers;
  auto file = korvane::SuFile::open(su, korvane::FileAccess::kReadOnly);
  if (!file) return numbers;
  for (int64_t k = 1; k <= file->trace_count(); ++k) numbers.push_back(file->read_header(k)->fldr());
  return numbers;
}

class FieldconvWindow : public ::testing::Test {
 protected:
  FieldconvWindow() : window(TForm1Options{.start_folder = q(data.path()), .side_file_folder = side.path()}) {
    window.show();
  }

  template <typename T>
  T* control(const char* name) {
    auto* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QStringList items(const char* list_name) {
    QStringList texts;
    auto* list = control<QListWidget>(list_name);
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

  TempFolder data{"fieldconv-data"};
  TempFolder side{"fieldconv-side"};
  TForm1 window;
};

TEST_F(FieldconvWindow, StartFolderFilterAndAddingFiles) {
  write_file(data / "shot2.DAT", seg2_record(2));
  write_file(data / "Shot1.dat", seg2_record(1));
  write_file(data / "notes.txt", "x");
  window.FormShow();
  EXPECT_EQ(window.folder(), q(data.path()));
  EXPECT_EQ(items("FileListBox1"), (QStringList{"Shot1.dat", "shot2.DAT"}));
  control<QComboBox>("FilterComboBox1")->setCurrentIndex(1);
  EXPECT_EQ(items("FileListBox1"), (QStringList{"notes.txt", "Shot1.dat", "shot2.DAT"}));
  control<QComboBox>("FilterComboBox1")->setCurrentIndex(0);

  control<QListWidget>("FileListBox1")->item(1)->setSelected(true);
  click("AddBtn");
  EXPECT_EQ(items("Seg2List"), QStringList{"shot2.DAT"});
  EXPECT_EQ(control<QLineEdit>("SuFile")->text(), q(data / "shot2.su"));
  click("AddABtn");
  EXPECT_EQ(items("Seg2List"), (QStringList{"Shot1.dat", "shot2.DAT"}));
  // The output path, once set, is left alone.
  EXPECT_EQ(control<QLineEdit>("SuFile")->text(), q(data / "shot2.su"));
  control<QListWidget>("Seg2List")->item(0)->setSelected(true);
  click("RemoveBtn");
  EXPECT_EQ(items("Seg2List"), QStringList{"shot2.DAT"});
  click("RemoveABtn");
  EXPECT_TRUE(items("Seg2List").isEmpty());
}

TEST_F(FieldconvWindow, FilesAreTakenFromTheFolderTheyWereAddedFromAndKilledThere) {
  fs::create_directory(data / "a");
  fs::create_directory(data / "b");
  write_file(data / "a" / "r.dat", seg2_record(11));
  write_file(data / "b" / "r.dat", seg2_record(22));
  window.set_folder(q(data / "a"));
  click("AddABtn");
  window.set_folder(q(data / "b"));
  control<QLineEdit>("SuFile")->setText(q(data / "out.su"));
  control<QCheckBox>("KillBox")->setChecked(true);

  ScriptedDialogs dialogs;
  dialogs.expect_message("All SEG2 Files will be erased !", Answer::kOk);
  dialogs.expect_message("Convert Complete !", Answer::kOk);
  click("ConvertBtn");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(record_numbers(data / "out.su"), (std::vector<int32_t>{11, 11}));
  EXPECT_FALSE(fs::exists(data / "a" / "r.dat"));
  EXPECT_TRUE(fs::exists(data / "b" / "r.dat"));
  EXPECT_FALSE(control<QProgressBar>("Gauge")->isVisible());
  // The side files beside the program.
  EXPECT_EQ(korvane::test_support::read_file(side / "NewSuName.txt"), (data / "out.su").string() + "\r\n");
  EXPECT_EQ(korvane::test_support::read_file(side / "fieldconv.ini"), data.path().string() + "/\r\n");
}

TEST_F(FieldconvWindow, KillRefusedUnchecksTheBoxAndErasesNothing) {
  write_file(data / "r.dat", seg2_record(3));
  window.FormShow();
  click("AddABtn");
  control<QCheckBox>("KillBox")->setChecked(true);
  ScriptedDialogs dialogs;
  dialogs.expect_message("All SEG2 Files will be erased !", Answer::kCancel);
  dialogs.expect_message("Convert Complete !", Answer::kOk);
  click("ConvertBtn");
  EXPECT_FALSE(control<QCheckBox>("KillBox")->isChecked());
  EXPECT_TRUE(fs::exists(data / "r.dat"));
  EXPECT_EQ(record_numbers(data / "r.su"), (std::vector<int32_t>{3, 3}));
}

TEST_F(FieldconvWindow, EachFaultyFileHasItsMessageAndTheRestIsConverted) {
  write_file(data / "1.dat", seg2_record(1));
  write_file(data / "2.dat", "plain text");
  std::string cut = seg2_record(3);
  write_file(data / "3.dat", cut.substr(0, cut.size() - 4));
  window.FormShow();
  click("AddABtn");
  ScriptedDialogs dialogs;
  dialogs.expect_message(q(data / "2.dat") + " is not a valid SEG-2 File", Answer::kOk);
  dialogs.expect_message("File Reading Error", Answer::kOk);
  dialogs.expect_message("Convert Complete !", Answer::kOk);
  click("ConvertBtn");
  EXPECT_EQ(record_numbers(data / "1.su"), (std::vector<int32_t>{1, 1, 3}));
}

TEST_F(FieldconvWindow, OutputThatCannotBeMadeIsReportedAndKillErasesNothing) {
  write_file(data / "1.dat", seg2_record(1));
  window.FormShow();
  click("AddABtn");
  control<QLineEdit>("SuFile")->setText(q(data / "missing" / "out.su"));
  control<QCheckBox>("KillBox")->setChecked(true);
  ScriptedDialogs dialogs;
  dialogs.expect_message("All SEG2 Files will be erased !", Answer::kOk);
  dialogs.expect_message(q(data / "missing" / "out.su") + ": No such file or directory", Answer::kOk);
  click("ConvertBtn");
  EXPECT_TRUE(fs::exists(data / "1.dat"));
  EXPECT_FALSE(control<QProgressBar>("Gauge")->isVisible());
}

TEST_F(FieldconvWindow, HeaderDisplayShowsTheFirstTraceWords) {
  write_file(data / "1.dat", seg2_record(42));
  window.FormShow();
  click("AddABtn");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Convert Complete !", Answer::kOk);
    click("ConvertBtn");
  }
  click("Button1");
  ASSERT_NE(window.header_window(), nullptr);
  auto* grid = window.header_window()->findChild<QTableWidget*>("StringGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 120);
  EXPECT_EQ(korvane::grid_text(*grid, 0, 1), "");
  EXPECT_EQ(korvane::grid_text(*grid, 1, 0), "1");
  EXPECT_EQ(korvane::grid_text(*grid, 3, 1), "42");   // fldr
  EXPECT_EQ(korvane::grid_text(*grid, 4, 1), "1");    // tracf
  EXPECT_EQ(korvane::grid_text(*grid, 8, 1), "1");    // trid
  EXPECT_EQ(korvane::grid_text(*grid, 39, 1), "4");   // ns
  EXPECT_EQ(korvane::grid_text(*grid, 40, 1), "250"); // dt
  EXPECT_EQ(korvane::grid_text(*grid, 60, 1), "2004");  // year
  EXPECT_EQ(korvane::grid_text(*grid, 61, 1), "61");    // day, a leap year
  EXPECT_EQ(korvane::grid_text(*grid, 72, 1), "");

  window.header_window()->hide();
  control<QLineEdit>("SuFile")->setText(q(data / "none.su"));
  ScriptedDialogs dialogs;
  dialogs.expect_message("No such file or directory", Answer::kOk, Match::kContains);
  click("Button1");
  EXPECT_EQ(korvane::grid_text(*grid, 3, 1), "");
  EXPECT_EQ(korvane::grid_text(*grid, 3, 0), "3");
}

TEST_F(FieldconvWindow, SaveFileListAndChooseTheSuFile) {
  write_file(data / "b.dat", seg2_record(1));
  write_file(data / "a.dat", seg2_record(2));
  window.FormShow();
  click("AddABtn");
  ScriptedDialogs dialogs;
  dialogs.expect_save_file(q(data / "list.txt"));
  click("Button2");
  EXPECT_EQ(korvane::test_support::read_file(data / "list.txt"), "a.dat\r\nb.dat\r\n");
  dialogs.expect_open_file(q(data / "chosen.su"), "Select SU File");
  QTest::mouseDClick(control<QLineEdit>("SuFile"), Qt::LeftButton);
  EXPECT_EQ(control<QLineEdit>("SuFile")->text(), q(data / "chosen.su"));
  EXPECT_EQ(dialogs.shown().back().file.filter, "SU Files (*.su)|*.su|All Files (*.*)|*.*");
}

TEST_F(FieldconvWindow, Screenshot) {
  write_file(data / "SHOT01.dat", seg2_record(1));
  write_file(data / "SHOT02.dat", seg2_record(2));
  window.FormShow();
  click("AddABtn");
  const QString shot = qEnvironmentVariable("FIELDCONV_SCREENSHOT");
  if (!shot.isEmpty()) {
    EXPECT_TRUE(window.grab().save(shot));
  }
}

}  // namespace
}  // namespace fieldconv
