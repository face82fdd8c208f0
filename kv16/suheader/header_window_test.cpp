// The header editor window on the offscreen platform: its load, the grid
// and its edits, and the renumbering page.
#include "kv16/suheader/header_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/csv_text.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace suheader {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

constexpr int kNs = 8;
constexpr size_t kTraceBytes = 240 + 4 * kNs;

void write_line(const std::filesystem::path& path, int traces) {
  std::vector<TestTrace> all;
  for (int i = 1; i <= traces; ++i) {
    all.push_back(make_trace(kNs, 500, {{"tracl", i}, {"tracr", 1000 + i}, {"fldr", 3},
                                         {"tracf", i}, {"trid", 1}, {"d1", 0.5}, {"fbp", 77}}));
  }
  write_su(path, all);
}

class HeaderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv16::project_model() = {};
    kv16::su_context() = {};
  }
  void TearDown() override {
    kv16::project_model() = {};
    kv16::su_context() = {};
  }
  // A window loaded on `traces` traces of a file of the folder.
  std::unique_ptr<HeaderWindow> open(int traces, const char* name = "line.su") {
    path_ = folder_ / name;
    write_line(path_, traces);
    kv16::project_model().SU_File = path_.string();
    kv16::su_context().Channels_Per_Record = 24;
    auto window = std::make_unique<HeaderWindow>();
    window->Form_Load();
    return window;
  }
  template <typename T>
  static T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QTableWidget& grid(QWidget& window) { return *child<QTableWidget>(window, "FlexArray"); }
  static QString box(QWidget& window, const char* name) {
    return child<QLineEdit>(window, name)->text();
  }

  TempFolder folder_{"header_window"};
  std::filesystem::path path_;
};

TEST_F(HeaderWindowTest, LoadPreparesEveryPage) {
  ScriptedDialogs dialogs;
  auto window = open(48);
  QTableWidget& flex = grid(*window);
  EXPECT_EQ(window->objectName(), "Header");
  EXPECT_EQ(window->windowTitle(), "Header editor");
  EXPECT_EQ(flex.columnCount(), 50);
  EXPECT_EQ(flex.rowCount(), 93);
  EXPECT_EQ(korvane::grid_text(flex, 0, 1), "Trace Nb");
  EXPECT_EQ(korvane::grid_text(flex, 0, 2), " 1");
  EXPECT_EQ(korvane::grid_text(flex, 0, 49), " 48");
  EXPECT_EQ(korvane::grid_text(flex, 31, 1), " sstat");
  EXPECT_EQ(korvane::grid_text(flex, 86, 1), "First breaks");
  EXPECT_EQ(korvane::grid_text(flex, 92, 0), " 92");
  EXPECT_EQ(korvane::grid_text(flex, 1, 49), "48");
  EXPECT_EQ(korvane::grid_text(flex, 72, 2), "0.5");
  EXPECT_EQ(korvane::grid_text(flex, 91, 2), "");
  EXPECT_EQ(box(*window, "Texth3"), "120");
  EXPECT_EQ(box(*window, "Text3"), "48");
  EXPECT_EQ(box(*window, "Text6"), "24");
  EXPECT_EQ(box(*window, "Text11"), QString::fromStdString(path_.string()));
  EXPECT_EQ(box(*window, "Text14"), QString::fromStdString((folder_ / "line.prn").string()));
  EXPECT_EQ(box(*window, "Text15"), "-1");
  EXPECT_EQ(box(*window, "xText3"), "100");

  auto* tabs = child<QTabWidget>(*window, "SSTab1");
  ASSERT_EQ(tabs->count(), 6);
  const QStringList captions = {"Header Editor", "HW change", "Transfer HW",
                                "&Important HW update", " ", " "};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(tabs->tabText(k), captions[k]);

  // The three word lists differ at item 34 and items 81 to 90 only.
  auto* a = child<QComboBox>(*window, "Combo1");
  auto* copy = child<QComboBox>(*window, "Comboc1");
  auto* exported = child<QComboBox>(*window, "XCombo1");
  ASSERT_EQ(a->count(), 90);
  for (int k = 1; k <= 90; ++k) {
    EXPECT_EQ(a->itemText(k - 1) != copy->itemText(k - 1), k == 34) << k;
    EXPECT_EQ(a->itemText(k - 1) != exported->itemText(k - 1), k >= 81) << k;
  }

  auto window500 = open(500, "big.su");
  EXPECT_EQ(grid(*window500).columnCount(), 122);
  EXPECT_EQ(dialogs.shown().size(), 0u);

  // "Multi screen": the right half of the main window, centred on its height.
  EXPECT_EQ(multi_screen_position(QRect(0, 0, 20000, 12000), 9000), QPoint(10000, 1500));
}

