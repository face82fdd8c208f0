// Tests of the `Convert` window, the mode-driven converter.
#include "conversion/importers/mode_converter_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "conversion/hub/su_batch.h"
#include "conversion/hub/window_registry.h"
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
using sutools::testing::write_bytes;
using sutools::testing::write_su;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// A KGS integer file of `traces` traces of 10 samples.
void write_kgs(const fs::path& path, int traces) {
  std::string b;
  for (int t = 1; t <= traces; ++t) {
    std::string trace(240 + 20, '\0');
    trace[114] = 10;
    trace[116] = static_cast<char>(0xFA);
    trace[12] = static_cast<char>(t);
    b += trace;
  }
  write_bytes(path, b);
}

class Converter : public testing::Test {
 protected:
  tool_testing::ToolFolders folders_{"korvane convert"};
  TempFolder data_{"korvane convert data"};
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST(SourceDepth, RoundsHalvesToEvenAndReadsNothingAsZero) {
  const std::pair<std::optional<QString>, int32_t> cases[] = {
      {QString("2.5"), 2}, {QString("3.5"), 4}, {QString(" 12 m"), 12},
      {QString("abc"), 0}, {std::nullopt, 0},
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(source_depth_from_text(text), depth);
}

TEST_F(Converter, ChecksComeFirstWithTheirTexts) {
  state_.Conversion_Mode = ConversionMode::kKgsi2Su;
  ConvertWindow window(state_);
  EXPECT_EQ(window.windowTitle(), " Conversion KGS Integers to SU ");
  dialogs_.expect_message("Input file   does not exist !", Answer::kOk);
  window.Command2_Click();
  EXPECT_EQ(dialogs_.shown().back().title, "KELTO");
  write_bytes(data_ / "empty.evd", "");
  window.Text1->setText(q(data_ / "empty.evd"));
  dialogs_.expect_message("Input file " + q(data_ / "empty.evd") + " is empty !", Answer::kOk);
  window.Command2_Click();
  write_kgs(data_ / "REC.EVD", 3);
  window.Text1->setText(q(data_ / "REC.EVD"));
  window.Text2->setText(" ");
  dialogs_.expect_message("File name missing", Answer::kOk);
  window.Command2_Click();
  window.Text2->setText(q(data_ / "rec.evd"));
  dialogs_.expect_message("Same Input / Output", Answer::kOk);
  window.Command2_Click();
  write_bytes(data_ / "REC.SU", "old");
  window.Text2->setText(q(data_ / "REC.SU"));
  dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kNo);
  window.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "REC.SU"), "old");
}

TEST_F(Converter, KgsConversionReportsInABoxThatClosesItselfThenCloses) {
  state_.Conversion_Mode = ConversionMode::kKgsi2Su;
  write_kgs(data_ / "REC.EVD", 3);
  WindowRegistry registry;
  register_convert_windows(registry);
  conversion::state().Conversion_Mode = ConversionMode::kKgsi2Su;
  auto* window = static_cast<ConvertWindow*>(registry.show("Convert"));
  ASSERT_NE(window, nullptr);
  window->Text1->setText(q(data_ / "REC.EVD"));
  dialogs_.expect_open_file(q(data_ / "REC.EVD"), "KGS Integer File selection");
  window->Lecture();
  EXPECT_EQ(window->Text2->text(), q(data_ / "REC.SU"));
  dialogs_.expect_input(" Source depth below surface", QString("2.5"));
  dialogs_.expect_message("Conversion OK", Answer::kOk);
  window->Command2_Click();
  EXPECT_EQ(dialogs_.shown().back().close_after_ms, 3000);
  EXPECT_EQ(dialogs_.shown().back().title, "Ostrane File converter");
  const auto traces = read_su(data_ / "REC.SU");
  ASSERT_EQ(traces.size(), 3u);
  EXPECT_EQ(sutools::testing::word(traces[0].header, "sdepth"), 2);
  QTest::qWait(10);
  EXPECT_EQ(registry.find("Convert"), nullptr) << "the window closes after the report";
  conversion::state().Conversion_Mode = ConversionMode::kNone;
}

