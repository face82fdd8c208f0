#include "conversion/suutil/record_windows.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
using sutools::testing::word;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

float value(int r, int c, int i) {
  return static_cast<float>(1000000 * r + 1000 * c + i);
}

// 4 records x 24 channels x 1000 samples at 250 us, a gx for each channel.
void write_short_records(const fs::path& path, int records = 4) {
  std::vector<TestTrace> traces;
  for (int r = 1; r <= records; ++r) {
    for (int c = 1; c <= 24; ++c) {
      traces.push_back(make_trace(1000, 250,
                                  {{"tracl", (r - 1) * 24 + c}, {"fldr", 10 + r}, {"tracf", c},
                                   {"gx", 5 * c}},
                                  value(r, c, 0), 1.0f));
    }
  }
  write_su(path, traces);
}

std::vector<fs::path> listing(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class RecordWindows : public testing::Test {
 protected:
  void analyse(StackTimeWindow& window, const fs::path& input) {
    dialogs_.expect_open_file(q(input), "SU file selection");
    window.Command3_Click();
  }

  void expect_process_boxes(const fs::path& output) {
    dialogs_.expect_message("Overlap samples have been removed from then Input file",
                            Answer::kOk);
    dialogs_.expect_message("Shortened Input file has been sorted by trace number !",
                            Answer::kOk);
    dialogs_.expect_message("Processing OK, Saved as " + q(output), Answer::kOk);
  }

  tool_testing::ToolFolders folders_{"korvane-stack"};
  TempFolder data_{"korvane stack data"};
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(RecordWindows, AppendingAnalysesAndJoinsTheRecordsOfEachChannel) {
  const fs::path input = data_ / "short.su";
  write_short_records(input);
  StackTimeWindow window(state_);
  analyse(window, input);
  EXPECT_EQ(window.Text8->text(), "24");
  EXPECT_EQ(window.Text7->text(), "4");
  EXPECT_EQ(window.Text3->text(), "1000");
  EXPECT_EQ(window.Text4->text(), "0.25");
  EXPECT_EQ(window.Text5->text(), "250");
  EXPECT_EQ(window.Text9->text(), "11");
  EXPECT_EQ(window.Text2->text(), q(data_ / "short_stack.su"));
  const auto before = listing(data_.path());

  for (int overlap : {0, 100}) {
    SCOPED_TRACE(overlap);
    window.Text10->setText(QString::number(overlap));
    const int kept = 1000 - overlap;
    expect_process_boxes(data_ / "short_stack.su");
    window.Command1_Click();
    const auto traces = read_su(data_ / "short_stack.su");
    ASSERT_EQ(traces.size(), 24u);
    for (int c = 1; c <= 24; ++c) {
      const TestTrace& trace = traces[static_cast<size_t>(c - 1)];
      ASSERT_EQ(trace.samples.size(), static_cast<size_t>(4 * kept));
      EXPECT_EQ(word(trace.header, "tracf"), c);
      EXPECT_EQ(word(trace.header, "fldr"), 11);
      EXPECT_EQ(word(trace.header, "dt"), 250);
      EXPECT_EQ(word(trace.header, "gx"), 5 * c);
      for (int r = 1; r <= 4; ++r) {
        for (int i : {0, 1, kept - 1}) {
          ASSERT_EQ(trace.samples[static_cast<size_t>((r - 1) * kept + i)], value(r, c, i))
              << "channel " << c << " record " << r << " sample " << i;
        }
      }
    }
    auto now = listing(data_.path());
    std::erase(now, fs::path("short_stack.su"));
    EXPECT_EQ(now, before) << "no working file left";
  }
}

TEST_F(RecordWindows, OverlapBoxesFollowEachOther) {
  StackTimeWindow window(state_);
  window.Text6->setText("7");
  EXPECT_EQ(window.Text10->text(), "0") << "nothing while the interval is 0";
  window.Text4->setText("0.25");
  window.Text10->setText("100");
  EXPECT_EQ(window.Text6->text(), "25");
  window.Text6->setText("50");
  EXPECT_EQ(window.Text10->text(), "200");
}

TEST_F(RecordWindows, AppendingRefusesTooLongTracesBeforeAnythingRuns) {
  const fs::path input = data_ / "short.su";
  write_short_records(input);
  write_bytes(data_ / "short_stack.su", "old");
  StackTimeWindow window(state_);
  analyse(window, input);
  window.Text7->setText("36");  // 36 x 1000 samples
  const auto before = listing(data_.path());
  dialogs_.expect_message("Impossible > 36000samples!", Answer::kOk);
  window.Command1_Click();
  EXPECT_EQ(listing(data_.path()), before);
  EXPECT_EQ(file_bytes(data_ / "short_stack.su"), "old");
}

TEST_F(RecordWindows, AFailingStepStopsAndLeavesTheOldOutput) {
  const fs::path input = data_ / "short.su";
  write_short_records(input);
  write_bytes(data_ / "short_stack.su", "old");
  // A sort that fails, found first in the program folder.
  std::ofstream(folders_.program() / "susort") << "#!/bin/sh\necho broken >&2\nexit 3\n";
  ::chmod((folders_.program() / "susort").c_str(), 0755);
  StackTimeWindow window(state_);
  analyse(window, input);
  const auto before = listing(data_.path());
  // The proposed output stands there: No runs nothing.
  dialogs_.expect_message(korvane::replace_question(q(data_ / "short_stack.su")), Answer::kNo);
  window.Command1_Click();
  EXPECT_EQ(file_bytes(data_ / "short_stack.su"), "old");
  EXPECT_EQ(listing(data_.path()), before);
  dialogs_.expect_message(korvane::replace_question(q(data_ / "short_stack.su")), Answer::kYes);
  dialogs_.expect_message("Overlap samples have been removed from then Input file", Answer::kOk);
  dialogs_.expect_message("Processing stopped:\nbroken", Answer::kOk);
  window.Command1_Click();
  EXPECT_EQ(file_bytes(data_ / "short_stack.su"), "old");
  EXPECT_EQ(listing(data_.path()), before);
}

TEST_F(RecordWindows, SubtractionCombinesTheFilesAndReportsProgress) {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= 10; ++t) traces.push_back(make_trace(1000, 250, {{"tracl", t}}, t, 0.5f));
  write_su(data_ / "f1.su", traces);
  write_su(data_ / "f2.su", traces);
  for (TestTrace& trace : traces) {
    for (float& s : trace.samples) s *= 3;
  }
  write_su(data_ / "f3.su", traces);
  state_.Current_File = (data_ / "f1.su").string();
  SubtractWindow window(state_);
  EXPECT_EQ(window.Text3->text(), q(data_ / "f1_sub.su"));
  window.Text2->setText(q(data_ / "f2.su"));
  dialogs_.expect_message("Copying file, please wait", Answer::kOk);
  dialogs_.expect_message("Substraction done !", Answer::kOk);
  window.Command5_Click();
  EXPECT_EQ(window.ProgressBar1->maximum(), 2);
  EXPECT_FALSE(window.ProgressBar1->isVisible());
  for (const TestTrace& trace : read_su(data_ / "f1_sub.su")) {
    for (float s : trace.samples) ASSERT_EQ(s, 0.0f);
  }
  // Both ticked: file 2 - file 1.
  window.Text2->setText(q(data_ / "f3.su"));
  window.Check1->setChecked(true);
  window.Check2->setChecked(true);
  dialogs_.expect_message(" This file already exists, overwrite ?", Answer::kYes,
                          Match::kContains);
  dialogs_.expect_message("Copying file, please wait", Answer::kOk);
  dialogs_.expect_message("Substraction done !", Answer::kOk);
  window.Command5_Click();
  const auto out = read_su(data_ / "f1_sub.su");
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out[3].samples[10], 2 * (4 + 0.5f * 10));
  EXPECT_EQ(out[3].header, read_su(data_ / "f1.su")[3].header);
}