TEST_F(HeaderWindowTest, InfoTextsAndAnEmptyFileBox) {
  auto window = open(4);
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      "Use this small utility to change some important header values \r\n\r\n"
      " The number of channel per shot (TRACF) \r\n The field number (FLDR) for all shots  \r\n"
      " The trace number in a stacked section (TRACF.TRACR,TRACF)  \r\n",
      Answer::kOk);
  dialogs.expect_message("Use this module to modify any header value\r\n", Answer::kOk,
                         Match::kContains);
  dialogs.expect_message("No file selected ", Answer::kOk);
  window->Command5_Click();
  window->Command8_Click();
  EXPECT_FALSE(dialogs.shown()[1].text.endsWith("\r\n"));
  child<QLineEdit>(*window, "Texth1")->setText("");
  window->Commandh1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(kv16::project_model().SU_File, path_.string());
}

TEST_F(HeaderWindowTest, PagesByBlocksAndFollowsTheFirstTrace) {
  auto window = open(1000);
  QTableWidget& flex = grid(*window);
  auto* first = child<QLineEdit>(*window, "Texth2");
  first->setText("950");
  EXPECT_EQ(box(*window, "Texth2"), " 881");
  EXPECT_EQ(box(*window, "Texth3"), " 1000");
  window->Commandh1_Click();
  EXPECT_EQ(korvane::grid_text(flex, 0, 2), " 881");
  EXPECT_EQ(korvane::grid_text(flex, 1, 121), "1000");

  first->setText("1");
  window->Command17_Click();
  EXPECT_EQ(korvane::grid_text(flex, 0, 2), " 121");
  EXPECT_EQ(korvane::grid_text(flex, 1, 121), "240");
  window->Command16_Click();
  EXPECT_EQ(korvane::grid_text(flex, 0, 2), " 2");
  EXPECT_EQ(korvane::grid_text(flex, 0, 121), " 121");

  auto small = open(48, "small.su");
  child<QLineEdit>(*small, "Texth2")->setText("30");
  EXPECT_EQ(box(*small, "Texth2"), " 1");
  EXPECT_EQ(box(*small, "Texth3"), " 48");
  small->Command17_Click();
  small->Command16_Click();
  EXPECT_EQ(korvane::grid_text(grid(*small), 0, 2), " 1");
  EXPECT_EQ(korvane::grid_text(grid(*small), 1, 49), "48");
}

TEST_F(HeaderWindowTest, AnEditWritesItsWordAtOnceAndAPasteDoesNot) {
  auto window = open(4);
  QTableWidget& flex = grid(*window);
  const std::string before = file_bytes(path_);

  // Word 39 of trace 2 to 500: bytes 114 and 115 of that trace only.
  flex.item(39, 3)->setText("500");
  std::string expected = before;
  expected[kTraceBytes + 114] = static_cast<char>(0xF4);
  expected[kTraceBytes + 115] = 0x01;
  EXPECT_EQ(file_bytes(path_), expected);
  EXPECT_EQ(flex.item(39, 3)->background().color(), QColor(0xE0, 0xE0, 0xE0));

  // An empty cell writes nothing; a leading number is written as a number.
  flex.item(1, 2)->setText("");
  EXPECT_EQ(file_bytes(path_), expected);
  flex.item(86, 2)->setText("007");
  EXPECT_EQ(korvane::grid_text(flex, 86, 2), "7");
  EXPECT_EQ(read_su(path_)[0].header.fbp(), 7);

  // A value the word cannot hold: the file keeps its word, the cell shows it.
  const std::string kept = file_bytes(path_);
  flex.item(8, 2)->setText("40000");
  EXPECT_EQ(file_bytes(path_), kept);
  EXPECT_EQ(korvane::grid_text(flex, 8, 2), "1");
  EXPECT_NE(flex.item(8, 2)->background().color(), QColor(0xE0, 0xE0, 0xE0));

  // A paste changes the grid only.
  QApplication::clipboard()->setText("11\t12\r\n13\t14");
  flex.setRangeSelected(QTableWidgetSelectionRange(3, 2, 4, 3), true);
  window->paste_cells();
  EXPECT_EQ(korvane::grid_text(flex, 3, 2), "11");
  EXPECT_EQ(korvane::grid_text(flex, 4, 3), "14");
  EXPECT_EQ(file_bytes(path_), kept);
  window->copy_cells();
  EXPECT_EQ(QApplication::clipboard()->text(), "11\t12\r\n13\t14");
}

