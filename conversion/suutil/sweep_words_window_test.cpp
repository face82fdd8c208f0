// Tests of the `vibro` window.
#include "conversion/suutil/sweep_words_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog_double.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

int16_t word_at(const std::string& bytes, size_t at) {
  return korvane::load_le_i16(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

class VibroWindowTest : public testing::Test {
 protected:
  // 48 traces of 100 samples, trace 1 holding `slen`.
  void write_line(int slen = 0) {
    std::vector<TestTrace> traces;
    for (int t = 1; t <= 48; ++t) {
      traces.push_back(make_trace(
          100, 1000, {{"tracl", t}, {"fldr", 1}, {"tracf", t}, {"slen", t == 1 ? slen : 0}},
          static_cast<float>(t), 0.5f));
    }
    write_su(file_, traces);
    state_.Current_File = file_.string();
  }

  TempFolder folder_{"korvane vibro"};
  fs::path file_ = folder_ / "vibro line.su";
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(VibroWindowTest, WritesTheSevenWordsIntoEveryTraceAndNothingElse) {
  write_line();
  const std::string before = file_bytes(file_);
  VibroWindow window(state_);
  EXPECT_EQ(window.windowTitle(), "Vibrator data input");
  EXPECT_EQ(window.Text5->text(), "6000");  // trace 1's zero words leave the defaults
  window.Text2->setText("2");
  window.Text5->setText("8000");
  window.Text8->clear();  // an empty box writes 0
  dialogs_.expect_message("Header update done done !", Answer::kOk);
  window.Command1_Click();
  EXPECT_EQ(window.Text9->text(), " 48/ 48");
  EXPECT_EQ(state_.Trace_Count, 48);
  EXPECT_EQ(dialogs_.beeps(), 1);

  const std::string after = file_bytes(file_);
  ASSERT_EQ(after.size(), before.size());
  const size_t trace_bytes = 240 + 4 * 100;
  const int16_t expected[] = {2, 10, 100, 8000, 1, 10, 0};
  for (size_t t = 0; t < 48; ++t) {
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(word_at(after, t * trace_bytes + 124 + 2 * k), expected[k]) << t << " " << k;
  }
  for (size_t i = 0; i < after.size(); ++i) {
    const size_t in_trace = i % trace_bytes;
    if (in_trace >= 124 && in_trace < 138) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }

  // A new window shows what the file now holds.
  VibroWindow again(state_);
  EXPECT_EQ(again.Text5->text(), "8000");
  EXPECT_EQ(again.Text2->text(), "2");
  EXPECT_EQ(again.Text8->text(), "100");  // 0 leaves the default
}

TEST_F(VibroWindowTest, AValueAboveAWordIsRefusedBeforeAnyWrite) {
  write_line(8000);
  const std::string before = file_bytes(file_);
  VibroWindow window(state_);
  EXPECT_EQ(window.Text5->text(), "8000");
  window.Text5->setText("40000");
  dialogs_.expect_message("Sweep lenght in ms: 40000 does not fit a header word", Answer::kOk,
                          Match::kContains);
  window.Command1_Click();
  EXPECT_EQ(file_bytes(file_), before);
}

TEST_F(VibroWindowTest, MissingFilesAndCancelledChoicesChangeNothing) {
  state_.Current_File = (folder_ / "none.su").string();
  dialogs_.expect_message(q(folder_ / "none.su") + " does not exists!", Answer::kOk);
  VibroWindow window(state_);
  EXPECT_EQ(window.Text1->text(), q(folder_ / "none.su"));
  dialogs_.expect_message(q(folder_ / "none.su") + " does not exists!", Answer::kOk);
  window.Command1_Click();

  write_line(8000);
  state_.Current_File = (folder_ / "none.su").string();
  dialogs_.expect_open_file(std::nullopt, "SU raw data file ");
  window.Command3_Click();
  EXPECT_EQ(window.Text1->text(), q(folder_ / "none.su"));
  dialogs_.expect_open_file(q(file_), "SU raw data file ");
  window.Command3_Click();
  EXPECT_EQ(window.Text1->text(), q(file_));
  EXPECT_EQ(window.Text5->text(), "6000");  // the choice reads no word
  EXPECT_EQ(state_.Current_File, (folder_ / "none.su").string());
}

}  // namespace
}  // namespace conversion