TEST_F(RecordWindows, SubtractionChecksItsFilesFirst) {
  write_su(data_ / "a.su", {make_trace(100, 250, {}), make_trace(100, 250, {})});
  write_su(data_ / "b.su", {make_trace(100, 250, {})});
  write_su(data_ / "c.su", {make_trace(100, 250, {}), make_trace(100, 250, {})});
  const std::string c = file_bytes(data_ / "c.su");
  SubtractWindow window(state_);
  window.Text3->setText(q(data_ / "out.su"));
  dialogs_.expect_message("Input file 1 does not exists", Answer::kOk);
  window.Command5_Click();
  window.Text1->setText(q(data_ / "a.su"));
  dialogs_.expect_message("Input file 2 does not exists", Answer::kOk);
  window.Command7_Click();
  window.Text2->setText(q(data_ / "b.su"));
  dialogs_.expect_message("File1 must have the same size as File2", Answer::kOk);
  window.Command5_Click();
  EXPECT_FALSE(fs::exists(data_ / "out.su"));
  window.Text2->setText(q(data_ / "c.su"));
  window.Text3->setText(q(data_ / "." / "c.su"));
  dialogs_.expect_message("The output must be another file than File1 and File2", Answer::kOk);
  window.Command5_Click();
  EXPECT_EQ(file_bytes(data_ / "c.su"), c);

  state_.Current_File = (data_ / "line.segy").string();
  SubtractWindow proposal(state_);
  EXPECT_EQ(proposal.Text3->text(), q(data_ / "line.s_sub.su"));
}

}  // namespace
}  // namespace conversion