TEST_F(HeaderWindowTest, TypedCellsTakeDigitsAndMinusOnly) {
  auto window = open(4);
  window->show();
  QApplication::setActiveWindow(window.get());
  QTableWidget& flex = grid(*window);
  ScriptedDialogs dialogs;
  flex.setCurrentCell(5, 2);
  flex.editItem(flex.item(5, 2));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  auto* line = qobject_cast<QLineEdit*>(editor);
  ASSERT_NE(line, nullptr);
  line->clear();
  QTest::keyClicks(editor, "12.5");
  EXPECT_EQ(line->text(), "125");
}

TEST_F(HeaderWindowTest, WordChangeChecksItsBoxesInOrder) {
  auto window = open(12);
  auto set = [&](const char* name, const QString& text) {
    child<QLineEdit>(*window, name)->setText(text);
  };
  auto* words = child<QComboBox>(*window, "Combo1");
  const QString file = QString::fromStdString(path_.string());
  const std::string before = file_bytes(path_);
  sutools::testing::write_bytes(folder_ / "empty.su", "");
  struct Case {
    std::function<void()> setup;
    QString message;
  };
  const QString empty = QString::fromStdString((folder_ / "empty.su").string());
  const QString missing = QString::fromStdString((folder_ / "gone.su").string());
  const std::vector<Case> cases = {
      {[&] { set("Text10", ""); }, "File name missing"},
      {[&] { set("Text10", missing); }, "Input file " + missing + " does not exist !"},
      {[&] { set("Text10", empty); }, "Input file " + empty + " is empty !"},
      {[&] { set("Text10", file); set("Text2", "5"); set("Text3", "5"); }, "Same trace..."},
      {[&] { set("Text2", "6"); }, "First trace must be < Last trace.."},
      {[&] {
         set("Text2", "1");
         child<QCheckBox>(*window, "Check7")->click();
         set("Text6", "0");
       },
       "Number of channel required"},
      {[&] { set("Text6", "4"); words->setCurrentIndex(-1); }, "You must select a word to change"},
      {[&] { words->setCurrentIndex(11); child<QCheckBox>(*window, "Check2")->click(); set("Text5", " "); },
       "You must select a data file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    c.setup();
    ScriptedDialogs dialogs;
    dialogs.expect_message(c.message, Answer::kOk);
    window->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }
  EXPECT_FALSE(child<QCheckBox>(*window, "Check7")->isChecked());
  EXPECT_EQ(file_bytes(path_), before);
}

TEST_F(HeaderWindowTest, WordChangeWritesTheRangeAndSumsUpWhatFailed) {
  auto window = open(12);
  auto set = [&](const char* name, const QString& text) {
    child<QLineEdit>(*window, name)->setText(text);
  };
  const QString file = QString::fromStdString(path_.string());
  EXPECT_EQ(box(*window, "Text10"), file);
  auto* words = child<QComboBox>(*window, "Combo1");

  // sstat = 5 over traces 1 to 10 (Check4, the constant mode, is checked).
  words->setCurrentIndex(30);
  set("Text2", "1");
  set("Text3", "10");
  set("Text4", "5");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("OK, Header has been updated in " + file + " " +
                               QString::number(12 * kTraceBytes),
                           Answer::kOk);
    window->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  const auto traces = read_su(path_);
  EXPECT_EQ(*traces[9].header.get(31), 5);
  EXPECT_EQ(*traces[10].header.get(31), 0);

  // 40000 into trid: every trace keeps it, one box.
  words->setCurrentIndex(7);
  set("Text4", "40000");
  const std::string before = file_bytes(path_);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Something wrong happens: 0 traces were updated", Answer::kOk,
                           Match::kContains);
    window->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }
  EXPECT_EQ(file_bytes(path_), before);

  // One value a shot from a data file, P = 4.
  sutools::testing::write_bytes(folder_ / "x.txt", "7\r\n8\r\n9\r\n");
  words->setCurrentIndex(11);
  child<QCheckBox>(*window, "Check2")->click();
  EXPECT_FALSE(child<QCheckBox>(*window, "Check4")->isChecked());
  set("Text5", QString::fromStdString((folder_ / "x.txt").string()));
  set("Text6", "4");
  set("Text3", "12");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("OK, Header has been updated in ", Answer::kOk, Match::kContains);
    window->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  const auto shots = read_su(path_);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(*shots[k].header.get(12), 7 + k / 4) << k;

  // The SU file dialog puts the trace count of the file chosen into Text3.
  write_line(folder_ / "other.su", 30);
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString((folder_ / "other.su").string()),
                           "SU File selection");
  child<QPushButton>(*window, "Command3")->click();
  EXPECT_EQ(box(*window, "Text3"), "30");
}

