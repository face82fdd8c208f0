// The registry of conversion's windows, the tool runner and the questions of
// the channel analysis, on the offscreen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/su_batch.h"
#include "conversion/hub/window_registry.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

// Counts the windows a factory built; each build is one run of the load step.
struct Builds {
  int count = 0;
  std::function<std::unique_ptr<QWidget>()> factory(const char* name) {
    return [this, name] {
      ++count;
      auto window = std::make_unique<QWidget>();
      window->setObjectName(name);
      return window;
    };
  }
};

void run_deferred_deletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowRegistry, ShowsOneInstanceAndRebuildsOnlyUnloadedWindows) {
  WindowRegistry registry;
  Builds kept;
  Builds unloaded;
  registry.add({"reversex", kept.factory("reversex"), OnClose::kHide});
  registry.add({"Convert", unloaded.factory("Convert"), OnClose::kUnload});
  EXPECT_EQ(registry.find("reversex"), nullptr) << "built before its first use";

  QWidget* first = registry.show("reversex");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(registry.show("reversex"), first);
  EXPECT_EQ(kept.count, 1);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isWindow());
  EXPECT_EQ(first->parentWidget(), nullptr);
  EXPECT_FALSE(first->isModal());

  first->close();
  run_deferred_deletes();
  EXPECT_EQ(registry.find("reversex"), first) << "a hidden window is kept";
  EXPECT_EQ(registry.show("reversex"), first);
  EXPECT_EQ(kept.count, 1) << "showing a hidden window again reran its load";

  QWidget* convert = registry.show("Convert");
  ASSERT_NE(convert, nullptr);
  EXPECT_EQ(registry.show("Convert"), convert);
  EXPECT_EQ(unloaded.count, 1);
  convert->close();
  EXPECT_EQ(registry.find("Convert"), nullptr) << "an unloaded window is still offered";
  QWidget* again = registry.show("Convert");  // before the old one is deleted
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(unloaded.count, 2) << "the load step did not run again";
  run_deferred_deletes();
  EXPECT_EQ(registry.find("Convert"), again);
  EXPECT_TRUE(again->isVisible());

  EXPECT_EQ(registry.show("SEGY"), nullptr);
  EXPECT_FALSE(registry.contains("SEGY"));
  EXPECT_TRUE(registry.contains("Convert"));
}

// A program folder of the test's own, the suite's tools found through
// Directory1 of its own settings file.
class SuBatch : public testing::Test {
 protected:
  SuBatch() {
    env_.set("KORVANE_BIN_DIR", program_.path().c_str());
    env_.set("KORVANE_WINDIR", settings_.path().c_str());
    write_file(settings_ / "Korvan32.INI", "[KORVANE]\r\nDirectory1=" + tools_.string() + "\r\n");
  }

  // 2 records of 12 channels.
  static void write_line(const fs::path& path) {
    std::vector<TestTrace> traces;
    for (int r = 1; r <= 2; ++r) {
      for (int c = 1; c <= 12; ++c) {
        traces.push_back(make_trace(20, 500, {{"fldr", r}, {"tracf", c}}, static_cast<float>(c)));
      }
    }
    write_su(path, traces);
  }

  void add_program(const std::string& name, const std::string& text) {
    const fs::path path = program_ / name;
    write_file(path, text);
    ::chmod(path.c_str(), 0755);
  }

  const fs::path tools_ = korvane::test_support::build_program_folder();
  TempFolder program_{"korvane conv bin"};  // a blank in the program folder too
  TempFolder settings_{"korvane-conv-ini"};
  TempFolder data_{"korvane-conv-data"};
  EnvGuard env_;
  ConversionState state_;
};

TEST_F(SuBatch, PathsThatLookLikeShellCodeReachTheToolsAsTheyAre) {
  const fs::path folder = data_ / "line 1 'a';b&c$(touch x)";
  fs::create_directories(folder);
  const fs::path input = folder / "shot $(touch x); 1.su";
  const fs::path output = folder / "out & 'x'.su";
  write_line(input);
  const sutools::ToolPipeline pipeline{
      .inputs = {input}, .tools = {{"suwind", {"key=tracf", "min=3", "max=8"}}}, .output = output};

  const BatchResult result =
      Run_SU_Batch({pipeline}, ShowMode::kHidden, {.expected = {{.traces = 12}}}, state_);
  ASSERT_EQ(result.outcome, BatchOutcome::kDone) << result.detail;
  EXPECT_EQ(result.traces, std::vector<int64_t>{12});
  const std::vector<TestTrace> traces = read_su(output);
  ASSERT_EQ(traces.size(), 12u);
  EXPECT_EQ(traces.front().header.tracf(), 3);
  for (const fs::path& place : {program_.path(), data_.path(), folder, fs::current_path()}) {
    EXPECT_FALSE(fs::exists(place / "x")) << place;
  }
  EXPECT_EQ(fs::path(state_.Script_File).parent_path(), program_.path());
  EXPECT_FALSE(fs::exists(state_.Script_File)) << "the script is left behind";
  EXPECT_FALSE(su_batch_running());
}

