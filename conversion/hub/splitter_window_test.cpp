// spliter, the file splitter and joiner window, its boxes answered by the
// dialog double.
#include "conversion/hub/splitter_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/file_splitter.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

std::string pattern(size_t bytes) {
  std::string out(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return out;
}

class SplitterTest : public testing::Test {
 protected:
  template <typename T = QLineEdit>
  T* control(const char* name) {
    return window_.findChild<T*>(name);
  }
  QStringList items(const char* list) {
    QStringList out;
    for (int i = 0; i < control<QListWidget>(list)->count(); ++i) {
      out << control<QListWidget>(list)->item(i)->text();
    }
    return out;
  }
  void choose_pieces(ScriptedDialogs& dialogs, const QStringList& pieces) {
    dialogs.expect_open_files(pieces, "Fraxon file selection");
    window_.Command2_Click();
  }
  ConversionState state_;
  SplitterWindow window_{state_};
  TempFolder folder_{"spliter"};
};

TEST_F(SplitterTest, LoadsItsSizesAndHelp) {
  EXPECT_EQ(window_.objectName(), "spliter");
  EXPECT_EQ(window_.windowTitle(), "Ostrane File spliter");
  EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), "1440000");
  EXPECT_EQ(control<QComboBox>("Combo1")->count(), 3);
  EXPECT_TRUE(control<QPlainTextEdit>("Text2")->toPlainText().contains("MyFile_1_doc.spt"));
  EXPECT_TRUE(control<QListWidget>("List1")->isSortingEnabled());
}

TEST_F(SplitterTest, SplitsAndJoinsBackWithTheMessagesOfEachStep) {
  const fs::path source = folder_ / "line.A" / "shot.su";
  fs::create_directories(source.parent_path());
  const std::string bytes = pattern(3000000);
  write_file(source, bytes);
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(q(source), "File to be splitted");
  window_.Command1_Click();
  dialogs.expect_message(q(source) + "  3000000 bytes has been splitted into  3 files", Answer::kOk);
  window_.Command5_Click();
  const QStringList pieces = {q(piece_name(source, 1)), q(piece_name(source, 2)),
                              q(piece_name(source, 3))};
  EXPECT_EQ(items("List2"), pieces);
  EXPECT_EQ(fs::file_size(piece_name(source, 3)), 120000u);
  EXPECT_EQ(dialogs.shown().back().title, "Fraxon");

  choose_pieces(dialogs, {pieces[2], pieces[0], pieces[1]});
  EXPECT_EQ(items("List1"), pieces);
  EXPECT_EQ(control("Text4")->text(), "3");
  EXPECT_EQ(control("Text3")->text(), q(source)) << "the proposal";
  const fs::path output = folder_ / "rebuilt.su";
  control("Text3")->setText(q(output));
  dialogs.expect_message(q(output) + "  3000000 bytes has been recorded from  3 files", Answer::kOk);
  window_.Command4_Click();
  EXPECT_EQ(read_file(output), bytes);

  // A second selection replaces the list.
  choose_pieces(dialogs, {pieces[1]});
  EXPECT_EQ(items("List1"), QStringList{pieces[1]});
  EXPECT_EQ(control("Text4")->text(), "1");

  write_file(output, "old");
  dialogs.expect_message("This file already exists, overwrite ?", Answer::kNo);
  window_.Command4_Click();
  EXPECT_EQ(read_file(output), "old");

  fs::remove(piece_name(source, 2));
  dialogs.expect_message("This file already exists, overwrite ?", Answer::kYes);
  dialogs.expect_message(pieces[1] + " does not exists !", Answer::kOk);
  window_.Command4_Click();
  EXPECT_EQ(read_file(output), "old");
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SplitterTest, AsksAboutSmallAndManyPiecesAndRefusesWhatCannotBeSplit) {
  const fs::path source = folder_ / "big.dat";
  write_file(source, pattern(2550000));
  control("Text1")->setText(q(source));
  control<QComboBox>("Combo1")->setEditText("100000");
  ScriptedDialogs dialogs;
  dialogs.expect_message("He! are you sure to make so small files ?", Answer::kYes);
  dialogs.expect_message("He! are you sure to make  26 files ?", Answer::kNo);
  window_.Command5_Click();
  EXPECT_FALSE(fs::exists(piece_name(source, 1))) << "written after No";
  dialogs.expect_message("He! are you sure to make so small files ?", Answer::kYes);
  dialogs.expect_message("He! are you sure to make  26 files ?", Answer::kYes);
  dialogs.expect_message(q(source) + "  2550000 bytes has been splitted into  26 files", Answer::kOk);
  window_.Command5_Click();
  EXPECT_EQ(fs::file_size(piece_name(source, 26)), 50000u);
  EXPECT_TRUE(fs::exists(piece_name(source, 9)));
  EXPECT_TRUE(fs::exists(piece_name(source, 10)));

  const fs::path small = folder_ / "small.dat";
  write_file(small, pattern(1000));
  control("Text1")->setText(q(small));
  control<QComboBox>("Combo1")->setEditText("1440000");
  dialogs.expect_message("He! This file is smaller than the request file !", Answer::kOk);
  window_.Command5_Click();
  control<QComboBox>("Combo1")->setEditText("abc");
  dialogs.expect_message("The file size must be a number of bytes above 0", Answer::kOk);
  window_.Command5_Click();
  EXPECT_FALSE(fs::exists(piece_name(small, 1)));
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SplitterTest, NoToAnOverwriteKeepsEarlierPiecesAndALaterSplitWorks) {
  const fs::path source = folder_ / "a.bin";
  write_file(source, pattern(3000000));
  write_file(piece_name(source, 2), "old");
  control("Text1")->setText(q(source));
  ScriptedDialogs dialogs;
  dialogs.expect_message(q(piece_name(source, 2)) + "file already exists, overwrite ?", Answer::kNo);
  window_.Command5_Click();
  EXPECT_EQ(fs::file_size(piece_name(source, 1)), 1440000u);
  EXPECT_EQ(read_file(piece_name(source, 2)), "old");
  dialogs.expect_message(q(piece_name(source, 1)) + "file already exists, overwrite ?", Answer::kYes);
  dialogs.expect_message(q(piece_name(source, 2)) + "file already exists, overwrite ?", Answer::kYes);
  dialogs.expect_message(q(source) + "  3000000 bytes has been splitted into  3 files", Answer::kOk);
  window_.Command5_Click();
  EXPECT_EQ(fs::file_size(piece_name(source, 2)), 1440000u);
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SplitterTest, KeepsAtMost99PiecesAndRefusesAPieceAsOutput) {
  QStringList chosen;
  for (int k = 1; k <= 101; ++k) chosen << q(piece_name(folder_ / "f.doc", k));
  ScriptedDialogs dialogs;
  dialogs.expect_open_files(chosen);
  dialogs.expect_message("Maximum 100 files", Answer::kOk);
  window_.Command2_Click();
  EXPECT_EQ(control<QListWidget>("List1")->count(), 99);
  EXPECT_EQ(control("Text4")->text(), "99");

  write_file(piece_name(folder_ / "g.doc", 1), "one");
  choose_pieces(dialogs, {q(piece_name(folder_ / "g.doc", 1))});
  control("Text3")->setText(q(piece_name(folder_ / "g.doc", 1)));
  dialogs.expect_message(q(piece_name(folder_ / "g.doc", 1)) +
                             " is one of the pieces: choose another output file",
                         Answer::kOk);
  window_.Command4_Click();
  EXPECT_EQ(read_file(piece_name(folder_ / "g.doc", 1)), "one");
  EXPECT_EQ(dialogs.pending(), 0u);
}