// A change that writes no word says so and why, never "OK, Header has been
// updated".
TEST_F(HeaderWindowTest, WordChangeThatWritesNothingSaysSo) {
  auto window = open(12);
  auto set = [&](const char* name, const QString& text) {
    child<QLineEdit>(*window, name)->setText(text);
  };
  auto tick = [&](const char* name) {
    auto* box = child<QCheckBox>(*window, name);
    if (!box->isChecked()) box->click();
  };
  const QString file = QString::fromStdString(path_.string());
  const std::string before = file_bytes(path_);
  sutools::testing::write_bytes(folder_ / "none.txt", "");
  child<QComboBox>(*window, "Combo1")->setCurrentIndex(30);
  set("Text6", "4");
  struct Case {
    const char* name;
    std::function<void()> setup;
    QString reason;
  };
  const std::vector<Case> cases = {
      {"no box ticked",
       [&] {
         child<QCheckBox>(*window, "Check4")->click();  // clears the only ticked box
         set("Text2", "1");
         set("Text3", "10");
       },
       "no input type is ticked"},
      {"a range past the file",
       [&] {
         tick("Check4");
         set("Text2", "20");
         set("Text3", "30");
       },
       "it holds 12 traces, none of traces 20 to 30"},
      {"an empty data file",
       [&] {
         tick("Check1");
         set("Text2", "1");
         set("Text3", "10");
         set("Text5", QString::fromStdString((folder_ / "none.txt").string()));
       },
       "the data file holds no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    ScriptedDialogs dialogs;
    dialogs.expect_message("Nothing was changed in " + file + ": " + c.reason + ".", Answer::kOk);
    window->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, korvane::Icon::kExclamation);
  }
  EXPECT_EQ(file_bytes(path_), before);
}

// The word lists take a typed word's number, name or item, never add a 91st
// entry, and refuse at once a text that names no word.
TEST_F(HeaderWindowTest, TypedWordsAreMatchedToTheListOrRefused) {
  auto window = open(2);
  const auto out = folder_ / "line2.su";
  write_line(out, 2);
  child<QLineEdit>(*window, "Textc2")->setText(QString::fromStdString(out.string()));
  child<QRadioButton>(*window, "Optionc2")->click();
  child<QCheckBox>(*window, "Checkc1")->setChecked(true);
  auto* words = child<QComboBox>(*window, "Comboc1");
  auto type = [](QComboBox* list, const char* text) {
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
  };
  const QString values = QString::fromStdString((folder_ / "line2_val.txt").string());
  auto copy = [&](const QString& closing) {
    std::filesystem::remove(folder_ / "line2_val.txt");
    ScriptedDialogs dialogs;
    dialogs.expect_message(closing, Answer::kOk);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().size(), 1u);
  };

  struct Typed {
    const char* text;
    int word;
  };
  for (const Typed& t :
       {Typed{"86", 86}, Typed{" 3 ", 3}, Typed{"fbp", 86}, Typed{"field record number", 3}}) {
    SCOPED_TRACE(t.text);
    {
      ScriptedDialogs dialogs;  // any box fails
      type(words, t.text);
    }
    EXPECT_EQ(words->count(), 90);
    EXPECT_EQ(words->currentIndex(), t.word - 1);
    EXPECT_EQ(words->currentText(), words->itemText(t.word - 1));
  }
  copy(values + " has been recorded");
  EXPECT_EQ(korvane::test_support::read_file(folder_ / "line2_val.txt"), " 3 \r\n 3 \r\n");

  // "91", a word that does not exist, is refused when typed: the list keeps
  // its 90 entries and its word, and Copy copies that word.
  for (const char* text : {"91", "no such word", "sweep"}) {
    SCOPED_TRACE(text);
    {
      ScriptedDialogs dialogs;
      dialogs.expect_message("\"" + QString(text) + "\" names no word of the list", Answer::kOk,
                             Match::kContains);
      type(words, text);
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    EXPECT_EQ(words->count(), 90);
    EXPECT_EQ(words->currentIndex(), 2);
    EXPECT_EQ(words->currentText(), words->itemText(2));
  }
  copy(values + " has been recorded");
  // A text typed but not yet confirmed is checked by Copy itself.
  words->lineEdit()->setText("91");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("\"91\" names no word of the list", Answer::kOk, Match::kContains);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }
  // An emptied list chooses no word: Copy checks the files and stops.
  words->lineEdit()->clear();
  {
    ScriptedDialogs dialogs;
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_TRUE(dialogs.shown().empty());
  }
  EXPECT_EQ(words->currentIndex(), -1);

  // The word-change list takes typed words the same way.
  auto* change = child<QComboBox>(*window, "Combo1");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("\"91\" names no word of the list", Answer::kOk, Match::kContains);
    type(change, "91");
  }
  EXPECT_EQ(change->count(), 90);
  EXPECT_EQ(change->currentText(), "Select here the header word");
  type(change, "31");
  EXPECT_EQ(change->currentIndex(), 30);
  // The export list marks a typed word as if it were chosen.
  auto* exported = child<QComboBox>(*window, "XCombo1");
  type(exported, "15");
  EXPECT_EQ(exported->count(), 90);
  EXPECT_TRUE(window->selected_words()[14]);
  EXPECT_EQ(box(*window, "xText4"), "  15,");
}

