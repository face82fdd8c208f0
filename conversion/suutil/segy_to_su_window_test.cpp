// Tests of the `SEGY` window.
#include "conversion/suutil/segy_to_su_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion/hub/window_registry.h"
#include "conversion/suutil/suutil_windows.h"
#include "platform/dialog_double.h"
#include "conversion/suutil/tool_folders_test_support.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::TempFolder;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using sutools::testing::read_su;
using sutools::testing::word;

void put16(std::string& b, size_t at, int v) {
  b[at] = static_cast<char>((v >> 8) & 0xFF);
  b[at + 1] = static_cast<char>(v & 0xFF);
}
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// Sample i of trace t of record r.
float value(int r, int t, int i) {
  return static_cast<float>(r * 100000 + t * 1000 + i);
}

// A standard big-endian SEG-Y record of IEEE floats (format 5): `traces`
// traces of `ns` samples at 250 us, fldr `record`, tracf 1 ... The trace
// headers' ns may be left 0 (the binary header then holds it).
void write_record(const fs::path& path, int record, int traces = 24, int ns = 1000,
                  int format = 5, bool ns_in_traces = true) {
  const size_t trace_bytes = 240 + 4 * static_cast<size_t>(ns);
  std::string b(3600 + trace_bytes * static_cast<size_t>(traces), '\0');
  std::memset(b.data(), 0x40, 3200);  // EBCDIC blanks
  put16(b, 3216, 250);
  put16(b, 3220, ns);
  put16(b, 3224, format);
  for (int t = 1; t <= traces; ++t) {
    const size_t at = 3600 + trace_bytes * static_cast<size_t>(t - 1);
    put32(b, at, static_cast<uint32_t>(t));
    put32(b, at + 8, static_cast<uint32_t>(record));
    put32(b, at + 12, static_cast<uint32_t>(t));
    if (ns_in_traces) put16(b, at + 114, ns);
    put16(b, at + 116, 250);
    for (int i = 0; i < ns; ++i) {
      put32(b, at + 240 + 4 * static_cast<size_t>(i), std::bit_cast<uint32_t>(value(record, t, i)));
    }
  }
  std::ofstream(path, std::ios::binary).write(b.data(), static_cast<long>(b.size()));
}

class SegyWindow : public testing::Test {
 protected:
  // Chooses the files through the window's input choice; `box` is a
  // message the choice shows.
  void choose(SegyToSuWindow& window, const QStringList& files, const QString& box = {}) {
    dialogs_.expect_open_files(files);
    if (!box.isEmpty()) dialogs_.expect_message(box, Answer::kOk, Match::kContains);
    window.Command1_Click();
  }

  static void expect_record(const std::vector<sutools::testing::TestTrace>& traces, size_t from,
                            int record, int count = 24, int ns = 1000) {
    ASSERT_GE(traces.size(), from + static_cast<size_t>(count));
    for (int t = 1; t <= count; ++t) {
      const auto& trace = traces[from + static_cast<size_t>(t - 1)];
      ASSERT_EQ(trace.samples.size(), static_cast<size_t>(ns));
      EXPECT_EQ(word(trace.header, "fldr"), record);
      EXPECT_EQ(word(trace.header, "tracf"), t);
      for (int i = 0; i < ns; i += 97) ASSERT_EQ(trace.samples[static_cast<size_t>(i)], value(record, t, i));
    }
  }

  tool_testing::ToolFolders folders_{"korvane segy"};
  TempFolder data_{"korvane segy data"};
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST_F(SegyWindow, ChoiceReadsTheHeaderOfTheSecondFileAndProposesTheParameters) {
  write_record(data_ / "A.SGY", 1, 24, 1000);
  write_record(data_ / "B.SGY", 2, 48, 500);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "A.SGY"), q(data_ / "B.SGY")});
  EXPECT_EQ(window.List1->count(), 2);
  EXPECT_EQ(window.Text11->text(), "2");
  EXPECT_EQ(window.Text2->text(), q(data_ / "A.SU"));
  EXPECT_EQ(window.Text4->text(), "500");
  EXPECT_EQ(window.Text12->text(), "250");
  EXPECT_EQ(window.Text5->text(), "48");
  EXPECT_EQ(window.Text3->text(), "96");
  EXPECT_EQ(window.Text6->text() + window.Text7->text() + window.Text8->text(), "100");
  EXPECT_FALSE(window.Command2->isEnabled());
}