// Pieces in a folder of a long name: the lists show each path cut in the
// middle, so the piece names stay in sight, and the whole path as a tip.
void split_in_a_long_folder(SplitterWindow& window, const fs::path& folder) {
  const fs::path source = folder / "a survey folder of a rather long name" / "line 12" / "s.su";
  fs::create_directories(source.parent_path());
  write_file(source, pattern(2500));
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(q(source), "File to be splitted");
  window.Command1_Click();
  window.findChild<QComboBox*>("Combo1")->setEditText("1000");
  dialogs.expect_message("He! are you sure to make so small files ?", Answer::kYes);
  dialogs.expect_message(q(source) + "  2500 bytes has been splitted into  3 files", Answer::kOk);
  window.Command5_Click();
  dialogs.expect_open_files(QStringList{q(piece_name(source, 1)), q(piece_name(source, 2))},
                            "Fraxon file selection");
  window.Command2_Click();
}

TEST_F(SplitterTest, PiecePathsAreCutInTheMiddleWithTheWholePathAsTip) {
  window_.show();
  split_in_a_long_folder(window_, folder_.path());
  for (const char* name : {"List1", "List2"}) {
    SCOPED_TRACE(name);
    auto* list = control<QListWidget>(name);
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      EXPECT_EQ(item->toolTip(), item->text());
      EXPECT_GT(list->fontMetrics().horizontalAdvance(item->text()), list->viewport()->width())
          << "the path fits: nothing to cut";
      EXPECT_LE(list->visualItemRect(item).right(), list->viewport()->width())
          << "the list scrolls sideways instead";
    }
  }
}

// KORVANE_SCREENSHOTS=<folder> saves spliter-<tab>.png.
TEST_F(SplitterTest, Screenshot) {
  if (!korvane::test_support::screenshot_path("spliter-0.png"))
    GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  window_.show();
  split_in_a_long_folder(window_, folder_.path());
  for (int tab = 0; tab < 3; ++tab) {
    window_.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
    const auto picture =
        korvane::test_support::screenshot_path("spliter-" + std::to_string(tab) + ".png");
    EXPECT_TRUE(window_.grab().save(QString::fromStdString(picture->string())));
  }
}

}  // namespace
}  // namespace conversion