TEST_F(HeaderWindowTest, TransferCopiesHeadersBetweenFilesOfOneTraceCount) {
  auto window = open(2);
  auto set = [&](const char* name, const std::filesystem::path& path) {
    child<QLineEdit>(*window, name)->setText(QString::fromStdString(path.string()));
  };
  const auto in = folder_ / "in.su";
  const auto out = folder_ / "line2.su";
  write_su(in, {make_trace(kNs, 500, {{"fldr", 123}, {"sstat", 4}}),
                make_trace(kNs, 500, {{"fldr", -5}, {"sstat", 6}})});
  write_line(out, 2);
  EXPECT_EQ(box(*window, "Textc1"), QString::fromStdString(path_.string()));
  EXPECT_TRUE(child<QComboBox>(*window, "Comboc1")->isHidden());
  set("Textc1", in);
  set("Textc2", out);

  // One word, listed in the values file beside the output.
  child<QRadioButton>(*window, "Optionc2")->click();
  EXPECT_FALSE(child<QComboBox>(*window, "Comboc1")->isHidden());
  child<QComboBox>(*window, "Comboc1")->setCurrentIndex(2);
  child<QCheckBox>(*window, "Checkc1")->setChecked(true);
  const auto values = folder_ / "line2_val.txt";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString(values.string()) + " has been recorded",
                           Answer::kOk);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(korvane::test_support::read_file(values), " 123 \r\n-5 \r\n");
  auto copied = read_su(out);
  EXPECT_EQ(copied[1].header.fldr(), -5);
  EXPECT_EQ(*copied[1].header.get(31), 0);

  // The values file stands there now: No copies nothing and leaves the
  // folder byte for byte as it was.
  {
    korvane::test_support::write_file(values, "older values");
    const auto before = korvane::test_support::folder_contents(folder_.path());
    ScriptedDialogs dialogs;
    dialogs.expect_message(korvane::replace_question(QString::fromStdString(values.string())),
                           Answer::kNo);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(korvane::test_support::folder_contents(folder_.path()), before);
    dialogs.expect_message(korvane::replace_question(QString::fromStdString(values.string())),
                           Answer::kYes);
    dialogs.expect_message(QString::fromStdString(values.string()) + " has been recorded",
                           Answer::kOk);
    child<QPushButton>(*window, "Commandc1")->click();
  }
  EXPECT_EQ(korvane::test_support::read_file(values), " 123 \r\n-5 \r\n");
  // The output dialog picks an existing file whose words are changed in
  // place: it asks nothing about replacing it.
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(QString::fromStdString(out.string()), "SU file ");
    child<QPushButton>(*window, "Commandc4")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_FALSE(dialogs.shown()[0].file.overwrite_prompt);
  }
  EXPECT_EQ(box(*window, "Textc2"), QString::fromStdString(out.string()));

  // Whole headers.
  child<QRadioButton>(*window, "Optionc1")->click();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("The Copy_Header has been copied from " +
                               QString::fromStdString(in.string()) + " to " +
                               QString::fromStdString(out.string()),
                           Answer::kOk);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  copied = read_su(out);
  EXPECT_EQ(*copied[1].header.get(31), 6);
  EXPECT_EQ(copied[1].header, read_su(in)[1].header);

  // Refusals: one file, trace counts, ns.
  const auto three = folder_ / "three.su";
  write_line(three, 3);
  const auto wide = folder_ / "wide.su";
  write_su(wide, {make_trace(2 * kNs, 500, {}), make_trace(2 * kNs, 500, {})});
  const std::string three_before = file_bytes(three);
  const std::string wide_before = file_bytes(wide);
  struct Case {
    bool one_word;
    std::filesystem::path output;
    QString message;
  };
  for (const Case& c : {Case{false, in, " Impossible, same file...."},
                        Case{true, in, "Impossible, same file"},
                        Case{false, three, "The two files must have the same trace number... "},
                        Case{true, three, " Your files don't have the same trace number"},
                        Case{false, wide,
                             "The two files must have the same number of samples per trace... "}}) {
    SCOPED_TRACE(c.message.toStdString());
    (c.one_word ? child<QRadioButton>(*window, "Optionc2") : child<QRadioButton>(*window, "Optionc1"))
        ->click();
    set("Textc2", c.output);
    ScriptedDialogs dialogs;
    dialogs.expect_message(c.message, Answer::kOk);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  // ns between files whose ns differ.
  child<QRadioButton>(*window, "Optionc2")->click();
  child<QComboBox>(*window, "Comboc1")->setCurrentIndex(38);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Your files don't have the same number of samples per trace",
                           Answer::kOk);
    child<QPushButton>(*window, "Commandc1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(file_bytes(three), three_before);
  EXPECT_EQ(file_bytes(wide), wide_before);
}

