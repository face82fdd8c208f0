#include "conversion/suutil/repair_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/hub/window_registry.h"
#include "conversion/suutil/suutil_windows.h"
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
using sutools::testing::write_bytes;
using sutools::testing::write_su;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

void write_line(const fs::path& path, int records, int channels, int ns = 1000) {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= records * channels; ++t) {
    traces.push_back(make_trace(ns, 250,
                                {{"tracl", t}, {"fldr", 1 + (t - 1) / channels},
                                 {"tracf", 1 + (t - 1) % channels}},
                                static_cast<float>(t * 1000)));
  }
  write_su(path, traces);
}

class RepairWindows : public testing::Test {
 protected:
  TempFolder data_{"korvane repair data"};
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(RepairWindows, ReversalReadsTheFileAndMirrorsTheChosenRecords) {
  const fs::path line = data_ / "line.su";
  write_line(line, 3, 24);
  state_.Current_File = line.string();
  ReverseWindow window(state_);
  EXPECT_EQ(window.Text2->text(), "24");
  EXPECT_EQ(window.Combo1->count(), 3);
  EXPECT_EQ(window.Combo4->currentText(), "3");
  EXPECT_EQ(window.Combo3->currentText(), "24");
  EXPECT_EQ(state_.Channels_Per_Record, 24);
  window.Combo2->setEditText("5");
  window.Combo3->setEditText("20");
  window.Combo1->setEditText("2");
  dialogs_.expect_message(q(line) + " has been updated", Answer::kNo);
  window.Command3_Click();
  const auto traces = read_su(line);
  EXPECT_EQ(traces[24 + 4].samples[0], (24 + 20) * 1000.0f);
  EXPECT_EQ(traces[4].samples[0], 5 * 1000.0f) << "record 1 untouched";
  EXPECT_EQ(state_.First_Trace, 5);
  EXPECT_EQ(state_.Last_Trace, 20);
  EXPECT_EQ(state_.Nb_Samples, 1000);

  const std::string before = file_bytes(line);
  window.Combo3->setEditText("30");
  dialogs_.expect_message(" has not been changed", Answer::kOk, Match::kContains);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(line), before);
}

TEST_F(RepairWindows, ReversalAsksForEachMissingValueInTurn) {
  const fs::path line = data_ / "four.su";
  write_line(line, 6, 4);  // trace 5 repeats the first tracf: 0 channels
  state_.Current_File = line.string();
  ReverseWindow window(state_);
  EXPECT_EQ(window.Text2->text(), "0");
  EXPECT_EQ(window.Combo1->count(), 0);
  dialogs_.expect_message("Channel number missing", Answer::kOk);
  window.Command3_Click();
  EXPECT_EQ(dialogs_.shown().back().title, "KELTO");
  window.Text2->setText("4");
  const char* order[] = {"First trace number missing", "Last trace number missing",
                         "1st shot number missing", "Last shot number missing"};
  QComboBox* boxes[] = {window.Combo2, window.Combo3, window.Combo1, window.Combo4};
  for (int i = 0; i < 4; ++i) {
    dialogs_.expect_message(order[i], Answer::kOk);
    window.Command3_Click();
    boxes[i]->setEditText(i % 2 == 0 ? "1" : "4");
  }
  dialogs_.expect_message(" has been updated", Answer::kYes, Match::kContains);
  window.Command3_Click();
  EXPECT_EQ(read_su(line)[0].samples[0], 4000.0f);
}

