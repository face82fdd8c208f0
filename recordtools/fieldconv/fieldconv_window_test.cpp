#include "recordtools/fieldconv/fieldconv_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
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
  for (int64_t k = 1; k <= file->trace_count(); ++k)
    numbers.push_back(file->read_header(k)->fldr());
  return numbers;
}

class FieldconvWindow : public ::testing::Test {
 protected:
  FieldconvWindow()
      : window(TForm1Options{.start_folder = q(data.path()), .side_file_folder = side.path()}) {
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

// The proposed SU file over a file that stands there: No converts nothing,
// writes no side file and leaves the folder byte for byte as it was; Yes
// converts, and a second conversion refreshes the window's own output unasked.
TEST_F(FieldconvWindow, ConversionAsksBeforeTheSuFileReplacesAFile) {
  write_file(data / "shot2.DAT", seg2_record(2));
  window.FormShow();
  click("AddABtn");
  const fs::path output = data / "shot2.su";
  ASSERT_EQ(control<QLineEdit>("SuFile")->text(), q(output));
  write_file(output, "an older file");
  const auto before = korvane::test_support::folder_contents(data.path());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(korvane::replace_question(q(output)), Answer::kNo);
    click("ConvertBtn");
  }
  EXPECT_EQ(korvane::test_support::folder_contents(data.path()), before);
  EXPECT_TRUE(korvane::test_support::folder_entries(side.path()).empty())
      << "a refused conversion wrote its side files";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(korvane::replace_question(q(output)), Answer::kYes);
    dialogs.expect_message("Convert Complete !", Answer::kOk);
    click("ConvertBtn");
    dialogs.expect_message("Convert Complete !", Answer::kOk);
    click("ConvertBtn");
  }
  EXPECT_EQ(record_numbers(output), (std::vector<int32_t>{2, 2}));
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
  EXPECT_EQ(korvane::test_support::read_file(side / "NewSuName.txt"),
            (data / "out.su").string() + "\r\n");
  EXPECT_EQ(korvane::test_support::read_file(side / "fieldconv.ini"),
            data.path().string() + "/\r\n");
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
  dialogs.expect_message(q(data / "missing" / "out.su") + ": No such file or directory",
                         Answer::kOk);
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
  EXPECT_EQ(korvane::grid_text(*grid, 3, 1), "42");     // fldr
  EXPECT_EQ(korvane::grid_text(*grid, 4, 1), "1");      // tracf
  EXPECT_EQ(korvane::grid_text(*grid, 8, 1), "1");      // trid
  EXPECT_EQ(korvane::grid_text(*grid, 39, 1), "4");     // ns
  EXPECT_EQ(korvane::grid_text(*grid, 40, 1), "250");   // dt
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

// The colours inside `rect` of the window's picture: a list entry or a
// field whose text is drawn holds more than its background.
int colours_in(const QImage& image, const QRect& rect) {
  QSet<QRgb> seen;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) seen.insert(image.pixel(x, y));
  }
  return static_cast<int>(seen.size());
}

TEST_F(FieldconvWindow, TheUserSeesTheFilesToConvertAndTheSuFile) {
  write_file(data / "SHOT01.dat", seg2_record(1));
  write_file(data / "SHOT02.dat", seg2_record(2));
  window.FormShow();
  click("AddABtn");
  const QImage shot = window.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString((side / "fieldconv.png").string())));

  auto* list = control<QListWidget>("Seg2List");
  ASSERT_EQ(list->count(), 2);
  for (int row = 0; row < list->count(); ++row) {
    SCOPED_TRACE(row);
    QListWidgetItem* item = list->item(row);
    const QRect rect = list->visualItemRect(item);
    EXPECT_TRUE(list->viewport()->rect().contains(rect))
        << "the entry is in view, not scrolled away";
    const QRect on_window(list->viewport()->mapTo(&window, rect.topLeft()), rect.size());
    EXPECT_GT(colours_in(shot, on_window), 2) << "its name is drawn";
  }
  EXPECT_EQ(list->item(0)->text(), "SHOT01.dat");

  auto* su_file = control<QLineEdit>("SuFile");
  EXPECT_EQ(su_file->text(), q(data / "SHOT01.su"));
  const QRect field(su_file->mapTo(&window, QPoint(0, 0)), su_file->size());
  EXPECT_GT(colours_in(shot, field), 2);
  EXPECT_TRUE(window.rect().contains(field)) << "the SU file field lies inside the window";
  for (const char* name : {"AddBtn", "ConvertBtn", "CloseBtn"}) {
    auto* b = control<QPushButton>(name);
    EXPECT_TRUE(b->isVisible()) << name;
    EXPECT_TRUE(window.rect().contains(QRect(b->mapTo(&window, QPoint(0, 0)), b->size()))) << name;
  }
  EXPECT_FALSE(control<QProgressBar>("Gauge")->isVisible()) << "no progress bar while idle";
}

TEST_F(FieldconvWindow, AFileWithoutTracesIsRefusedAndNoEmptySuFileIsMade) {
  seg2::testing::FileSpec none;
  write_file(data / "none.dat", seg2::testing::build_file(none));
  window.FormShow();
  click("AddABtn");
  ScriptedDialogs dialogs;
  dialogs.expect_message(q(data / "none.dat") + " holds no trace", Answer::kOk);
  dialogs.expect_message("No trace converted: " + q(data / "none.su") + " is not written",
                         Answer::kOk);
  click("ConvertBtn");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_FALSE(fs::exists(data / "none.su"));
}

}  // namespace
}  // namespace fieldconv