TEST_F(HeaderWindowTest, RenumbersTracesChannelsAndRecords) {
  auto window = open(72);
  const std::string before = file_bytes(path_);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Would you update header values with trace numbers 1 to  72",
                           Answer::kNo);
    window->Check10_Click();
    EXPECT_EQ(file_bytes(path_), before);
  }
  // 12.5 gives 12 channels; -3 and 0.4 are asked again.
  {
    ScriptedDialogs dialogs;
    const QString prompt =
        " This module will update the trace sequence number within original field record. "
        "Enter the number of channels per record";
    dialogs.expect_input(prompt, QString("-3"));
    dialogs.expect_message("whole number from 1", Answer::kOk, Match::kContains);
    dialogs.expect_input(prompt, QString("12.5"));
    dialogs.expect_message("Would you update header values with channel numbers  12",
                           Answer::kYes);
    dialogs.expect_message("Number of channel per shot has been updated", Answer::kOk);
    window->Check8_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown()[0].default_text, "24");
    EXPECT_EQ(kv16::su_context().Channels_Per_Record, 12);
    const auto traces = read_su(path_);
    for (int k = 1; k <= 72; ++k) {
      EXPECT_EQ(traces[k - 1].header.tracf(), (k - 1) % 12 + 1);
      EXPECT_EQ(traces[k - 1].header.tracl(), (k - 1) % 12 + 1);
    }
    EXPECT_EQ(box(*window, "Text12"), "Processing trace  72 of  72");
  }
  // Records of 24 from 101.
  {
    kv16::su_context().Channels_Per_Record = 24;
    ScriptedDialogs dialogs;
    dialogs.expect_input(" This module will update field number record. One record has  24 "
                         "traces. Enter the first field number",
                         QString("101"));
    dialogs.expect_message("Would you update the FLDR, first number is  101", Answer::kYes);
    dialogs.expect_message("Record field number has been updated", Answer::kOk);
    window->Check9_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown()[0].default_text, "3");
    const auto traces = read_su(path_);
    for (int k = 1; k <= 72; ++k) EXPECT_EQ(traces[k - 1].header.fldr(), 101 + (k - 1) / 24);
  }
  // Trace numbers, on a file typed into the box; it becomes the SU file.
  {
    const auto other = folder_ / "other.su";
    write_line(other, 48);
    child<QLineEdit>(*window, "Text11")->setText(QString::fromStdString(other.string()));
    ScriptedDialogs dialogs;
    dialogs.expect_message("Would you update header values with trace numbers 1 to  48",
                           Answer::kYes);
    dialogs.expect_message("The trace number has been updated", Answer::kOk);
    window->Check10_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    const auto traces = read_su(other);
    EXPECT_EQ(traces[47].header.tracl(), 48);
    EXPECT_EQ(*traces[47].header.get(2), 48);
    EXPECT_EQ(traces[47].header.fbp(), 77);
    EXPECT_EQ(kv16::project_model().SU_File, other.string());
  }
  // A missing file is named and changes nothing.
  {
    const QString missing = QString::fromStdString((folder_ / "gone.su").string());
    child<QLineEdit>(*window, "Text11")->setText(missing);
    ScriptedDialogs dialogs;
    dialogs.expect_message(missing + " does not exists", Answer::kOk);
    window->Check9_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_NE(kv16::project_model().SU_File, missing.toStdString());
  }
}

}  // namespace
}  // namespace suheader

namespace suheader {
namespace {

TEST_F(HeaderWindowTest, Screenshot) {
  // KORVANE_SCREENSHOTS=<folder> keeps header_window.png, the window on a
  // 48-trace file; HEADER_SCREENSHOT_TAB picks the page (0 to 5).
  const auto picture = korvane::test_support::screenshot_path("header_window.png");
  if (!picture) GTEST_SKIP() << "set KORVANE_SCREENSHOTS to a folder";
  auto window = open(48);
  const char* tab = std::getenv("HEADER_SCREENSHOT_TAB");
  child<QTabWidget>(*window, "SSTab1")->setCurrentIndex(tab != nullptr ? std::atoi(tab) : 0);
  window->show();
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(picture->string())));
}

}  // namespace
}  // namespace suheader

