// Tests of the `pick` window and its header-word reader.
#include "conversion/suutil/header_word_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/suutil/header_word_reader.h"
#include "platform/dialog_double.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;

// A trace header whose words 1 to 71 each hold their own number, then ten
// samples; `prefix` bytes (a SEG-Y file header) before it.
std::string numbered_trace(size_t prefix = 0) {
  std::string bytes(prefix + 240 + 40, '\0');
  auto* header = reinterpret_cast<uint8_t*>(bytes.data() + prefix);
  for (int n = 1; n <= 71; ++n) {
    const PickWord word = pick_word(n);
    if (word.bytes == 2)
      korvane::store_le_i16(header + word.offset, static_cast<int16_t>(n));
    else
      korvane::store_le_i32(header + word.offset, n);
  }
  korvane::store_le_f32(header + 180, 0.004f);  // d1
  return bytes;
}

QString signed_text(int value) {
  return QString::fromStdString((value < 0 ? "" : " ") + std::to_string(value));
}

class PickWindowTest : public testing::Test {
 protected:
  PickWindowTest() {
    sutools::testing::write_bytes(su_, numbered_trace());
    sutools::testing::write_bytes(segy_, numbered_trace(3600));
    state_.Current_File = su_.string();
  }

  void go(PickWindow& window, int entry) {
    window.Combo1->setCurrentIndex(entry - 1);
    window.Command2_Click();
  }