TEST_F(RepairWindows, MergeJoinsTheChosenFilesAndDeletesThemOnlyAfterwards) {
  fs::create_directories(data_ / "data");
  const std::vector<fs::path> inputs = {data_ / "data/a.su", data_ / "data/b.su",
                                        data_ / "data/c.su"};
  std::string joined;
  for (size_t i = 0; i < inputs.size(); ++i) {
    write_line(inputs[i], 1, 12, 100 + static_cast<int>(i));
    joined += file_bytes(inputs[i]);
  }
  MergeWindow window(state_);
  dialogs_.expect_open_files(QStringList{q(inputs[0]), q(inputs[1]), q(inputs[2])});
  window.Command1_Click();
  EXPECT_EQ(window.List1->count(), 3);
  EXPECT_EQ(window.Text9->text(), "3");
  EXPECT_EQ(window.Text2->text(), q(data_ / "data/a_raw.su"));
  EXPECT_EQ(window.Text4->text(), "100");
  EXPECT_EQ(window.Text5->text(), "12");

  // The output may not be one of the inputs.
  window.Text2->setText(q(data_ / "data/./b.su"));
  dialogs_.expect_message("is one of the files to append", Answer::kOk, Match::kContains);
  window.Command2_Click();
  EXPECT_TRUE(fs::exists(inputs[1]));

  window.Text2->setText(q(data_ / "data/a_raw.su"));
  write_bytes(data_ / "data/a_raw.su", "old");
  dialogs_.expect_message(" file already exists, append new files ?", Answer::kNo,
                          Match::kContains);
  window.Command2_Click();
  dialogs_.expect_message(" file already exists, append new files ?", Answer::kYes,
                          Match::kContains);
  dialogs_.expect_message("Erase " + q(data_ / "data/a_raw.su") + " ?", Answer::kNo);
  window.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "data/a_raw.su"), "old");

  dialogs_.expect_message(" file already exists, append new files ?", Answer::kYes,
                          Match::kContains);
  dialogs_.expect_message("Erase " + q(data_ / "data/a_raw.su") + " ?", Answer::kYes);
  dialogs_.expect_message(" has been recorded OK size: " + QString::number(joined.size()),
                          Answer::kOk, Match::kContains);
  window.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "data/a_raw.su"), joined);
  for (const fs::path& input : inputs) EXPECT_FALSE(fs::exists(input));
  EXPECT_EQ(window.List1->count(), 0);
  EXPECT_EQ(window.Text10->text(), "Adding file  3");
  dialogs_.expect_message("No file selected", Answer::kOk);
  window.Command2_Click();
}

TEST_F(RepairWindows, AFailedMergeKeepsEveryInput) {
  const std::vector<fs::path> inputs = {data_ / "a.su", data_ / "b.su"};
  write_line(inputs[0], 1, 12);
  MergeWindow window(state_);
  window.Affiche_file({q(inputs[0]), q(inputs[1])});  // b.su is gone
  dialogs_.expect_message("b.su: the merge stopped, no file was changed", Answer::kOk,
                          Match::kContains);
  window.Command2_Click();
  EXPECT_TRUE(fs::exists(inputs[0]));
  EXPECT_FALSE(fs::exists(data_ / "a_raw.su"));
}

TEST_F(RepairWindows, ExtractionCopiesTheTracesAndCloses) {
  const fs::path rec = data_ / "REC01.SU";
  write_line(rec, 2, 24);
  state_.Current_File = rec.string();
  ExtractWindow window(state_);
  EXPECT_EQ(window.Text2->text(), q(data_ / "REC0X.SU"));
  EXPECT_EQ(window.Text3->text(), "1");
  EXPECT_EQ(window.Text4->text(), "24");
  dialogs_.expect_open_file(q(rec), "SU File selection");
  window.Command3_Click();
  EXPECT_EQ(window.Text4->text(), "48");

  window.Text2->setText(q(data_ / "." / "REC01.SU"));
  dialogs_.expect_message("Same Input / Output", Answer::kOk);
  window.Command2_Click();
  window.Text2->setText("  ");
  dialogs_.expect_message("No file selected", Answer::kOk);
  window.Command2_Click();
  window.Text2->setText(q(data_ / "x.su"));
  window.Text3->setText("0");
  dialogs_.expect_message("The traces must lie between 1 and 48", Answer::kOk);
  window.Command2_Click();
  EXPECT_FALSE(fs::exists(data_ / "x.su"));

  window.Text3->setText("5");
  window.Text4->setText("8");
  window.show();
  dialogs_.expect_message(q(data_ / "x.su") + "  has been recorded. Size: 16960", Answer::kOk);
  window.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "x.su"), file_bytes(rec).substr(4 * 4240, 4 * 4240));
  EXPECT_FALSE(window.isVisible());
}