namespace suheader {
namespace {

// The spreadsheet page: the exchange file is edited by a script standing in
// for the user's spreadsheet program.
class HeaderExchangePageTest : public HeaderWindowTest {
 protected:
  std::filesystem::path sheet() const { return folder_ / "line_header.csv"; }
  // The sheet's rows when the spreadsheet program opens it; `edit` changes
  // them and the script saves them back.
  void edit_sheet(HeaderWindow& window,
                  std::function<void(std::vector<korvane::CsvRow>&)> edit) {
    window.set_sheet_opener([this, edit](const QString& path) -> korvane::Status {
      opened_ = path;
      std::vector<korvane::CsvRow> rows = korvane::split_csv_text(file_bytes(path.toStdString()));
      sheet_rows_ = rows;
      if (edit) edit(rows);
      sutools::testing::write_bytes(path.toStdString(), korvane::join_csv_text(rows, ';'));
      return {};
    });
  }
  void set_range(QWidget& window, const char* from, const char* to) {
    child<QLineEdit>(window, "xText2")->setText(from);
    child<QLineEdit>(window, "xText3")->setText(to);
  }

  QString opened_;
  std::vector<korvane::CsvRow> sheet_rows_;
};

TEST_F(HeaderExchangePageTest, ChosenWordsTravelThroughTheSheetAndBack) {
  auto window = open(10);
  std::string expected = file_bytes(path_);
  auto* all = child<QCheckBox>(*window, "XCheck1");
  all->click();  // unticked: the word list shows
  EXPECT_FALSE(child<QComboBox>(*window, "XCombo1")->isHidden());
  QApplication::clipboard()->setText("kept?");
  window->XCombo1_Click(14);
  window->XCombo1_Click(15);
  window->XCombo1_Click(15);
  EXPECT_EQ(box(*window, "xText4"), "  15, 16, 16,");
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  set_range(*window, "5", "7");
  // Row 3 is trace 6; word 15 is column O, word 16 column P.
  edit_sheet(*window, [](auto& rows) {
    rows[2][14] = "7";
    rows[2][15] = "9";
  });
  ScriptedDialogs dialogs;
  dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
  child<QPushButton>(*window, "XCommand2")->click();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].title, "Header edit");
  EXPECT_EQ(opened_, QString::fromStdString(sheet().string()));
  ASSERT_EQ(sheet_rows_.size(), 4u);
  EXPECT_EQ(sheet_rows_[0][85], "First break time");
  EXPECT_EQ(sheet_rows_[1][0], "");  // word 1 not chosen
  const int32_t seven = 7, nine = 9;
  std::memcpy(expected.data() + 5 * kTraceBytes + 48, &seven, 4);
  std::memcpy(expected.data() + 5 * kTraceBytes + 52, &nine, 4);
  EXPECT_EQ(file_bytes(path_), expected);
  EXPECT_TRUE(child<QLineEdit>(*window, "xText2")->isEnabled());
  EXPECT_TRUE(child<QProgressBar>(*window, "xProgressBar")->isHidden());
}

TEST_F(HeaderExchangePageTest, AllMarksTheStandardWordsUntilTheNextOpening) {
  auto window = open(10);
  const std::string before = file_bytes(path_);
  edit_sheet(*window, {});
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
    dialogs.expect_message("No change was found in " + QString::fromStdString(sheet().string()),
                           Answer::kOk, Match::kContains);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  // To "100" on a 10-trace file: the export stops at the last trace.
  ASSERT_EQ(sheet_rows_.size(), 11u);
  EXPECT_EQ(sheet_rows_[1][0], "1");
  EXPECT_EQ(sheet_rows_[10][0], "10");
  EXPECT_EQ(sheet_rows_[1][71], "1056964608");
  EXPECT_EQ(sheet_rows_[1][85], "");  // fbp is word 86, beyond the 80
  EXPECT_EQ(file_bytes(path_), before);  // untouched cells, no byte changed
  for (int w = 1; w <= 90; ++w) EXPECT_EQ(window->selected_words()[w - 1], w <= 80) << w;

  // Unticked, the 80 stay chosen; No leaves the file alone.
  child<QCheckBox>(*window, "XCheck1")->click();
  edit_sheet(*window, [](auto& rows) { rows[1][0] = "555"; });
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString(sheet().string()) +
                               " already exists and will be erased",
                           Answer::kOk);
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kNo);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(sheet_rows_[1][0], "1");
  EXPECT_EQ(file_bytes(path_), before);
  EXPECT_TRUE(child<QLineEdit>(*window, "xText3")->isEnabled());

  window->Form_Load();
  for (int w = 1; w <= 90; ++w) EXPECT_FALSE(window->selected_words()[w - 1]) << w;
}

