#include "conversion/suutil/vibroseis_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "conversion/suutil/tool_folders_test_support.h"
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
using sutools::testing::write_bytes;
using sutools::testing::write_su;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// A 10-100 Hz linear sweep of `samples` samples at 2 ms.
std::vector<float> sweep(int samples) {
  std::vector<float> values(static_cast<size_t>(samples));
  const double length = samples * 0.002;
  for (int i = 0; i < samples; ++i) {
    const double t = i * 0.002;
    values[static_cast<size_t>(i)] =
        static_cast<float>(std::sin(2 * std::numbers::pi * (10 * t + 45 * t * t / length)));
  }
  return values;
}

constexpr int kDelays[] = {5, 10, 20, 40, 80};

// Records `records` of 6 channels at 2 ms: channel 1 the 1 s sweep, channels
// 2 to 6 the sweep delayed by kDelays, each trace cut to `ns` samples.
void write_records(const fs::path& path, const std::vector<int>& records, int ns) {
  const std::vector<float> pilot = sweep(500);
  std::vector<TestTrace> traces;
  for (int record : records) {
    for (int c = 1; c <= 6; ++c) {
      TestTrace trace = make_trace(ns, 2000, {{"fldr", record}, {"tracf", c}, {"delrt", 12}});
      std::fill(trace.samples.begin(), trace.samples.end(), 0.0f);
      const int delay = c == 1 ? 0 : kDelays[c - 2];
      for (int i = 0; i < 500 && i + delay < ns; ++i)
        trace.samples[static_cast<size_t>(i + delay)] = pilot[static_cast<size_t>(i)];
      traces.push_back(std::move(trace));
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

class VibroseisWindowTest : public testing::Test {
 protected:
  void expect_done(const fs::path& output) {
    dialogs_.expect_message("Correlation done, " + q(output) + " has been recorded ", Answer::kOk);
  }

  tool_testing::ToolFolders folders_{"korvane-vibroseis"};
  // A blank and a command in the folder's name: neither may reach a shell.
  TempFolder data_{"korvane vib $(touch x)"};
  fs::path input_ = data_ / "L1.su";
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(VibroseisWindowTest, EachCorrelatedTracePeaksAtItsDelay) {
  struct Row {
    const char* name;
    int ns;
  };
  const Row rows[] = {{"records longer than the sweep", 1500},
                      {"a sweep longer than the record", 400}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_records(input_, {1, 2, 3}, row.ns);
    const fs::path output = data_ / "L1_corr.su";
    fs::remove(output);
    state_.Current_File = input_.string();
    VibroseisWindow window(state_);
    EXPECT_EQ(window.windowTitle(), "VibroSeis correlation");
    EXPECT_EQ(window.Text1->text(), q(input_));
    EXPECT_EQ(window.Text2->text(), q(output));
    EXPECT_EQ(window.Text4->text(), "6");
    EXPECT_EQ(window.Text5->text(), QString::number(2 * row.ns));
    EXPECT_EQ(window.Text6->text(), QString::number(row.ns / 5));
    EXPECT_EQ(window.Text7->text(), "2000");
    EXPECT_EQ(window.Text8->text(), "1");
    EXPECT_EQ(window.Text9->text(), "3");
    EXPECT_EQ(window.Text10->text(), QString::number(row.ns));

    window.Text5->setText("1000");
    window.Text6->setText("400");
    expect_done(output);
    window.Command3_Click();
    EXPECT_EQ(window.Text11->text(), "Working on FLDR  3");
    EXPECT_EQ(window.ProgressBar1->maximum(), 2);
    EXPECT_TRUE(window.Batch->toPlainText().contains("itmin=500 itmax=700"));
    EXPECT_TRUE(window.Command3->isEnabled());

    const auto traces = read_su(output);
    ASSERT_EQ(traces.size(), 15u);
    for (size_t t = 0; t < traces.size(); ++t) {
      const TestTrace& trace = traces[t];
      const size_t channel = t % 5;
      ASSERT_EQ(trace.samples.size(), 201u) << t;
      EXPECT_EQ(word(trace.header, "fldr"), static_cast<double>(t / 5 + 1)) << t;
      EXPECT_EQ(word(trace.header, "tracf"), static_cast<double>(channel + 1)) << t;
      EXPECT_EQ(word(trace.header, "delrt"), 0) << t;
      const auto peak =
          std::max_element(trace.samples.begin(), trace.samples.end(),
                           [](float a, float b) { return std::fabs(a) < std::fabs(b); });
      EXPECT_EQ(peak - trace.samples.begin(), kDelays[channel]) << "trace " << t;
    }
    // No working file and nothing the folder's name might have run.
    EXPECT_EQ(listing(data_.path()), (std::vector<fs::path>{"L1.su", "L1_corr.su"}));
    EXPECT_FALSE(fs::exists(folders_.program() / "x"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
  }
}

TEST_F(VibroseisWindowTest, SweepsUpTo16000SamplesAreAccepted) {
  // One record at 1 ms: a pilot impulse at 0, its geophone's at 3.
  TestTrace pilot = make_trace(100, 1000, {{"fldr", 4}, {"tracf", 1}}, 0.0f, 0.0f);
  TestTrace geophone = make_trace(100, 1000, {{"fldr", 4}, {"tracf", 2}}, 0.0f, 0.0f);
  pilot.samples[0] = 1.0f;
  geophone.samples[3] = 1.0f;
  write_su(input_, {pilot, geophone});
  state_.Current_File = input_.string();
  dialogs_.expect_input("Confirm the number of channels per record", QString("2"));
  dialogs_.expect_message("Would you update header values with channel numbers ?", Answer::kNo);
  VibroseisWindow window(state_);
  const fs::path output = data_ / "L1_corr.su";
  window.Text6->setText("10");

  window.show();
  window.Text5->setText("16001");
  dialogs_.expect_message(" SUXCOR does not accept more than 16'000 samples/trace", Answer::kOk);
  window.Command3_Click();
  EXPECT_EQ(listing(data_.path()), std::vector<fs::path>{"L1.su"});
  EXPECT_EQ(window.Text5->text(), "16001");
  EXPECT_TRUE(window.isVisible());  // a refused run leaves the window open

  window.Text5->setText("16000");
  expect_done(output);
  window.Command3_Click();
  EXPECT_FALSE(window.isVisible());  // a completed one unloads it
  const auto traces = read_su(output);
  ASSERT_EQ(traces.size(), 1u);
  ASSERT_EQ(traces[0].samples.size(), 11u);
  for (size_t i = 0; i < 11; ++i) EXPECT_NEAR(traces[0].samples[i], i == 3 ? 1.0 : 0.0, 1e-5) << i;
  EXPECT_EQ(state_.Nb_Samples, 16000);
}

TEST_F(VibroseisWindowTest, RunsWithoutARecordToCorrelateWriteNothing) {
  write_records(input_, {1, 2, 5}, 300);
  state_.Current_File = input_.string();
  VibroseisWindow window(state_);
  window.Text5->setText("200");
  window.Text6->setText("20");
  const fs::path output = data_ / "old.su";
  write_bytes(output, "an older file");
  window.Text2->setText(q(output));

  window.Text8->setText("3");
  window.Text9->setText("4");
  dialogs_.expect_message("No record of FLDR 3 to 4 in " + q(input_), Answer::kOk);
  window.Command3_Click();

  // Record 2 loses its pilot: the run stops there and the old file stays.
  auto traces = read_su(input_);
  traces[6].header.set("tracf", 7).value();
  write_su(input_, traces);
  window.Text8->setText("1");
  window.Text9->setText("5");
  // The output stands there already: No runs nothing, Yes runs.
  dialogs_.expect_message(korvane::replace_question(q(output)), Answer::kNo);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(output), "an older file");
  EXPECT_EQ(listing(data_.path()), (std::vector<fs::path>{"L1.su", "old.su"}));
  dialogs_.expect_message(korvane::replace_question(q(output)), Answer::kYes);
  dialogs_.expect_message(
      "FLDR 2: the record has no pilot trace (channel 1), " + q(output) + " was not written",
      Answer::kOk);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(output), "an older file");
  EXPECT_EQ(listing(data_.path()), (std::vector<fs::path>{"L1.su", "old.su"}));

  // A first record above the last has nothing to correlate: refused.
  window.Text8->setText("5");
  window.Text9->setText("1");
  dialogs_.expect_message(
      "The first record (FLDR) is above the last one: there is no record to correlate",
      Answer::kOk);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(output), "an older file");

  // Boxes that are not whole numbers, or too few channels, stop before a run.
  window.Text9->setText("5");
  window.Text8->setText("1.5");
  dialogs_.expect_message("The first record must be a number without fraction", Answer::kOk);
  window.Command3_Click();
  window.Text8->setText("1");
  window.Text4->setText("1");
  dialogs_.expect_message("2 traces or more", Answer::kOk, Match::kContains);
  window.Command3_Click();
  window.Text4->setText("6");
  window.Text2->setText(q(input_));
  dialogs_.expect_message("must be another file", Answer::kOk, Match::kContains);
  window.Command3_Click();
  EXPECT_EQ(listing(data_.path()), (std::vector<fs::path>{"L1.su", "old.su"}));
}

TEST_F(VibroseisWindowTest, FilesOfTheWorkingNamesBesideTheDataAreNotTouched) {
  write_records(input_, {1, 2}, 600);
  const std::string names[] = {"sweep.su", "tempo.su", "uncorrel.su", "korrelated.su"};
  for (const std::string& name : names) write_bytes(data_ / name, "the user's " + name);
  // The working folder is made in the temporary folder: one of the test's own.
  TempFolder temporary{"korvane vib tmp"};
  korvane::test_support::EnvGuard env;
  env.set("TMPDIR", temporary.path().c_str());
  state_.Current_File = input_.string();
  VibroseisWindow window(state_);
  window.Text5->setText("1000");
  window.Text6->setText("100");
  const fs::path output = data_ / "L1_corr.su";
  expect_done(output);
  window.Command3_Click();
  ASSERT_EQ(read_su(output).size(), 10u);
  for (const std::string& name : names) EXPECT_EQ(file_bytes(data_ / name), "the user's " + name);
  EXPECT_EQ(listing(data_.path()), (std::vector<fs::path>{"L1.su", "L1_corr.su", "korrelated.su",
                                                          "sweep.su", "tempo.su", "uncorrel.su"}));
  EXPECT_TRUE(fs::is_empty(temporary.path())) << "the working folder was left";
  EXPECT_TRUE(fs::is_empty(folders_.program())) << "a script was left in the program folder";
}

TEST_F(VibroseisWindowTest, FileChoicesInfoAndBatchPane) {
  VibroseisWindow window(state_);
  EXPECT_EQ(window.Text1->text(), " ");  // no current file: the defaults
  EXPECT_EQ(window.Text5->text(), "16000");
  EXPECT_FALSE(window.Text1->isEnabled());

  dialogs_.expect_open_file(std::nullopt, "SU raw data file ");
  window.Command1_Click();
  EXPECT_EQ(window.Text1->text(), " ");
  write_records(input_, {8, 9}, 250);
  dialogs_.expect_open_file(q(input_), "SU raw data file ");
  window.Command1_Click();
  EXPECT_EQ(state_.Current_File, input_.string());
  EXPECT_EQ(window.Text8->text(), "8");
  EXPECT_EQ(window.Text9->text(), "9");
  EXPECT_EQ(window.Text6->text(), "50");

  dialogs_.expect_save_file(std::nullopt, "SU raw data file ");
  window.Command2_Click();
  EXPECT_EQ(window.Text2->text(), q(data_ / "L1_corr.su"));
  dialogs_.expect_save_file(q(data_ / "out.su"), "SU raw data file ");
  window.Command2_Click();
  EXPECT_EQ(window.Text2->text(), q(data_ / "out.su"));
  EXPECT_EQ(state_.Current_Folder, data_.path().string() + "/");

  dialogs_.expect_message(
      "SEISMIC RECORD CORRELAION\r\n\r\nThis module will correlate VibroSeis data  \r\n"
      "Fisrt enter all requested parameters in the module\r\n"
      " 1.- All field record are extracted from the SU file  \r\n"
      "2.- The pilot trace is recorded in a separate file\r\n3.- Correlation use SUXCOR.EXE \r\n"
      "4.- Correlared records are grouped in a new SU file\r\n",
      Answer::kOk);
  window.Command4_Click();

  EXPECT_FALSE(window.Batch->isHidden());
  window.Check1->click();
  EXPECT_TRUE(window.Batch->isHidden());
  window.Check1->click();
  EXPECT_FALSE(window.Batch->isHidden());
}

// A look at the window: KORVANE_SCREENSHOTS=<folder> gives conversion-vibroseis.png.
TEST_F(VibroseisWindowTest, Screenshot) {
  const auto picture = korvane::test_support::screenshot_path("conversion-vibroseis.png");
  if (!picture) GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  write_records(input_, {1, 2, 3}, 1500);
  state_.Current_File = input_.string();
  VibroseisWindow window(state_);
  window.Text5->setText("1000");
  window.Text6->setText("400");
  expect_done(data_ / "L1_corr.su");
  window.Command3_Click();
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(QString::fromStdString(picture->string())));
}

}  // namespace
}  // namespace conversion
