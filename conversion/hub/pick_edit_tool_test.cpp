// The start window's pick edit, its boxes answered by the dialog double.
#include "conversion/hub/pick_edit_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "conversion/hub/conversion_state.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::write_su;

constexpr const char* kLimitPrompt = " Enter the limit (ms), all smaller FBP will be removed ";

class PickEditTest : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<sutools::testing::TestTrace> traces;
    for (int pick : {49, 50, 0, -1}) traces.push_back(make_trace(4, 1000, {{"fbp", pick}}));
    write_su(path_, traces);
    before_ = file_bytes(path_);
  }
  QString path() const { return QString::fromStdString(path_.string()); }
  std::vector<int> picks() const {
    std::vector<int> out;
    for (const auto& trace : read_su(path_)) out.push_back(trace.header.fbp());
    return out;
  }
  TempFolder folder_{"pick-edit"};
  std::filesystem::path path_ = folder_ / "line 1.su";
  std::string before_;
  ConversionState state_;
};

TEST_F(PickEditTest, RemovesPicksBelowTheLimitAndSaysDone) {
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(path(), "SU file selection");
  dialogs.expect_input(kPickEditChoicePrompt, QString("abc"));
  dialogs.expect_input(kPickEditChoicePrompt, QString(" 1"));
  dialogs.expect_input(kLimitPrompt, QString("5"));
  dialogs.expect_message("OK, done", Answer::kOk);
  Command8_Click(state_);
  EXPECT_EQ(picks(), (std::vector<int>{0, 50, 0, 0}));
  ASSERT_EQ(dialogs.shown().size(), 5u);
  EXPECT_EQ(dialogs.shown()[1].default_text, "0");
  EXPECT_EQ(dialogs.shown()[1].title, "Zaderav Adud irar Iduziri 1.0");
  EXPECT_EQ(dialogs.shown()[4].icon, korvane::Icon::kExclamation);
  EXPECT_EQ(state_.Input_Path, path_.string());
  EXPECT_EQ(state_.Trace_Count, 4);
}

TEST_F(PickEditTest, EndsSilentlyWithoutTouchingTheFile) {
  struct Case {
    const char* what;
    std::optional<QString> choice;
    std::optional<QString> value;  // not asked when the choice ends the run
  };
  const std::vector<Case> cases = {{"choice 0", QString("0"), std::nullopt},
                                   {"choice cancelled", std::nullopt, std::nullopt},
                                   {"value 0", QString("2"), QString("0")},
                                   {"empty value", QString("2"), QString("")},
                                   {"value abc", QString("2"), QString("abc")},
                                   {"value cancelled", QString("2"), std::nullopt}};
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(path());
    dialogs.expect_input(kPickEditChoicePrompt, c.choice);
    if (c.choice && *c.choice != "0") {
      dialogs.expect_input(" Enter the scale factor to apply to all FBP values ", c.value);
    }
    Command8_Click(state_);
    EXPECT_EQ(file_bytes(path_), before_) << c.what;
    for (const auto& box : dialogs.shown()) {
      EXPECT_NE(box.kind, korvane::DialogKind::kMessage) << c.what;
    }
  }
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(std::nullopt);
  Command8_Click(state_);
  EXPECT_EQ(dialogs.shown().size(), 1u) << "a cancelled file choice went on";
}

TEST_F(PickEditTest, NamesAFileThatCannotBeEdited) {
  const auto other = folder_ / "notes.su";
  sutools::testing::write_bytes(other, "short");
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(other.string()));
  dialogs.expect_input(kPickEditChoicePrompt, QString("3"));
  dialogs.expect_input(" Enter the value (ms) to add or remove (negative) to all FBP", QString("2.5"));
  dialogs.expect_message(QString::fromStdString(other.string()) + " is not an SU file",
                         Answer::kOk, Match::kContains);
  Command8_Click(state_);
  EXPECT_EQ(dialogs.pending(), 0u);

  ::chmod(path_.c_str(), 0444);
  if (::access(path_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  dialogs.expect_open_file(path());
  dialogs.expect_input(kPickEditChoicePrompt, QString("3"));
  dialogs.expect_input(" Enter the value (ms) to add or remove (negative) to all FBP", QString("2.5"));
  dialogs.expect_message(path() + " cannot be opened for writing", Answer::kOk, Match::kContains);
  Command8_Click(state_);
  EXPECT_EQ(file_bytes(path_), before_);
}

TEST_F(PickEditTest, NamesAPartialLastTraceLeftAlone) {
  sutools::testing::write_bytes(path_, before_ + std::string(100, '\1'));
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(path());
  dialogs.expect_input(kPickEditChoicePrompt, QString("3"));
  dialogs.expect_input(" Enter the value (ms) to add or remove (negative) to all FBP", QString("2.5"));
  dialogs.expect_message(path() + " ends with 100 bytes", Answer::kOk, Match::kContains);
  dialogs.expect_message("OK, done", Answer::kOk);
  Command8_Click(state_);
  EXPECT_EQ(picks(), (std::vector<int>{74, 75, 25, 24}));
  EXPECT_EQ(file_bytes(path_).substr(before_.size()), std::string(100, '\1'));
}

}  // namespace
}  // namespace conversion
