// Tests of the `TMain` window, freqview's spectrum window.
#include "recordtools/freqview/spectrum_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "recordtools/freqview/test_su_file.h"
#include "shared/test_support.h"

namespace freqview {
namespace {

using korvane::Answer;
using korvane::CanvasWidget;
using korvane::Primitive;
using korvane::PrimitiveKind;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using test_files::su_file_bytes;

// Trace t: a cosine of t cycles over 64 samples (dt 1 ms, T = 64 ms).
float cosine_of_trace(int trace, int sample) {
  return static_cast<float>(std::cos(2 * std::numbers::pi * trace * sample / 64.0));
}

size_t count_kind(const std::vector<Primitive>& primitives, PrimitiveKind kind) {
  return static_cast<size_t>(std::count_if(primitives.begin(), primitives.end(),
                                           [kind](const Primitive& p) { return p.kind == kind; }));
}

class TMainTest : public ::testing::Test {
 protected:
  // A window on traces `first` to `last` of a file of `traces` cosine traces.
  std::unique_ptr<TMain> open(int traces, int32_t first, int32_t last) {
    const auto path = (folder_ / "cos.su").string();
    write_file(path, su_file_bytes(traces, 64, 1000, cosine_of_trace));
    state_.command_line = {.su_path = path,
                           .first_sample = 0,
                           .last_sample = 63,
                           .first_trace = first,
                           .last_trace = last};
    return std::make_unique<TMain>(state_);
  }
  template <typename T>
  static T* child(TMain& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static const std::vector<Primitive>& img(TMain& window) {
    return child<CanvasWidget>(window, "Img")->canvas().recorded();
  }

  TempFolder folder_;
  FreqviewState state_;
};

TEST_F(TMainTest, StartsWithCaptionDefaultRangeAndAllCurves) {
  auto window = open(3, 1, 3);
  EXPECT_EQ(window->windowTitle(), "FREQVIEW 2 - Spectrum Analysis");
  EXPECT_EQ(child<QLabel>(*window, "Panel1")->text(),
            "File: cos.su , Trace: 1 to 3 , Time: 0 to 63 [ms]");
  EXPECT_EQ(child<QLineEdit>(*window, "HzMax")->text(), "250");  // Nyquist 500 / 2
  window->DisplayBtnClick();
  EXPECT_TRUE(state_.display.legend_drawn);
  EXPECT_EQ(state_.display.hz_min, 1);
  EXPECT_EQ(state_.display.hz_max, 250);
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 3u);
  const auto& legend = child<CanvasWidget>(*window, "LegBox")->canvas().recorded();
  EXPECT_EQ(count_kind(legend, PrimitiveKind::kText), 3u);
  EXPECT_EQ(count_kind(legend, PrimitiveKind::kFilledBox), 3u);
}

TEST_F(TMainTest, HundredTracesAreCutToSeventyFiveWithAMessage) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("At most 75 traces are analysed: traces 1 to 75 are shown.", Answer::kOk);
  auto window = open(100, 1, 100);
  ASSERT_TRUE(state_.spectra.has_value());
  EXPECT_EQ(state_.spectra->trace_count, 75);
  EXPECT_EQ(child<QLabel>(*window, "Panel1")->text(),
            "File: cos.su , Trace: 1 to 75 , Time: 0 to 63 [ms]");
  window->DisplayBtnClick();
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 75u);
}

