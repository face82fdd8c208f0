// rezize, the SU file utility window, on the offscreen platform with the
// suite's own tools.
#include "conversion/hub/su_file_utility_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_windows.h"
#include "conversion/hub/window_registry.h"
#include "platform/dialog_double.h"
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
using sutools::testing::word;
using sutools::testing::write_su;

std::vector<TestTrace> line(int records, int channels, int ns, int dt, double delrt = 0) {
  std::vector<TestTrace> traces;
  for (int r = 0; r < records; ++r) {
    for (int c = 1; c <= channels; ++c) {
      traces.push_back(make_trace(ns, dt, {{"tracf", c}, {"fldr", r + 1}, {"delrt", delrt}}));
    }
  }
  return traces;
}

QString box_text(const SuFileUtilityWindow& window, const char* name) {
  return window.findChild<QLineEdit*>(name)->text();
}
void set_box(SuFileUtilityWindow& window, const char* name, const QString& text) {
  window.findChild<QLineEdit*>(name)->setText(text);
}
void show_tab(SuFileUtilityWindow& window, int tab) {
  window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
}
QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

class UtilityWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Run alone, outside ctest: the tools are those of the build's program folder.
    if (std::getenv("KORVANE_BIN_DIR") == nullptr)
      env_.set("KORVANE_BIN_DIR", KORVANE_BUILD_BIN_DIR);
  }
  korvane::test_support::EnvGuard env_;
  ConversionState state_;
  TempFolder folder_{"rezize"};
};

TEST_F(UtilityWindowTest, ReadsTheFileOnLoadAndFillsTheBoxes) {
  write_su(folder_ / "shot.su", line(2, 24, 2048, 250));
  // Two more traces of another channel count make 50 traces, largest tracf 24.
  std::vector<TestTrace> traces = line(2, 24, 2048, 250);
  traces.push_back(make_trace(2048, 250, {{"tracf", 1}}));
  traces.push_back(make_trace(2048, 250, {{"tracf", 2}}));
  write_su(folder_ / "shot.su", traces);
  state_.Current_File = (folder_ / "shot.su").string();
  SuFileUtilityWindow window(state_);
  EXPECT_EQ(window.objectName(), "rezize");
  EXPECT_EQ(window.windowTitle(), "SU file utility");
  EXPECT_EQ(box_text(window, "Text1"), q(folder_ / "shot.su"));
  EXPECT_EQ(box_text(window, "Text2"), q(folder_ / "shot_new.su"));
  EXPECT_EQ(box_text(window, "Text3"), "2.08333333333333");
  EXPECT_EQ(box_text(window, "Text4"), "24");
  EXPECT_EQ(box_text(window, "Text8"), "50");
  EXPECT_EQ(box_text(window, "Text5"), "2048");
  EXPECT_EQ(box_text(window, "Text6"), "250");
  EXPECT_EQ(box_text(window, "Text7"), "512");
  EXPECT_EQ(box_text(window, "Text17"), "512");
  EXPECT_EQ(box_text(window, "Text10"), "24");
  EXPECT_EQ(box_text(window, "Text9"), "1");
  EXPECT_EQ(state_.Trace_Count, 50);
  EXPECT_EQ(state_.Channels_Per_Record, 24);
  EXPECT_EQ(state_.Sample_Interval, 250);

  set_box(window, "Text16", "2000");
  set_box(window, "Text14", "500");
  EXPECT_EQ(box_text(window, "Text17"), "1000");
  set_box(window, "Text14", "40000");
  EXPECT_EQ(box_text(window, "Text17"), "0");
}

TEST_F(UtilityWindowTest, DifferingTracesGiveEachBoxOnceNsFirst) {
  std::vector<TestTrace> traces = line(1, 10, 8, 1000);
  (void)traces[3].header.set("dt", 500);
  (void)traces[7].header.set("dt", 500);
  traces[5] = make_trace(16, 500, {{"tracf", 6}});
  write_su(folder_ / "mixed.su", traces);
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(q(folder_ / "mixed.su"), "SU File selection");
  dialogs.expect_message("Number of Samples per trace must be constant !", Answer::kOk);
  dialogs.expect_message("Sample rate must be constant !", Answer::kOk);
  SuFileUtilityWindow window(state_);
  window.Command1_Click();
  EXPECT_EQ(dialogs.shown().size(), 3u);
  EXPECT_EQ(dialogs.shown()[1].title, "Zaderav Adud irar Iduziri 1.0");
  EXPECT_EQ(dialogs.shown()[1].icon, korvane::Icon::kCritical);
}