// Yes before the sheet was saved with a change: the page says that no
// change was found and that nothing was written.
TEST_F(HeaderExchangePageTest, YesWithoutAChangeSaysNothingWasWritten) {
  auto window = open(10);
  const std::string before = file_bytes(path_);
  const QString no_change = "No change was found in " + QString::fromStdString(sheet().string()) +
                            ".\r\nNothing has been written into " +
                            QString::fromStdString(path_.string());
  struct Case {
    const char* name;
    std::function<void()> opener;
  };
  const std::vector<Case> cases = {
      // The spreadsheet program opened the sheet, the user answered at once.
      {"sheet as written",
       [&] { window->set_sheet_opener([](const QString&) -> korvane::Status { return {}; }); }},
      // Saved again in the program's own form, every value as it was.
      {"values as they were", [&] { edit_sheet(*window, {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(sheet());
    c.opener();
    ScriptedDialogs dialogs;
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
    dialogs.expect_message(no_change, Answer::kOk);
    child<QPushButton>(*window, "XCommand2")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].icon, korvane::Icon::kInformation);
    EXPECT_EQ(file_bytes(path_), before);
    EXPECT_TRUE(child<QLineEdit>(*window, "xText2")->isEnabled());
    EXPECT_TRUE(child<QProgressBar>(*window, "xProgressBar")->isHidden());
  }
}

TEST_F(HeaderExchangePageTest, BadCellsAndRefusalsWriteNothing) {
  auto window = open(10);
  const std::string before = file_bytes(path_);
  const QString su = QString::fromStdString(path_.string());
  const QString csv = QString::fromStdString(sheet().string());
  // A text among numbers: the cell is named, nothing is written.
  edit_sheet(*window, [](auto& rows) {
    rows[1][0] = "-1";
    rows[3][7] = "dead";
  });
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
    dialogs.expect_message(csv + " : cell H4 (trace 3, word 8): \"dead\" is not a number"
                                 "\r\nNothing has been written into " + su,
                           Answer::kOk);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(file_bytes(path_), before);
  // An existing sheet, Cancel: no export, the sheet stays as it was.
  const std::string kept = file_bytes(sheet());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(csv + " already exists and will be erased", Answer::kCancel);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(file_bytes(sheet()), kept);
  EXPECT_TRUE(child<QLineEdit>(*window, "xText2")->isEnabled());
  std::filesystem::remove(sheet());
  // From above To: titles only, and Yes writes nothing.
  set_range(*window, "8", "3");
  edit_sheet(*window, [](auto& rows) { rows.push_back(korvane::CsvRow(90, "1")); });
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(sheet_rows_.size(), 1u);
  EXPECT_EQ(file_bytes(path_), before);
  std::filesystem::remove(sheet());
  // No program for the sheet: the user is told where it is, then asked.
  window->set_sheet_opener([](const QString& path) -> korvane::Status {
    return korvane::fail(korvane::ErrorCode::kStartFailed, path.toStdString());
  });
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("No spreadsheet program opens " + csv, Answer::kOk, Match::kContains);
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kNo);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  // The SU file shortened while the sheet is open: the write-back refuses.
  std::filesystem::remove(sheet());
  set_range(*window, "1", "10");
  window->set_sheet_opener([this](const QString&) -> korvane::Status {
    write_line(path_, 5);
    return {};
  });
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
    dialogs.expect_message(su + " has changed since the export.\r\nNothing has been written into " +
                               su,
                           Answer::kOk);
    window->XCommand2_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(file_bytes(path_).size(), 5 * kTraceBytes);
  // A blank path box: nothing at all.
  child<QLineEdit>(*window, "xText1")->setText(" ");
  {
    ScriptedDialogs dialogs;
    window->XCommand2_Click();
    EXPECT_TRUE(dialogs.shown().empty());
  }
}

TEST_F(HeaderExchangePageTest, FileChoiceAndRangeRules) {
  auto window = open(10);
  const auto other = folder_ / "other.su";
  write_line(other, 30);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(other.string()), "Seismic Unix File selection");
    child<QPushButton>(*window, "XCommand1")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(dialogs.shown()[0].file.must_exist);
  }
  EXPECT_EQ(box(*window, "xText1"), QString::fromStdString(other.string()));
  EXPECT_EQ(box(*window, "xText2"), "1");
  EXPECT_EQ(box(*window, "xText3"), "30");
  // The project's SU file stays the one it was.
  EXPECT_EQ(kv16::project_model().SU_File, path_.string());
  child<QLineEdit>(*window, "xText3")->setText("45");
  EXPECT_EQ(box(*window, "xText3"), "30");
  child<QLineEdit>(*window, "xText3")->setText("0");
  child<QLineEdit>(*window, "xText2")->setText("4");
  EXPECT_EQ(box(*window, "xText3"), "1");
  // Cancel keeps the path.
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(std::nullopt);
    window->XCommand1_Click();
  }
  EXPECT_EQ(box(*window, "xText1"), QString::fromStdString(other.string()));
}

}  // namespace
}  // namespace suheader