TEST_F(TMainTest, UnreadableFileLeavesAnEmptyWindowWithoutReadoutsOrPrintout) {
  struct Row {
    const char* name;
    std::string bytes;
    int32_t last;
    const char* message;
  };
  const Row rows[] = {
      {.name = "beyond the end",
       .bytes = su_file_bytes(4, 64, 1000, cosine_of_trace),
       .last = 5,
       .message = "Error: reading beyond end of file. ltr is probably too large."},
      {.name = "dt zero",
       .bytes = su_file_bytes(4, 64, 0, cosine_of_trace),
       .last = 4,
       .message = "Error: the sample interval (dt) of the first trace is not above 0."},
      {.name = "ns zero",
       .bytes = su_file_bytes(4, 0, 1000, cosine_of_trace),
       .last = 4,
       .message = "Error: the number of samples (ns) of the first trace is not above 0."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto path = (folder_ / "bad.su").string();
    write_file(path, row.bytes);
    state_.command_line = {.su_path = path,
                           .first_sample = 0,
                           .last_sample = 63,
                           .first_trace = 1,
                           .last_trace = row.last};
    ScriptedDialogs dialogs;
    dialogs.expect_message(row.message, Answer::kOk);
    TMain window(state_);
    EXPECT_FALSE(state_.spectra.has_value());
    window.DisplayBtnClick();
    EXPECT_EQ(count_kind(img(window), PrimitiveKind::kPolyline), 0u);
    window.ImgMouseMove(100, 100);
    EXPECT_TRUE(child<QLabel>(window, "Label4")->isHidden());
    window.PrintBtnClick();  // no box, no page
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }

  ScriptedDialogs dialogs;
  dialogs.expect_message("No such file", Answer::kOk, korvane::Match::kContains);
  state_.command_line = {.su_path = (folder_ / "missing.su").string(),
                         .first_sample = 0,
                         .last_sample = 63,
                         .first_trace = 1,
                         .last_trace = 1};
  TMain window(state_);
  EXPECT_FALSE(state_.spectra.has_value());
}

TEST_F(TMainTest, HighestFrequencyAboveNyquistIsLoweredInTheBox) {
  auto window = open(3, 1, 3);
  auto* hz_max = child<QLineEdit>(*window, "HzMax");
  hz_max->setText("900");
  window->DisplayBtnClick();
  EXPECT_EQ(hz_max->text(), "500");
  EXPECT_EQ(state_.display.hz_max, 500);
}

TEST_F(TMainTest, FallingRangeLeavesThePictureAsItWas) {
  auto window = open(3, 1, 3);
  window->DisplayBtnClick();
  const std::vector<Primitive> before = img(*window);
  child<QLineEdit>(*window, "HzMin")->setText("300");
  child<QLineEdit>(*window, "HzMax")->setText("200");
  window->DisplayBtnClick();
  EXPECT_EQ(img(*window), before);
  EXPECT_EQ(state_.display.hz_min, 1);
}

TEST_F(TMainTest, OnlyTheRefreshReadsTheBoxes) {
  auto window = open(3, 1, 3);
  window->DisplayBtnClick();
  const auto& scale = child<CanvasWidget>(*window, "Scale")->canvas().recorded();
  const size_t ticks = count_kind(scale, PrimitiveKind::kLine);
  child<QLineEdit>(*window, "HzMin")->setText("abc");  // a paint must not complain
  child<QLineEdit>(*window, "HzMax")->setText("20");
  window->ImgPaint();
  window->ScalePaint();
  EXPECT_EQ(count_kind(scale, PrimitiveKind::kLine), ticks);

  ScriptedDialogs dialogs;
  dialogs.expect_message("'abc' is not a valid whole number of hertz.", Answer::kOk);
  window->DisplayBtnClick();
  EXPECT_EQ(state_.display.hz_max, 250);
}

TEST_F(TMainTest, MultipleModeTogglesTracesFromTheLegend) {
  auto window = open(3, 1, 3);
  window->DisplayBtnClick();
  child<QRadioButton>(*window, "RadioGroup1_Multiple")->click();
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 0u);
  auto* legend = child<CanvasWidget>(*window, "LegBox");

  window->LegBoxMouseDown(75, 5);  // second box
  EXPECT_EQ(state_.display.trace_shown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 1u);
  EXPECT_EQ(img(*window).back().colour, 0x0000FFu);  // row 2: red
  EXPECT_TRUE(legend->canvas().recorded().back().font.bold);

  window->LegBoxMouseDown(75, 5);
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 0u);
  EXPECT_FALSE(legend->canvas().recorded().back().font.bold);
}

TEST_F(TMainTest, OneModeShowsTheClickedTraceAndIgnoresEmptyCells) {
  auto window = open(10, 1, 10);
  window->DisplayBtnClick();
  child<QRadioButton>(*window, "RadioGroup1_One")->click();
  EXPECT_TRUE(child<QCheckBox>(*window, "CheckBox1")->isHidden());
  EXPECT_EQ(state_.display.selected_trace, 1);
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolygon), 1u) << "filled";

  window->LegBoxMouseDown(130, 10);  // fourth box
  EXPECT_EQ(state_.display.selected_trace, 4);
  EXPECT_EQ(child<QLabel>(*window, "Panel1")->text(),
            "File: cos.su , Trace: 4 , Time: 0 to 63 [ms]");
  const std::vector<Primitive> before = img(*window);
  window->LegBoxMouseDown(350, 10);  // an eleventh box does not exist
  EXPECT_EQ(state_.display.selected_trace, 4);
  EXPECT_EQ(img(*window), before);

  child<QRadioButton>(*window, "RadioGroup1_All")->click();
  EXPECT_EQ(child<QLabel>(*window, "Panel1")->text(),
            "File: cos.su , Trace: 1 to 10 , Time: 0 to 63 [ms]");
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 10u);
}