// The proposed REC0X.SU over a file that stands there, in either mode: No
// leaves the folder byte for byte as it was, Yes replaces the file; a name
// the output dialog was told to replace is not asked about again.
TEST_F(RepairWindows, ExtractionAsksBeforeTheProposedOutputReplacesAFile) {
  // The addition mode splits its names at blanks: a folder without any.
  const TempFolder data("korvane-extract");
  const fs::path rec = data / "REC01.SU";
  write_line(rec, 2, 24);
  const fs::path output = data / "REC0X.SU";
  const QString question = korvane::replace_question(q(output));
  for (const bool addition : {false, true}) {
    for (const Answer answer : {Answer::kNo, Answer::kYes}) {
      SCOPED_TRACE(std::string(addition ? "addition" : "extraction") +
                   (answer == Answer::kYes ? ", Yes" : ", No"));
      state_.Current_File = rec.string();
      ExtractWindow window(state_);
      ASSERT_EQ(window.Text2->text(), q(output));
      if (addition) {
        window.Option1->setChecked(true);
        window.Text1->setText(q(data.path()) + " REC01.SU");
      }
      write_bytes(output, "an older file");
      const auto before = korvane::test_support::folder_contents(data.path());
      dialogs_.expect_message(question, answer);
      if (answer == Answer::kYes) {
        dialogs_.expect_message(q(output) + "  has been recorded. Size:", Answer::kOk,
                                Match::kContains);
      }
      window.Command2_Click();
      if (answer == Answer::kNo) {
        EXPECT_EQ(korvane::test_support::folder_contents(data.path()), before);
      } else {
        EXPECT_EQ(file_bytes(output).size(), addition ? 48u * 4240 : 24u * 4240);
      }
    }
  }
  state_.Current_File = rec.string();
  ExtractWindow window(state_);
  write_bytes(output, "an older file");
  dialogs_.expect_save_file(q(output), "SU File selection");
  dialogs_.expect_replace(Answer::kYes);
  window.Choix_Output();
  dialogs_.expect_message(q(output) + "  has been recorded. Size:", Answer::kOk, Match::kContains);
  window.Command2_Click();
  EXPECT_EQ(file_bytes(output).size(), 24u * 4240);
}

TEST_F(RepairWindows, ExtractionProbesATypedInputAndMakesAnEmptyFileForAnEmptyRange) {
  write_line(data_ / "long.su", 1, 24, 1000);
  write_line(data_ / "short.su", 1, 24, 10);
  state_.Current_File = (data_ / "long.su").string();
  ExtractWindow window(state_);
  window.Text1->setText(q(data_ / "short.su"));
  window.Text2->setText(q(data_ / "s.su"));
  window.Text3->setText("2");
  window.Text4->setText("3");
  dialogs_.expect_message("  has been recorded. Size: 560", Answer::kOk, Match::kContains);
  window.Command2_Click();
  ExtractWindow again(state_);
  again.Text1->setText(q(data_ / "short.su"));
  again.Text2->setText(q(data_ / "e.su"));
  again.Text3->setText("8");
  again.Text4->setText("5");
  dialogs_.expect_message("  has been recorded. Size: 0", Answer::kOk, Match::kContains);
  again.Command2_Click();
  EXPECT_EQ(fs::file_size(data_ / "e.su"), 0u);
}

TEST_F(RepairWindows, ExtractionAdditionModeJoinsTheNamedFiles) {
  // The names are split at blanks: a folder without any.
  const TempFolder folder("korvane-addition");
  for (const char* name : {"a.su", "b.su", "c.su"}) write_line(folder / name, 1, 3, 20);
  ExtractWindow window(state_);
  window.Option1->setChecked(true);
  window.Text1->setText(q(folder.path()) + " a.su b.su c.su");
  window.Text2->setText(q(folder / "abc.su"));
  dialogs_.expect_message("  has been recorded. Size: " + QString::number(9 * 320), Answer::kOk,
                          Match::kContains);
  window.Command2_Click();
  EXPECT_TRUE(file_bytes(folder / "abc.su") ==
              file_bytes(folder / "a.su") + file_bytes(folder / "b.su") + file_bytes(folder / "c.su"));
}

TEST_F(RepairWindows, AreRegisteredUnderTheirNames) {
  WindowRegistry registry;
  register_suutil_windows(registry);
  for (const char* name : {"reversex", "Add_SU_files", "Add_file"}) {
    QWidget* window = registry.show(name);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->objectName(), name);
    window->close();
  }
}

}  // namespace
}  // namespace conversion