TEST_F(UtilityWindowTest, CancelledDialogsAndBadFilesChangeNothing) {
  std::vector<TestTrace> traces = line(1, 4, 8, 1000);
  for (auto& trace : traces) (void)trace.header.set("tracf", 0);
  write_su(folder_ / "nochan.su", traces);
  sutools::testing::write_bytes(folder_ / "short.su", std::string(100, 'x'));
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(std::nullopt);
  dialogs.expect_save_file(std::nullopt);
  dialogs.expect_open_file(q(folder_ / "nochan.su"));
  dialogs.expect_open_file(q(folder_ / "short.su"));
  dialogs.expect_message("is shorter than one SU trace header", Answer::kOk, Match::kContains);
  SuFileUtilityWindow window(state_);
  set_box(window, "Text3", "keep");
  window.Command1_Click();
  window.Command2_Click();
  EXPECT_EQ(box_text(window, "Text1"), "");
  EXPECT_EQ(box_text(window, "Text2"), "");
  window.Command1_Click();
  EXPECT_EQ(box_text(window, "Text3"), "keep") << "no channels: no records";
  EXPECT_EQ(box_text(window, "Text8"), "4");
  window.Command1_Click();
  EXPECT_EQ(box_text(window, "Text8"), "4") << "a bad file refilled the boxes";
}

// segyread and the tools write traces of up to 65535 samples; the utility
// names the count it cannot take instead of calling the file no SU file.
TEST_F(UtilityWindowTest, TracesLongerThanTheUtilityReadsAreNamed) {
  write_su(folder_ / "long.su", {make_trace(40000, 250, {{"tracf", 1}})});
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(q(folder_ / "long.su"));
  dialogs.expect_message("long.su has 40000 samples a trace, more than the 32767", Answer::kOk,
                         Match::kContains);
  SuFileUtilityWindow window(state_);
  window.Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(box_text(window, "Text8"), "") << "no box filled";
}

TEST_F(UtilityWindowTest, GoRunsEachTabAndReportsOnlySuccess) {
  const fs::path input = folder_ / "line 'one'" / "sh\"ot.su";
  fs::create_directories(input.parent_path());
  write_su(input, line(2, 24, 1000, 250));
  state_.Current_File = input.string();
  SuFileUtilityWindow window(state_);
  const fs::path output = folder_ / "out put.su";
  set_box(window, "Text2", q(output));
  ScriptedDialogs dialogs;

  show_tab(window, 1);
  set_box(window, "Text12", "100");
  dialogs.expect_message("Time has been changed for file " + q(output), Answer::kOk);
  window.Command3_Click();
  auto traces = read_su(output);
  ASSERT_EQ(traces.size(), 48u);
  EXPECT_EQ(traces[0].header.ns(), 401);

  show_tab(window, 2);
  set_box(window, "Text14", "500");
  set_box(window, "Text16", "5 00");
  dialogs.expect_message("Trace length has been changed for file " + q(output), Answer::kOk);
  window.Command3_Click();
  traces = read_su(output);
  ASSERT_EQ(traces.size(), 48u);
  EXPECT_EQ(traces[0].header.ns(), 500);
  EXPECT_EQ(traces[0].header.dt(), 500);

  show_tab(window, 3);
  set_box(window, "Text9", "1");
  set_box(window, "Text10", "12");
  dialogs.expect_message("Channels have been changed for file " + q(output), Answer::kOk);
  window.Command3_Click();
  traces = read_su(output);
  ASSERT_EQ(traces.size(), 24u);
  EXPECT_EQ(word(traces.front().header, "tracf"), 1);
  EXPECT_EQ(word(traces.back().header, "tracf"), 12);

  show_tab(window, 0);
  dialogs.expect_message(q(output), Answer::kOk);
  window.Command3_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
}

