// Update_FLDR on the offscreen platform, its boxes answered by the test.
#include "kv16/suheader/renumber_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "platform/dialog_double.h"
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

constexpr const char* kPrompt =
    " This module will update the trace sequence number and Field record number of your "
    "original SU file.Enter the number of channels per record (0=exit)";

void write_line(const std::filesystem::path& path, int traces) {
  std::vector<TestTrace> all;
  for (int i = 0; i < traces; ++i) {
    all.push_back(make_trace(4, 250, {{"tracl", 5}, {"tracr", 6}, {"fldr", 7}, {"tracf", 8},
                                       {"fbp", 1500}}));
  }
  write_su(path, all);
}

struct Window {
  UpdateFldrWindow window;
  QLineEdit* box(const char* name) { return window.findChild<QLineEdit*>(name); }
  void click(const char* name) { window.findChild<QPushButton*>(name)->click(); }
};

class UpdateFldrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv16::project_model().SU_File = "before.su";
    kv16::su_context() = {};
  }
  void TearDown() override {
    kv16::project_model().SU_File.clear();
    kv16::su_context() = {};
  }
};

TEST_F(UpdateFldrTest, StartsFromItsDesignTexts) {
  Window w;
  EXPECT_EQ(w.window.objectName(), "Update_FLDR");
  EXPECT_EQ(w.window.windowTitle(), "Update FLDR and TRACF");
  EXPECT_TRUE(w.window.isModal());
  EXPECT_EQ(w.box("Text1")->text(), "");
  EXPECT_EQ(w.box("Text3")->text(), "24");
  EXPECT_EQ(w.box("Text4")->text(), "1");
  EXPECT_EQ(w.window.findChild<QPushButton*>("Command1")->text(), "Input SU  file");

  ScriptedDialogs dialogs;
  dialogs.expect_message("HOW MODIFY TRACE NUMBER AND FIELD RECORD NUMBER\r\n\r\n", Answer::kOk,
                         Match::kContains);
  w.click("Command4");
  EXPECT_EQ(dialogs.pending(), 0u);
  w.box("Text3")->setText("12");
  w.window.reset();
  EXPECT_EQ(w.box("Text3")->text(), "24");
}

TEST_F(UpdateFldrTest, RenumbersRecordsAndChannelsAndMakesTheFileCurrent) {
  struct Case {
    int traces;
    QString answer;
    int channels;
  };
  for (const Case& c : {Case{48, "24", 24}, Case{50, "24", 24}, Case{6, "1", 1},
                        Case{10, "2.5", 2}}) {
    SCOPED_TRACE(c.traces);
    TempFolder folder("update_fldr");
    const auto path = folder / "shots.su";
    write_line(path, c.traces);
    Window w;
    w.box("Text1")->setText(QString::fromStdString(path.string()));
    w.box("Text4")->setText("101");
    ScriptedDialogs dialogs;
    dialogs.expect_input(kPrompt, c.answer);
    dialogs.expect_message("Number of channel per shot has been updated", Answer::kOk);
    w.window.show();
    w.click("Command3");
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].default_text, "24");
    EXPECT_FALSE(w.window.isVisible());

    const std::vector<TestTrace> traces = read_su(path);
    ASSERT_EQ(traces.size(), static_cast<size_t>(c.traces));
    for (int k = 1; k <= c.traces; ++k) {
      const auto& h = traces[k - 1].header;
      EXPECT_EQ(h.tracl(), k);
      EXPECT_EQ(h.tracf(), (k - 1) % c.channels + 1);
      EXPECT_EQ(h.fldr(), 101 + (k - 1) / c.channels);
      EXPECT_EQ(*h.get(2), 6);  // tracr
      EXPECT_EQ(h.fbp(), 1500);
    }
    EXPECT_EQ(kv16::project_model().SU_File, path.string());
    EXPECT_EQ(kv16::su_context().Channels_Per_Record, c.channels);
    EXPECT_EQ(kv16::su_context().Trace_Count, c.traces);
    EXPECT_EQ(kv16::su_context().Nb_Samples, 4);
  }
}

TEST_F(UpdateFldrTest, ZeroCancelOrAMissingFileWriteNothing) {
  TempFolder folder("update_fldr");
  const auto path = folder / "shots.su";
  write_line(path, 48);
  const std::string before = file_bytes(path);
  Window w;
  w.window.show();

  // 0, empty, text and Cancel end the run; the window stays open.
  for (std::optional<QString> answer : {std::optional<QString>("0"), std::optional<QString>(""),
                                        std::optional<QString>("none"),
                                        std::optional<QString>()}) {
    w.box("Text1")->setText(QString::fromStdString(path.string()));
    ScriptedDialogs dialogs;
    dialogs.expect_input(kPrompt, answer);
    w.click("Command3");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(w.window.isVisible());
  }

  // A count below 1 is asked again; a No-way-out 0 then ends it.
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input(kPrompt, QString("-3"));
    dialogs.expect_message("The number of channels per record must be a whole number from 1 to "
                           "32767",
                           Answer::kOk);
    dialogs.expect_input(kPrompt, QString("0.4"));
    dialogs.expect_message("The number of channels per record must be a whole number from 1 to "
                           "32767",
                           Answer::kOk);
    dialogs.expect_input(kPrompt, QString("0"));
    w.click("Command3");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown()[2].default_text, "-3");
  }

  // A missing file is reported and never becomes the current SU file.
  {
    const QString missing = QString::fromStdString((folder / "gone.su").string());
    w.box("Text1")->setText(missing);
    ScriptedDialogs dialogs;
    dialogs.expect_message(missing + " does not exists", Answer::kOk);
    w.click("Command3");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown()[0].icon, korvane::Icon::kCritical);
  }

  // A file too short for a trace is refused with its error.
  {
    const auto tiny = folder / "tiny.su";
    sutools::testing::write_bytes(tiny, std::string(100, '\0'));
    w.box("Text1")->setText(QString::fromStdString(tiny.string()));
    ScriptedDialogs dialogs;
    dialogs.expect_input(kPrompt, QString("24"));
    dialogs.expect_message(QString::fromStdString(tiny.string()), Answer::kOk, Match::kContains);
    w.click("Command3");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(w.window.isVisible());
  }
  EXPECT_EQ(file_bytes(path), before);
  EXPECT_EQ(kv16::project_model().SU_File, "before.su");
  EXPECT_EQ(kv16::su_context().Channels_Per_Record, 0);
}

TEST_F(UpdateFldrTest, ChoosesTheFileWithTheSuDialog) {
  kv16::project_model().Project_Dir = "/data/line";
  Window w;
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString("/data/line/a.su"), "Korvane File selection");
  dialogs.expect_open_file(std::nullopt, "Korvane File selection");
  w.click("Command1");
  w.click("Command1");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(dialogs.shown()[0].file.initial_folder, "/data/line");
  EXPECT_EQ(dialogs.shown()[0].file.filter, "SU FIle SU |*.SU|");
  EXPECT_EQ(w.box("Text1")->text(), "/data/line/a.su");
  kv16::project_model().Project_Dir.clear();
}

}  // namespace
}  // namespace suheader