TEST_F(SuBatch, AFailingToolKeepsTheOldOutput) {
  const fs::path input = data_ / "line.su";
  const fs::path output = data_ / "out.su";
  write_line(input);
  write_file(output, "old output");
  const sutools::ToolPipeline pipeline{
      .inputs = {input}, .tools = {{"suwind", {"key=nonsense", "min=1"}}}, .output = output};

  const BatchResult result = Run_SU_Batch({pipeline}, ShowMode::kNormal, {}, state_);
  EXPECT_EQ(result.outcome, BatchOutcome::kFailed);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(read_file(output), "old output");
  EXPECT_EQ(korvane::test_support::folder_entries(data_.path()),
            (std::vector<std::string>{"line.su", "out.su"}));

  // Too few traces is a failure too, though every tool succeeded.
  const sutools::ToolPipeline window{
      .inputs = {input}, .tools = {{"suwind", {"key=tracf", "min=1", "max=2"}}}, .output = output};
  const BatchResult short_output =
      Run_SU_Batch({window}, ShowMode::kNormal, {.expected = {{.traces = 24}}}, state_);
  EXPECT_EQ(short_output.outcome, BatchOutcome::kFailed);
}

TEST_F(SuBatch, AMissingToolIsNamedAndNothingRuns) {
  const fs::path input = data_ / "line.su";
  write_line(input);
  const sutools::ToolPipeline pipeline{
      .inputs = {input}, .tools = {{"sunothere", {}}}, .output = data_ / "out.su"};
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Unable to shell application:sunothere", Answer::kOk);
    const BatchResult result = Run_SU_Batch({pipeline}, ShowMode::kNormal, {}, state_);
    EXPECT_EQ(result.outcome, BatchOutcome::kNotStarted);
    EXPECT_EQ(result.detail, "sunothere");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "KELTO");
  }
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("SEGDREAD error", Answer::kOk);
    const BatchResult result = Run_SU_Batch({pipeline}, ShowMode::kNormal,
                                            {.start_failure_text = "SEGDREAD error"}, state_);
    EXPECT_EQ(result.outcome, BatchOutcome::kNotStarted);
  }
  EXPECT_FALSE(fs::exists(data_ / "out.su"));
}

TEST_F(SuBatch, ASecondRunDuringARunIsRefused) {
  // A tool that takes its time, in the program folder.
  add_program("suslow", "#!/bin/sh\nsleep 0.5\nexec cat\n");
  const fs::path input = data_ / "line.su";
  write_line(input);
  const sutools::ToolPipeline slow{
      .inputs = {input}, .tools = {{"suslow", {}}}, .output = data_ / "a.su"};
  const sutools::ToolPipeline quick{
      .inputs = {input}, .tools = {{"suwind", {}}}, .output = data_ / "b.su"};

  std::optional<BatchResult> second;
  bool running_seen = false;
  QTimer::singleShot(100, [&] {
    running_seen = su_batch_running();
    second = Run_SU_Batch({quick}, ShowMode::kNormal, {}, state_);
  });
  const BatchResult first = Run_SU_Batch({slow}, ShowMode::kNormal, {}, state_);
  ASSERT_EQ(first.outcome, BatchOutcome::kDone) << first.detail;
  EXPECT_EQ(first.traces, std::vector<int64_t>{24});
  EXPECT_TRUE(running_seen);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->outcome, BatchOutcome::kBusy);
  EXPECT_FALSE(fs::exists(data_ / "b.su"));

  // Once the first has ended the next one runs.
  EXPECT_EQ(Run_SU_Batch({quick}, ShowMode::kNormal, {}, state_).outcome, BatchOutcome::kDone);
}

// `records` records of `channels` traces, fldr and tracf as given.
std::vector<TestTrace> records(int count, int32_t fldr, int32_t tracf) {
  std::vector<TestTrace> traces;
  for (int k = 0; k < count; ++k)
    traces.push_back(make_trace(8, 500, {{"fldr", fldr}, {"tracf", tracf}}));
  return traces;
}