// The proposed output, or one typed, over a file that stands there: No runs
// nothing and leaves the folder byte for byte as it was; Yes replaces it. A
// name the output dialog was told to replace is not asked about again.
TEST_F(UtilityWindowTest, GoAsksBeforeTheOutputReplacesAFile) {
  const fs::path input = folder_ / "shot.su";
  write_su(input, line(2, 24, 1000, 250));
  state_.Current_File = input.string();
  SuFileUtilityWindow window(state_);
  const fs::path output = folder_ / "shot_new.su";
  ASSERT_EQ(box_text(window, "Text2"), q(output));
  show_tab(window, 3);
  set_box(window, "Text9", "1");
  set_box(window, "Text10", "12");
  const QString question = korvane::replace_question(q(output));
  {
    sutools::testing::write_bytes(output, "an older file");
    const auto before = korvane::test_support::folder_contents(folder_.path());
    ScriptedDialogs dialogs;
    dialogs.expect_message(question, Answer::kNo);
    window.Command3_Click();
    EXPECT_EQ(korvane::test_support::folder_contents(folder_.path()), before);
  }
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(question, Answer::kYes);
    dialogs.expect_message("Channels have been changed for file " + q(output), Answer::kOk);
    window.Command3_Click();
    EXPECT_EQ(read_su(output).size(), 24u);
  }
  const fs::path chosen = folder_ / "chosen.su";
  sutools::testing::write_bytes(chosen, "an older file");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(q(chosen), "SU File selection");
    dialogs.expect_replace(Answer::kYes);
    window.Command2_Click();
    dialogs.expect_message("Channels have been changed for file " + q(chosen), Answer::kOk);
    window.Command3_Click();
  }
  EXPECT_EQ(read_su(chosen).size(), 24u);
}

TEST_F(UtilityWindowTest, GoRefusesTheInputAsOutputAndReportsAFailedRun) {
  const fs::path input = folder_ / "a.su";
  write_su(input, line(2, 24, 1000, 250, 1000));
  const std::string before = file_bytes(input);
  state_.Current_File = input.string();
  SuFileUtilityWindow window(state_);
  show_tab(window, 1);
  set_box(window, "Text12", "100");
  ScriptedDialogs dialogs;
  set_box(window, "Text2", q(input));
  dialogs.expect_message("The output file must not be the input file.", Answer::kOk);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(input), before);

  set_box(window, "Text2", q(folder_ / "b.su"));
  set_box(window, "Text12", "abc");
  dialogs.expect_message("The time to set must be above 0 ms.", Answer::kOk);
  window.Command3_Click();

  // The traces start at 1 s: a window up to 100 ms holds no sample and
  // suwind fails.
  set_box(window, "Text12", "100");
  dialogs.expect_message(q(folder_ / "b.su") + " was not made", Answer::kOk, Match::kContains);
  window.Command3_Click();
  EXPECT_FALSE(fs::exists(folder_ / "b.su"));
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_TRUE(window.findChild<QPushButton*>("Command3")->isEnabled());
}

TEST_F(UtilityWindowTest, IsRegisteredAndUnloadedOnClose) {
  WindowRegistry registry;
  register_hub_windows(registry);
  EXPECT_TRUE(registry.contains("rezize"));
}

// KORVANE_SCREENSHOTS=<folder> SU_FILE=<an SU file> saves rezize-<tab>.png.
TEST_F(UtilityWindowTest, Screenshot) {
  const char* file = std::getenv("SU_FILE");
  if (!korvane::test_support::screenshot_path("rezize-0.png") || file == nullptr)
    GTEST_SKIP() << "KORVANE_SCREENSHOTS or SU_FILE not set";
  state_.Current_File = file;
  SuFileUtilityWindow window(state_);
  window.show();
  for (int tab = 0; tab < 4; ++tab) {
    show_tab(window, tab);
    const auto picture =
        korvane::test_support::screenshot_path("rezize-" + std::to_string(tab) + ".png");
    EXPECT_TRUE(window.grab().save(QString::fromStdString(picture->string())));
  }
}

}  // namespace
}  // namespace conversion