TEST_F(Converter, AKgsFileWithoutAWholeTraceIsRefusedAndWritesNothing) {
  state_.Conversion_Mode = ConversionMode::kKgsi2Su;
  ConvertWindow window(state_);
  write_kgs(data_ / "HEAD.EVD", 1);
  std::filesystem::resize_file(data_ / "HEAD.EVD", 250);  // the header and 5 samples of 10
  window.Text1->setText(q(data_ / "HEAD.EVD"));
  window.Text2->setText(q(data_ / "HEAD.SU"));
  dialogs_.expect_message(
      q(data_ / "HEAD.EVD") + ": no whole trace: 250 bytes, a trace of 10 samples takes 260",
      Answer::kOk);
  window.Command2_Click();
  EXPECT_FALSE(fs::exists(data_ / "HEAD.SU")) << "an empty output was written";
  EXPECT_TRUE(window.Command2->isEnabled());
}

TEST_F(Converter, SegyModeIsReadAtTheClickAndFailuresLeaveTheOutput) {
  // A little-endian SEG-Y file made by the suite's segywrite.
  std::vector<TestTrace> traces;
  for (int t = 1; t <= 6; ++t) traces.push_back(make_trace(40, 500, {{"tracf", t}}, t, 1.0f));
  write_su(data_ / "in.su", traces);
  const fs::path sgy = data_ / "le.sgy";
  const BatchResult made = Run_SU_Batch(
      {{.inputs = {data_ / "in.su"},
        .tools = {{"segywrite", {"tape=" + sgy.string(), "endian=1", "conv=0",
                                 "hfile=" + (data_ / "h").string(),
                                 "bfile=" + (data_ / "b").string()}}},
        .output = sgy,
        .tool_writes_output = true}},
      ShowMode::kHidden, {}, state_);
  ASSERT_TRUE(made.ok()) << made.detail;
  state_.Conversion_Mode = ConversionMode::kKgsi2Su;
  ConvertWindow window(state_);
  state_.Conversion_Mode = ConversionMode::kSegy2Su;
  window.Text1->setText(q(sgy));
  window.Text2->setText(q(data_ / "le.su"));
  window.Command2_Click();
  EXPECT_EQ(window.windowTitle(), " Conversion KGS Integers to SU ");
  const auto back = read_su(data_ / "le.su");
  ASSERT_EQ(back.size(), 6u);
  EXPECT_EQ(back[5].samples, traces[5].samples);

  write_bytes(data_ / "keep.su", "old");
  window.Option2->setChecked(true);  // big-endian: the file reads wrong
  window.Text2->setText(q(data_ / "keep.su"));
  dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
  // The box gives segyread's own reason below the window's words.
  dialogs_.expect_message("SEGYREAD error\nsegyread: " + q(sgy) + ": sample format code",
                          Answer::kOk, Match::kContains);
  window.Command2_Click();
  EXPECT_EQ(file_bytes(data_ / "keep.su"), "old");
}

// The Convert and Bison 2 windows as the start window opens them: they fit
// a 1024 x 768 screen whole. KORVANE_SCREENSHOTS=<folder> saves
// conversion-<window>.png.
TEST_F(Converter, ConvertAndBison2FitA1024By768Screen) {
  WindowRegistry registry;
  register_convert_windows(registry);
  conversion::state().Conversion_Mode = ConversionMode::kKgsi2Su;
  for (const char* name : {"Convert", "Bison2su"}) {
    SCOPED_TRACE(name);
    QWidget* window = registry.show(name);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const QSize frame = window->frameGeometry().size();
    EXPECT_LE(frame.width(), 1024);
    EXPECT_LE(frame.height(), 768);
    if (const auto picture =
            korvane::test_support::screenshot_path("conversion-" + std::string(name) + ".png")) {
      EXPECT_TRUE(window->grab().save(QString::fromStdString(picture->string())));
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  conversion::state().Conversion_Mode = ConversionMode::kNone;
}

}  // namespace
}  // namespace conversion