TEST_F(SegyWindow, NoSampleCountInTheTraceHeaderRunsTheOneTraceConversion) {
  write_record(data_ / "Z.SGY", 1, 24, 1000, 5, false);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "Z.SGY")}, " Bytes are swapped, endian must be set at zero");
  EXPECT_EQ(window.Text4->text(), "1000");
  EXPECT_EQ(window.Text5->text(), "24");
  EXPECT_EQ(window.Text6->text() + window.Text7->text() + window.Text8->text(), "010");
}

TEST_F(SegyWindow, NoSampleCountAnywhereShowsTheToolsFailure) {
  write_record(data_ / "Z.SGY", 1, 2, 0, 5, false);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "Z.SGY")}, " Conversion problem...verify parameters");
  EXPECT_EQ(window.Text4->text(), "0");
}

TEST_F(SegyWindow, TestDrawsTheRecordAndEnablesConvert) {
  write_record(data_ / "R1.SGY", 1);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "R1.SGY")});
  window.Command5_Click();
  EXPECT_TRUE(window.Command2->isEnabled());
  EXPECT_EQ(window.SSTab1->currentIndex(), 1);
  ASSERT_TRUE(fs::exists(window.test_file()));
  expect_record(read_su(window.test_file()), 0, 1);
  // The wiggles are on the picture (the samples never fall back, so no lobe
  // closes).
  const QImage& picture = window.ecran->picture();
  int black = 0;
  for (int y = 0; y < picture.height(); y += 3) {
    for (int x = 0; x < picture.width(); ++x) black += picture.pixel(x, y) == qRgb(0, 0, 0);
  }
  EXPECT_GT(black, 24 * 50);
  EXPECT_TRUE(fs::exists(folders_.program() / "header")) << "reel headers in the work folder";
  window.close();
  EXPECT_FALSE(fs::exists(window.test_file()));
  EXPECT_FALSE(fs::exists(folders_.program() / "header"));
}

TEST_F(SegyWindow, OneRecordIsConvertedAndCleaned) {
  write_record(data_ / "R1.SGY", 1);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "R1.SGY")});
  window.Text1->setText("1");
  window.Text3->setText("24");
  dialogs_.expect_message(" Conversion OK", Answer::kOk);
  window.Command2_Click();
  const auto traces = read_su(data_ / "R1.SU");
  ASSERT_EQ(traces.size(), 24u);
  expect_record(traces, 0, 1);
}

TEST_F(SegyWindow, SeveralRecordsAreJoinedAndAMissingOneSkipped) {
  for (int r : {1, 2, 3}) write_record(data_ / ("R" + std::to_string(r) + ".SGY"), r);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "R1.SGY"), q(data_ / "R2.SGY"), q(data_ / "R3.SGY")});
  fs::remove(data_ / "R2.SGY");
  window.Text11->setText("3");
  window.Check1->setChecked(true);
  dialogs_.expect_message(q(data_ / "R2.SGY") + " does not exist, squip to next file",
                          Answer::kOk);
  dialogs_.expect_message(" has been recorded OK size: " + QString::number(2 * 24 * 4240),
                          Answer::kOk, Match::kContains);
  window.Command2_Click();
  const auto traces = read_su(data_ / "R1.SU");
  ASSERT_EQ(traces.size(), 48u);
  expect_record(traces, 0, 1);
  expect_record(traces, 24, 3);
  EXPECT_EQ(window.Text10->text(), "Convert file  3");
  EXPECT_EQ(dialogs_.shown().back().title, "Ostrane File converter");
  EXPECT_EQ(dialogs_.shown().back().close_after_ms, 3000);
}

TEST_F(SegyWindow, AppendingKeepsTheOldBytesFirst) {
  write_record(data_ / "R1.SGY", 1);
  write_record(data_ / "R2.SGY", 2);
  const std::string old(4240, 'o');
  std::ofstream(data_ / "out.su", std::ios::binary) << old;
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "R1.SGY"), q(data_ / "R2.SGY")});
  window.Text2->setText(q(data_ / "out.su"));
  dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kNo);
  dialogs_.expect_input({}, q(data_ / "out.su"));
  dialogs_.expect_message("Output file name already exists, new file will be appended ?",
                          Answer::kOk);
  dialogs_.expect_message(" You must check file and file size", Answer::kOk);
  window.Command2_Click();
  const std::string bytes = sutools::testing::file_bytes(data_ / "out.su");
  ASSERT_EQ(bytes.size(), 49u * 4240);
  EXPECT_EQ(bytes.substr(0, 4240), old);
}

