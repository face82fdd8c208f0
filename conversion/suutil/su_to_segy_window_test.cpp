#include "conversion/suutil/su_to_segy_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion/hub/su_batch.h"
#include "platform/dialog_double.h"
#include "conversion/suutil/tool_folders_test_support.h"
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
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

int be16(const std::string& bytes, size_t at) {
  return (static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]);
}

class SuToSegy : public testing::Test {
 protected:
  SuToSegy() {
    // 48 traces of whole numbers below 2^24, exact in IBM floats; a partial
    // trace after them.
    for (int t = 1; t <= 48; ++t) {
      traces_.push_back(make_trace(100, 250, {{"tracl", t}, {"fldr", 1 + (t - 1) / 24},
                                              {"tracf", 1 + (t - 1) % 24}, {"fbp", t * 10}},
                                   static_cast<float>(t * 100000 - 3000000), 7.0f));
    }
    write_su(input_, traces_);
  }

  void choose_input() {
    dialogs_.expect_open_file(QString::fromStdString(input_.string()), "SU file selection");
    window_.Command3_Click();
  }

  // The SEG-Y file read back by segyread.
  std::vector<TestTrace> read_back(const fs::path& sgy, const char* conv) {
    const fs::path back = data_ / "back.su";
    const BatchResult run = Run_SU_Batch(
        {{.tools = {{"segyread", {"tape=" + sgy.string(), std::string("conv=") + conv,
                                  "hfile=" + (data_ / "h").string(),
                                  "bfile=" + (data_ / "b").string()}}},
          .output = back}},
        ShowMode::kHidden, {}, state_);
    EXPECT_TRUE(run.ok()) << run.detail;
    return read_su(back);
  }

  tool_testing::ToolFolders folders_{"korvane su2sgy"};
  TempFolder data_{"korvane su2sgy data"};
  ConversionState state_;
  ScriptedDialogs dialogs_;
  const fs::path input_ = data_ / "L1.SU";
  std::vector<TestTrace> traces_;
  SuToSegyWindow window_{state_};
};

TEST_F(SuToSegy, InputChoiceProposesTheOutputAndTheWholeTraces) {
  std::ofstream(input_, std::ios::binary | std::ios::app) << "partial";
  choose_input();
  EXPECT_EQ(window_.Text4->text(), "48");
  EXPECT_EQ(window_.Text2->text(), QString::fromStdString((data_ / "L1.SGY").string()));
  EXPECT_EQ(state_.Sample_Interval, 250);
}

TEST_F(SuToSegy, WritesIbmOrIeeeSegyThatReadsBackAsTheInput) {
  choose_input();
  const fs::path sgy = data_ / "L1.SGY";
  for (const char* conv : {"1", "0"}) {
    SCOPED_TRACE(conv);
    window_.Text6->setText(conv);
    if (fs::exists(sgy)) {
      dialogs_.expect_message(" already exists, delete this file ?", Answer::kYes,
                              Match::kContains);
    }
    dialogs_.expect_message(" Conversion OK", Answer::kOk);
    window_.Command2_Click();
    const std::string bytes = file_bytes(sgy);
    ASSERT_EQ(bytes.size(), 3600u + 48 * 640);
    EXPECT_EQ(be16(bytes, 3224), std::string(conv) == "1" ? 1 : 5);
    EXPECT_EQ(be16(bytes, 3220), 100);
    EXPECT_EQ(be16(bytes, 3216), 250);
    const auto back = read_back(sgy, conv);
    ASSERT_EQ(back.size(), 48u);
    for (size_t t = 0; t < back.size(); ++t) {
      ASSERT_EQ(back[t].samples, traces_[t].samples) << t;
      EXPECT_EQ(sutools::testing::word(back[t].header, "fbp"), (t + 1) * 10.0);
    }
  }
  EXPECT_FALSE(fs::exists(folders_.program() / "header"));
}

TEST_F(SuToSegy, NothingRunsWithoutInputOnNoOrOnABadValue) {
  window_.Command2_Click();  // no input chosen yet: nothing
  choose_input();
  std::ofstream(data_ / "L1.SGY") << "old";
  dialogs_.expect_message(" already exists, delete this file ?", Answer::kNo, Match::kContains);
  window_.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "L1.SGY"), "old");
  window_.Text5->setText("2");
  dialogs_.expect_message("Buffered (0 or 1)", Answer::kOk, Match::kContains);
  window_.Command2_Click();
  window_.Text5->setText("1");
  window_.Text7->setText("-1");
  dialogs_.expect_message("Maximum errors", Answer::kOk, Match::kContains);
  window_.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "L1.SGY"), "old");
}

// An existing file chosen in the output dialog is asked about once, by the
// window's own question when it converts, never twice.
TEST_F(SuToSegy, AnExistingOutputChosenInTheDialogIsAskedAboutOnce) {
  choose_input();
  const fs::path sgy = data_ / "other.SGY";
  std::ofstream(sgy) << "old";
  dialogs_.expect_save_file(QString::fromStdString(sgy.string()), "SEG-Y file selection");
  window_.Command4_Click();
  EXPECT_EQ(window_.Text2->text(), QString::fromStdString(sgy.string()));
  dialogs_.expect_message(" already exists, delete this file ?", Answer::kNo, Match::kContains);
  window_.Command2_Click();
  EXPECT_EQ(file_bytes(sgy), "old");
  EXPECT_EQ(dialogs_.shown().size(), 3u);
}

TEST_F(SuToSegy, AFailedWriteKeepsTheOldFile) {
  choose_input();
  std::ofstream(data_ / "L1.SGY") << "old";
  window_.Text1->setText(QString::fromStdString((data_ / "none.su").string()));
  dialogs_.expect_message(" already exists, delete this file ?", Answer::kYes, Match::kContains);
  dialogs_.expect_message(" Conversion problem...verify parameters", Answer::kOk);
  window_.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "L1.SGY"), "old");
}

TEST_F(SuToSegy, InfoListsTheParameters) {
  dialogs_.expect_message("Optional parameter:\r\n\r\n buff=1", Answer::kOk, Match::kContains);
  window_.Command5_Click();
}

}  // namespace
}  // namespace conversion