class ChannelBoxes : public testing::Test {
 protected:
  TempFolder data_{"korvane-conv-channels"};
  ConversionState state_;
  int32_t trace_count_ = -1;
  int16_t channels_ = -1;
  int16_t kind_ = -1;
};

TEST_F(ChannelBoxes, TwoChannelsAreConfirmedAndTheHeadersRenumbered) {
  const fs::path path = data_ / "line.su";
  std::vector<TestTrace> traces;
  // Channels 1 and 2 numbered, the others not.
  for (int k = 0; k < 48; ++k)
    traces.push_back(make_trace(8, 500, {{"fldr", 1}, {"tracf", k < 2 ? k + 1 : 0}}));
  write_su(path, traces);

  ScriptedDialogs dialogs;
  dialogs.expect_input("Confirm the number of channels per record", QString("24"));
  dialogs.expect_message("Would you update header values with channel numbers ?", Answer::kYes);
  ASSERT_TRUE(Analyse_Channels(path, trace_count_, channels_, kind_, state_));
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[0].default_text, "2") << "the channels found are proposed";
  EXPECT_EQ(dialogs.shown()[0].title, "Zaderav Adud irar Iduziri 1.0");
  EXPECT_EQ(dialogs.shown()[1].title, "Zaderav Adud irar Iduziri 1.0");
  EXPECT_EQ(trace_count_, 48);
  EXPECT_EQ(channels_, 24);
  EXPECT_EQ(kind_, 0);
  const std::vector<TestTrace> renumbered = read_su(path);
  ASSERT_EQ(renumbered.size(), 48u);
  EXPECT_EQ(renumbered[23].header.fldr(), 1);
  EXPECT_EQ(renumbered[23].header.tracf(), 24);
  EXPECT_EQ(renumbered[24].header.fldr(), 2);
  EXPECT_EQ(renumbered[24].header.tracf(), 1);
}

TEST_F(ChannelBoxes, AnAnswerOfNoneOrANoLeavesTheFile) {
  const fs::path path = data_ / "line.su";
  write_su(path, records(6, 3, 1));
  const std::string before = read_file(path);
  struct Row {
    const char* name;
    std::optional<QString> answer;
    bool asks_update;
    int16_t channels;
  };
  const Row rows[] = {
      {.name = "cancel", .answer = std::nullopt, .asks_update = false, .channels = 0},
      {.name = "empty", .answer = QString(""), .asks_update = false, .channels = 0},
      {.name = "not a number", .answer = QString("abc"), .asks_update = false, .channels = 0},
      {.name = "12 and No", .answer = QString(" 12"), .asks_update = true, .channels = 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    dialogs.expect_input("Confirm the number of channels per record", row.answer);
    if (row.asks_update) {
      dialogs.expect_message("Would you update header values with channel numbers ?", Answer::kNo);
    }
    ASSERT_TRUE(Analyse_Channels(path, trace_count_, channels_, kind_, state_));
    EXPECT_EQ(channels_, row.channels);
    EXPECT_EQ(read_file(path), before);
  }
}

TEST_F(ChannelBoxes, AMissingFldrIsReportedAndTheAnalysisGoesOn) {
  const fs::path path = data_ / "line.su";
  std::vector<TestTrace> traces;
  for (int k = 0; k < 48; ++k)
    traces.push_back(make_trace(8, 500, {{"fldr", 0}, {"tracf", 1 + k % 24}}));
  write_su(path, traces);
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      "You must verify the Field Record Number (FLDR), this value is missing. Use HEADER UTILITY "
      "to renumber files",
      Answer::kOk);
  ASSERT_TRUE(Analyse_Channels(path, trace_count_, channels_, kind_, state_));
  EXPECT_EQ(channels_, 24);
  EXPECT_EQ(dialogs.shown().at(0).icon, korvane::Icon::kCritical);

  // A stacked file asks nothing; a missing one changes nothing and asks nothing.
  write_su(data_ / "stack.su", [] {
    auto traces = records(4, 1, 1);
    (void)traces[0].header.set("nhs", 6);
    return traces;
  }());
  ASSERT_TRUE(Analyse_Channels(data_ / "stack.su", trace_count_, channels_, kind_, state_));
  EXPECT_EQ(kind_, 2);
  EXPECT_EQ(channels_, 0);
  EXPECT_FALSE(Analyse_Channels(data_ / "none.su", trace_count_, channels_, kind_, state_));
  EXPECT_EQ(trace_count_, 4);
}

}  // namespace
}  // namespace conversion