TEST_F(TMainTest, AverageDrawsOneFilledMean) {
  auto window = open(3, 1, 3);
  window->DisplayBtnClick();
  child<QCheckBox>(*window, "CheckBox1")->click();
  EXPECT_TRUE(state_.display.average);
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolyline), 1u);
  EXPECT_EQ(count_kind(img(*window), PrimitiveKind::kPolygon), 1u);
  EXPECT_FALSE(state_.display.average_spectrum.empty());
}

TEST_F(TMainTest, ReadoutsOnlyAfterTheFirstRefresh) {
  auto window = open(3, 1, 3);
  auto* label4 = child<QLabel>(*window, "Label4");
  auto* label2 = child<QLabel>(*window, "Label2");
  window->ImgMouseMove(100, 50);
  EXPECT_TRUE(label4->isHidden());

  window->DisplayBtnClick();
  window->ImgMouseMove(0, 50);
  EXPECT_FALSE(label4->isHidden());
  EXPECT_EQ(label4->text(), "0 Hz");  // round(0 + 1 - 0.5): the half goes to the even 0
  EXPECT_EQ(label2->text(), "Amplitude") << "no decibels while normalised";

  child<QCheckBox>(*window, "CheckBox2")->click();
  ASSERT_FALSE(state_.display.normalize);
  window->ImgMouseMove(0, 0);
  EXPECT_TRUE(label2->text().endsWith(" db")) << label2->text().toStdString();

  window->FormMouseMove();
  EXPECT_TRUE(label4->isHidden());
  EXPECT_TRUE(label2->isHidden());
}

TEST_F(TMainTest, ResizeFollowsTheClientArea) {
  auto window = open(3, 1, 3);
  window->resize(900, 700);
  window->FormResize();
  EXPECT_EQ(child<CanvasWidget>(*window, "Img")->width(), 780);
  EXPECT_EQ(child<CanvasWidget>(*window, "Img")->height(), 320);
  EXPECT_EQ(child<CanvasWidget>(*window, "Scale")->width(), 812);
  EXPECT_EQ(child<QLabel>(*window, "Panel1")->width(), 788);
  EXPECT_DOUBLE_EQ(state_.display.pixels_per_hz, 780.0 / 249.0);
}

// The window on the sample line, saved as freqview.png (and .average.png,
// .one.png) in $KORVANE_SCREENSHOTS when it is set, for a person to look at.
TEST_F(TMainTest, SampleLineWindow) {
  state_.command_line = {.su_path = KORVANE_SAMPLE_LINE_DIR "/LINE1.su",
                         .first_sample = 0,
                         .last_sample = 511,
                         .first_trace = 1,
                         .last_trace = 24};
  TMain window(state_);
  ASSERT_TRUE(state_.spectra.has_value());
  window.show();
  window.DisplayBtnClick();
  EXPECT_EQ(count_kind(img(window), PrimitiveKind::kPolyline), 24u);
  const QImage shot = window.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  const auto path = korvane::test_support::screenshot_path("freqview.png");
  if (path) shot.save(QString::fromStdString(path->string()));

  child<QCheckBox>(window, "CheckBox1")->click();
  EXPECT_EQ(count_kind(img(window), PrimitiveKind::kPolygon), 1u);
  if (path) window.grab().save(QString::fromStdString(path->string()) + ".average.png");
  child<QCheckBox>(window, "CheckBox1")->click();
  child<QRadioButton>(window, "RadioGroup1_One")->click();
  window.LegBoxMouseDown(130, 40);  // trace 19
  EXPECT_EQ(state_.display.selected_trace, 19);
  if (path) window.grab().save(QString::fromStdString(path->string()) + ".one.png");
}

}  // namespace
}  // namespace freqview