TEST_F(SegyWindow, AFailedConversionLeavesTheOutputAsItWas) {
  write_record(data_ / "R1.SGY", 1, 24, 1000, 77);
  write_record(data_ / "R2.SGY", 2, 24, 1000, 77);
  std::ofstream(data_ / "keep.su", std::ios::binary) << "old";
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "R1.SGY"), q(data_ / "R2.SGY")});
  window.Text2->setText(q(data_ / "keep.su"));
  for (const char* records : {"1", "2"}) {
    window.Text11->setText(records);
    dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
    dialogs_.expect_message(" Conversion problem...verify parameters\nsegyread: " +
                                q(data_ / "R1.SGY") + ": sample format code 77 ",
                            Answer::kOk, Match::kContains);
    window.Command2_Click();
    EXPECT_EQ(sutools::testing::file_bytes(data_ / "keep.su"), "old") << records;
  }
  // Checked before anything runs.
  window.Text6->setText("2");
  dialogs_.expect_message("Conv= must be 0 or 1", Answer::kOk, Match::kContains);
  window.Command2_Click();
  window.Text6->setText("1");
  window.Text11->setText("0");
  dialogs_.expect_message("Records Nb must be 1 or more", Answer::kOk);
  window.Command2_Click();
  EXPECT_EQ(sutools::testing::file_bytes(data_ / "keep.su"), "old");
}

TEST_F(SegyWindow, ATruncatedFileShowsSegyreadsOwnReason) {
  write_record(data_ / "T.SGY", 1);
  const std::string whole = sutools::testing::file_bytes(data_ / "T.SGY");
  std::ofstream(data_ / "T.SGY", std::ios::binary | std::ios::trunc)
      << whole.substr(0, whole.size() - 150);
  SegyToSuWindow window(state_);
  choose(window, {q(data_ / "T.SGY")});
  dialogs_.expect_message(
      " Conversion problem...verify parameters\nsegyread: " + q(data_ / "T.SGY") + ": ",
      Answer::kOk, Match::kContains);
  window.Command2_Click();
  ASSERT_FALSE(dialogs_.shown().empty());
  const QString box = dialogs_.shown().back().text;
  EXPECT_TRUE(box.contains("truncated")) << box.toStdString();
  EXPECT_EQ(box.count('\n'), 1) << "one line of the tool's below the window's words";
  EXPECT_FALSE(fs::exists(data_ / "T.SU")) << "no output from a failed conversion";
}

TEST_F(SegyWindow, QuickConversionStripsTheReelHeadersAndSwaps) {
  write_record(data_ / "Q1.SGY", 4, 6, 100);
  SegyToSuWindow window(state_);
  dialogs_.expect_message(" This module remove the SEGY File Header (3200 + 400 bytes)  and swap all bytes",
                          Answer::kOk);
  dialogs_.expect_open_file(q(data_ / "Q1.SGY"), "File to be splitted");
  dialogs_.expect_message(q(data_ / "Q1.su") + " Conversion OK", Answer::kOk);
  window.Command3_Click();
  const auto traces = read_su(data_ / "Q1.su");
  ASSERT_EQ(traces.size(), 6u);
  expect_record(traces, 0, 4, 6, 100);
}

TEST_F(SegyWindow, QuickConversionWarnsOfIbmSamples) {
  write_record(data_ / "Q1.SGY", 4, 6, 100, 1);
  SegyToSuWindow window(state_);
  dialogs_.expect_message(" This module remove", Answer::kOk, Match::kContains);
  dialogs_.expect_open_file(q(data_ / "Q1.SGY"), "File to be splitted");
  dialogs_.expect_message("IBM floats", Answer::kCancel, Match::kContains);
  window.Command3_Click();
  EXPECT_FALSE(fs::exists(data_ / "Q1.su"));
}

TEST(SegyWindowInfo, ShowsTheManualPageAsText) {
  ScriptedDialogs dialogs;
  ConversionState state;
  SegyToSuWindow window(state);
  EXPECT_TRUE(window.RichTextBox1->toPlainText().contains("SEG-Y to Seismic Unix"));
  EXPECT_TRUE(window.RichTextBox1->isReadOnly());
}

TEST_F(SegyWindow, IsRegisteredUnderItsName) {
  WindowRegistry registry;
  register_suutil_windows(registry);
  QWidget* window = registry.show("SEGY");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "SEG-Y to SU");
  window->close();
}

}  // namespace
}  // namespace conversion