  TempFolder folder_{"korvane pick"};
  fs::path su_ = folder_ / "line 1.su";
  fs::path segy_ = folder_ / "line 1.sgy";
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(PickWindowTest, LoadListsTheWordsAndTheCurrentFile) {
  PickWindow window(state_);
  EXPECT_EQ(window.windowTitle(), "Pick any header word");
  ASSERT_EQ(window.Combo1->count(), 79);
  EXPECT_EQ(window.Combo1->currentText(), "39  Number of samples in this trace.");
  EXPECT_EQ(window.Combo1->itemText(0), "1   Trace sequence number within line.");
  EXPECT_EQ(window.Combo1->itemText(74), "75  first trace location");
  EXPECT_EQ(window.Combo1->itemText(75),
            "75  negative of power used for dynamic range compression");
  EXPECT_EQ(window.Combo1->itemText(78), "79  mark selected traces");
  EXPECT_EQ(window.Text1->text().toStdString(), su_.string());
  EXPECT_EQ(window.Text4->text(), "280");
  EXPECT_FALSE(window.Frame2->isEnabled());

  state_.Current_File = (folder_ / "missing.su").string();
  PickWindow missing(state_);
  EXPECT_EQ(missing.Text4->text(), "");
}

TEST_F(PickWindowTest, EveryReadableWordShowsItsValueAndPosition) {
  PickWindow window(state_);
  for (bool segy : {false, true}) {
    window.Text1->setText(QString::fromStdString((segy ? segy_ : su_).string()));
    (segy ? window.Option2 : window.Option1)->click();
    for (int n = 1; n <= 71; ++n) {
      const PickWord word = pick_word(n);
      go(window, n);
      EXPECT_EQ(window.Text3->text(), signed_text(n)) << n << " segy " << segy;
      EXPECT_EQ(window.Text2->text(), signed_text(word.offset + 1 + (segy ? 3600 : 0))) << n;
      EXPECT_EQ((word.bytes == 2 ? window.Option4 : window.Option5)->isChecked(), true) << n;
    }
    go(window, 39);
    EXPECT_EQ(window.Text2->text(), segy ? " 3715" : " 115");
  }
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(PickWindowTest, SwapTurnsABigEndianWordAndRefusesFourByteWords) {
  std::string bytes = numbered_trace(3600);
  bytes[3600 + 116] = 0x00;  // dt 250 us, big-endian
  bytes[3600 + 117] = static_cast<char>(0xFA);
  sutools::testing::write_bytes(segy_, bytes);
  PickWindow window(state_);
  window.Text1->setText(QString::fromStdString(segy_.string()));
  window.Option2->click();
  window.Check1->setChecked(true);
  go(window, 40);
  EXPECT_EQ(window.Text3->text(), " 250");
  EXPECT_EQ(window.Text2->text(), " 3717");

  dialogs_.expect_message("Not available", Answer::kOk);
  go(window, 1);
  EXPECT_EQ(window.Text3->text(), " 1");
  EXPECT_EQ(window.Text2->text(), " 3601");
}

TEST_F(PickWindowTest, WordsWithoutAnIntegerFormAreNotPossible) {
  PickWindow window(state_);
  for (QRadioButton* type : {window.Option1, window.Option2}) {
    type->click();
    for (int n = 72; n <= 79; ++n) {
      window.Text3->setText("unchanged");
      dialogs_.expect_message("Not possible", Answer::kOk);
      go(window, n);
      EXPECT_EQ(window.Text3->text(), "unchanged") << n;
    }
  }
  window.Combo1->setEditText("typed");
  dialogs_.expect_message("Not possible", Answer::kOk);
  window.Command2_Click();
}

TEST_F(PickWindowTest, OtherReadsAnyPositionByType) {
  std::string bytes = numbered_trace();
  korvane::store_le_i16(reinterpret_cast<uint8_t*>(bytes.data()) + 28, -5);  // trid
  sutools::testing::write_bytes(su_, bytes);
  PickWindow window(state_);
  window.Option3->click();
  EXPECT_TRUE(window.Frame2->isEnabled());
  EXPECT_FALSE(window.Combo1->isEnabled());
  EXPECT_FALSE(window.Text2->isReadOnly());

  struct Case {
    const char* position;
    QRadioButton* type;
    const char* value;
  };
  const Case cases[] = {
      {"181", window.Option7, " .004"},  // d1, not readable by name
      {"115", window.Option4, " 39"},    // ns
      {"29", window.Option4, "-5"},      // trid
      {"9", window.Option5, " 3"},       // fldr
      {"0", window.Option4, " 0"},       // no byte 0
      {"", window.Option4, " 0"},        // no number
      {"279", window.Option5, " 0"},     // past the end
      {"115", window.Option6, ""},       // "word" reads nothing
  };
  for (const Case& c : cases) {
    window.Text2->setText(c.position);
    c.type->setChecked(true);
    window.Command2_Click();
    EXPECT_EQ(window.Text3->text(), c.value) << c.position;
    EXPECT_EQ(window.Text2->text(), c.position);
  }

  window.Text1->setText("a:b");
  window.Text3->setText("kept");
  window.Option4->setChecked(true);
  window.Command2_Click();
  EXPECT_EQ(window.Text3->text(), "kept");
}

TEST_F(PickWindowTest, FileChoiceSetsTheCurrentFileAndCancelKeepsIt) {
  PickWindow window(state_);
  dialogs_.expect_open_file(std::nullopt, "Visual_Ostrane File selection");
  window.Command1_Click();
  EXPECT_EQ(window.Text1->text().toStdString(), su_.string());
  EXPECT_EQ(state_.Current_File, su_.string());
  EXPECT_EQ(window.Text4->text(), "280");

  dialogs_.expect_open_file(QString::fromStdString(segy_.string()),
                            "Visual_Ostrane File selection");
  window.Command1_Click();
  EXPECT_EQ(state_.Current_File, segy_.string());
  EXPECT_EQ(window.Text4->text(), "3880");
}

TEST_F(PickWindowTest, EditFileOpensTheEditorOnTheShownFile) {
  int shown = 0;
  PickWindow window(state_, [&] { ++shown; });
  window.Text1->setText(QString::fromStdString(segy_.string()));
  window.Command4_Click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state_.Edit_File, segy_.string());

  dialogs_.expect_message("How to use this module ? ", Answer::kOk, korvane::Match::kContains);
  window.Command3_Click();
}

}  // namespace
}  // namespace conversion
