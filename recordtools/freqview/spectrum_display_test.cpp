#include "recordtools/freqview/spectrum_display.h"

#include <gtest/gtest.h>

namespace freqview {
namespace {

using Points = std::vector<PixelPoint>;

// Two traces of four bins, one hertz apart (T = 1 s, N = 8).
Spectra two_traces() {
  Spectra spectra;
  spectra.su_path = "/data/line 1/LINE1.su";
  spectra.first_trace = 3;
  spectra.last_trace = 4;
  spectra.trace_count = 2;
  spectra.dt = 125000;
  spectra.fft_size = 8;
  spectra.window_duration = 1.0;
  spectra.nyquist_hz = 4;
  spectra.amplitudes = {1, 2, 4, 0, 2, 2, 2, 2};
  spectra.spectrum_max = 4;
  return spectra;
}

DisplayState range_0_to_3() {
  DisplayState display;
  display.hz_min = 0;
  display.hz_max = 3;
  display.trace_shown = {true, true};
  return display;
}

constexpr PlotArea kScreen{.left = 0, .top = 0, .width = 300, .height = 100};

TEST(SpectrumPicture, SeveralCurvesShareOrOwnTheirScale) {
  const Spectra spectra = two_traces();
  DisplayState display = range_0_to_3();
  display.normalize = false;
  SpectrumPicture common = spectrum_picture(spectra, display, kScreen, PictureKind::kScreen);
  ASSERT_EQ(common.curves.size(), 2u);
  EXPECT_DOUBLE_EQ(common.pixels_per_hz, 100);
  EXPECT_DOUBLE_EQ(common.curve_scale, 25);
  EXPECT_EQ(common.curves[0].points, (Points{{0, 100}, {0, 75}, {100, 50}, {200, 0}, {300, 100}}));
  EXPECT_EQ(common.curves[1].points, (Points{{0, 100}, {0, 50}, {100, 50}, {200, 50}, {300, 50}}));
  EXPECT_EQ(common.curves[0].colour, 0xFF0000u);  // row 1: blue
  EXPECT_EQ(common.curves[1].colour, 0x0000FFu);  // row 2: red
  EXPECT_TRUE(common.curves[0].fill.empty());

  display.normalize = true;
  SpectrumPicture own = spectrum_picture(spectra, display, kScreen, PictureKind::kScreen);
  ASSERT_EQ(own.curves.size(), 2u);
  EXPECT_EQ(own.curves[1].points, (Points{{0, 100}, {0, 0}, {100, 0}, {200, 0}, {300, 0}}));
  EXPECT_DOUBLE_EQ(own.curve_scale, 50);

  display.trace_shown = {false, true};
  EXPECT_EQ(spectrum_picture(spectra, display, kScreen, PictureKind::kScreen).curves.size(), 1u);
}

TEST(SpectrumPicture, MeanCurveIsLiftedClosedAndFilled) {
  const Spectra spectra = two_traces();
  DisplayState display = range_0_to_3();
  display.average = true;
  SpectrumPicture mean = spectrum_picture(spectra, display, kScreen, PictureKind::kScreen);
  ASSERT_EQ(mean.curves.size(), 1u);
  EXPECT_EQ(mean.mean, (std::vector<float>{1.5f, 2, 3, 1}));
  const Points line{{0, 100}, {0, 48}, {100, 31}, {200, -2}, {300, 65}, {300, 0}};
  EXPECT_EQ(mean.curves[0].points, line);
  EXPECT_EQ(mean.curves[0].colour, 0x000000u);
  Points fill = line;
  fill.push_back({300, 100});
  EXPECT_EQ(mean.curves[0].fill, fill);
}

TEST(SpectrumPicture, MeanOfNoTraceLiesTwoPixelsAboveTheBottom) {
  const Spectra spectra = two_traces();
  DisplayState display = range_0_to_3();
  display.average = true;
  display.trace_shown = {false, false};
  SpectrumPicture mean = spectrum_picture(spectra, display, kScreen, PictureKind::kScreen);
  ASSERT_EQ(mean.curves.size(), 1u);
  EXPECT_EQ(mean.curve_scale, 0);
  EXPECT_EQ(mean.curves[0].points,
            (Points{{0, 100}, {0, 98}, {100, 98}, {200, 98}, {300, 98}, {300, 0}}));
}

TEST(SpectrumPicture, OneTraceIsDrawnInItsColourAndFilledOnlyBelowTheTop) {
  const Spectra spectra = two_traces();
  DisplayState display = range_0_to_3();
  display.all_traces_mode = false;
  display.trace_shown = {false, false};
  display.selected_trace = 2;
  SpectrumPicture flat = spectrum_picture(spectra, display, kScreen, PictureKind::kScreen);
  ASSERT_EQ(flat.curves.size(), 1u);
  EXPECT_EQ(flat.curves[0].colour, 0x0000FFu);
  EXPECT_EQ(flat.curves[0].points,
            (Points{{0, 100}, {0, -2}, {100, -2}, {200, -2}, {300, -2}, {300, 0}}));
  EXPECT_TRUE(flat.curves[0].fill.empty()) << "every bin at the top: no seed";

  display.selected_trace = 1;
  EXPECT_FALSE(
      spectrum_picture(spectra, display, kScreen, PictureKind::kScreen).curves[0].fill.empty());
}

TEST(SpectrumPicture, PrintoutIsBlackOpenAndScaledToItsOwnBins) {
  const Spectra spectra = two_traces();
  DisplayState display = range_0_to_3();
  display.average = true;
  display.hz_max = 1;  // bins 1 and 2 only: the mean 1.5, 2 reaches the top at bin 2
  const PlotArea page{.left = 708, .top = 1180, .width = 3544, .height = 1180};
  SpectrumPicture printed = spectrum_picture(spectra, display, page, PictureKind::kPrint);
  ASSERT_EQ(printed.curves.size(), 1u);
  EXPECT_EQ(printed.curves[0].points, (Points{{708, 2360}, {708, 1475}, {4252, 1180}}));
  EXPECT_TRUE(printed.curves[0].fill.empty());

  display.average = false;
  display.hz_max = 3;
  display.normalize = false;
  printed = spectrum_picture(spectra, display, page, PictureKind::kPrint);
  ASSERT_EQ(printed.curves.size(), 2u);
  EXPECT_EQ(printed.curves[1].colour, 0x000000u);
  EXPECT_EQ(printed.curves[0].points[3],
            (PixelPoint{708 + 2363, 1180}));  // highest peak at the top
}

TEST(SpectrumPicture, NoCurvesForAFallingRange) {
  DisplayState display = range_0_to_3();
  display.hz_min = 3;
  EXPECT_TRUE(
      spectrum_picture(two_traces(), display, kScreen, PictureKind::kScreen).curves.empty());
}

TEST(SpectrumDisplay, BinRangeFollowsTheWindowDuration) {
  Spectra spectra;
  spectra.fft_size = 1024;
  spectra.window_duration = 0.256;
  struct Row {
    const char* name;
    int32_t fmin;
    int32_t fmax;
    BinRange bins;
  };
  const Row rows[] = {
      {.name = "default range", .fmin = 1, .fmax = 1000, .bins = {1, 257}},
      {.name = "up to Nyquist", .fmin = 100, .fmax = 2000, .bins = {27, 513}},
      {.name = "negative lowest", .fmin = -50, .fmax = 10, .bins = {1, 4}},
      {.name = "beyond Nyquist kept in the table", .fmin = 0, .fmax = 5000, .bins = {1, 513}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const BinRange bins = bin_range(spectra, row.fmin, row.fmax);
    EXPECT_EQ(bins.first, row.bins.first);
    EXPECT_EQ(bins.last, row.bins.last);
  }
}

TEST(SpectrumDisplay, RangeDecision) {
  struct Row {
    const char* name;
    int32_t fmin;
    int32_t fmax;
    RangeDecision decision;
  };
  const Row rows[] = {
      {.name = "plain", .fmin = 1, .fmax = 300, .decision = {true, 1, 300, false}},
      {.name = "above Nyquist", .fmin = 1, .fmax = 3000, .decision = {true, 1, 2000, true}},
      {.name = "equal", .fmin = 300, .fmax = 300, .decision = {false, 300, 300, false}},
      {.name = "falling", .fmin = 500, .fmax = 100, .decision = {false, 500, 100, false}},
      {.name = "lowered onto the lowest",
       .fmin = 2000,
       .fmax = 2500,
       .decision = {false, 2000, 2000, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RangeDecision decision = decide_range(row.fmin, row.fmax, 2000);
    EXPECT_EQ(decision.draw, row.decision.draw);
    EXPECT_EQ(decision.fmax, row.decision.fmax);
    EXPECT_EQ(decision.fmax_lowered, row.decision.fmax_lowered);
  }
}

TEST(SpectrumDisplay, HertzBoxes) {
  EXPECT_EQ(parse_hertz(" 300 "), 300);
  EXPECT_EQ(parse_hertz("-5"), -5);
  EXPECT_EQ(parse_hertz(""), std::nullopt);
  EXPECT_EQ(parse_hertz("12.5"), std::nullopt);
  EXPECT_EQ(parse_hertz("1e3"), std::nullopt);
  EXPECT_EQ(parse_hertz("-1000000000"), -1000000000);
  EXPECT_EQ(parse_hertz("-2000000000"), std::nullopt) << "a span beyond 32 bits";
}

TEST(FrequencyScale, ScreenTickStep) {
  struct Row {
    const char* name;
    double text_width;
    int32_t step;
  };
  // 1 to 300 Hz on 597 pixels: span 300.
  const Row rows[] = {
      {.name = "narrow digits", .text_width = 19.8, .step = 10},
      {.name = "at 19.9 pixels", .text_width = 19.9, .step = 50},
      {.name = "below 99.5", .text_width = 99.4, .step = 50},
      {.name = "at 99.5", .text_width = 99.5, .step = 100},
      {.name = "very wide", .text_width = 1e6, .step = 1000000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(screen_tick_step(597, row.text_width, 300), row.step);
  }
}

TEST(FrequencyScale, PrintTickStepHasNoStepOf500) {
  struct Row {
    const char* name;
    int32_t span;
    int32_t step;
  };
  // 3544 dots wide, digits 50 dots each: r("000") = 23.6, r("0000") = 17.7, r("00000") = 14.2.
  const std::array<double, 5> widths{150, 200, 250, 300, 350};
  const Row rows[] = {
      {.name = "200 Hz", .span = 200, .step = 10},
      {.name = "1000 Hz", .span = 1000, .step = 50},
      {.name = "1500 Hz", .span = 1500, .step = 100},
      {.name = "2000 Hz skips 500", .span = 2000, .step = 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(print_tick_step(3544, row.span, widths), row.step);
  }
}

TEST(FrequencyScale, TicksSkipZeroAndStartAtTheRoundedLowest) {
  EXPECT_EQ(tick_frequencies(1, 300, 10).size(), 30u);
  EXPECT_EQ(tick_frequencies(1, 300, 10).front(), 10);
  EXPECT_EQ(tick_frequencies(120, 480, 100), (std::vector<int32_t>{100, 200, 300, 400}));
  EXPECT_EQ(tick_frequencies(0, 95, 50), (std::vector<int32_t>{50}));
  EXPECT_EQ(tick_frequencies(-50, 20, 10), (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(tick_x(597.0 / 299.0, 10, 1, 16), 35);
}

TEST(Printout, PageGeometryAt600Dpi) {
  const PageGeometry page = page_geometry(600, 600, 4961);  // A4 at 600 dpi
  EXPECT_EQ(page.cx, 236);
  EXPECT_EQ(page.cy, 236);
  EXPECT_EQ(page.left, 708);
  EXPECT_EQ(page.top, 1180);
  EXPECT_EQ(page.width, 4961 - 1416);
  EXPECT_EQ(page.frame().height, 1180);
}

TEST(Legend, CellsAndHits) {
  Spectra spectra = two_traces();
  spectra.trace_count = 17;
  const std::vector<LegendCell> cells = legend_cells(spectra);
  ASSERT_EQ(cells.size(), 17u);
  EXPECT_EQ(cells[0].text, "3 ");
  EXPECT_EQ(cells[0].text_position, (PixelPoint{32, 15}));
  EXPECT_EQ(cells[0].box_top_left, (PixelPoint{30, 1}));
  EXPECT_EQ(cells[0].box_bottom_right, (PixelPoint{55, 15}));
  EXPECT_EQ(cells[16].text_position, (PixelPoint{62, 45}));  // second row, second column
  EXPECT_EQ(cells[15].colour, curve_colour(16));
  EXPECT_EQ(curve_colour(16), 0x000000u);

  struct Row {
    const char* name;
    int32_t x;
    int32_t y;
    int32_t count;
    LegendHit hit;
  };
  const Row rows[] = {
      {.name = "first box", .x = 45, .y = 5, .count = 10, .hit = {LegendHitKind::kTrace, 1}},
      {.name = "left edge", .x = 30, .y = 5, .count = 10, .hit = {LegendHitKind::kRedrawOnly, 0}},
      {.name = "right edge", .x = 475, .y = 5, .count = 75, .hit = {LegendHitKind::kRedrawOnly, 0}},
      {.name = "beyond the tenth",
       .x = 350,
       .y = 5,
       .count = 10,
       .hit = {LegendHitKind::kIgnored, 0}},
      {.name = "second row", .x = 45, .y = 35, .count = 20, .hit = {LegendHitKind::kTrace, 16}},
      {.name = "above the legend",
       .x = 45,
       .y = -40,
       .count = 20,
       .hit = {LegendHitKind::kIgnored, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LegendHit hit = legend_hit(row.x, row.y, row.count);
    EXPECT_EQ(hit.kind, row.hit.kind);
    EXPECT_EQ(hit.row, row.hit.row);
  }
}

TEST(Readouts, FrequencyAndDecibels) {
  EXPECT_EQ(frequency_at(150, 100, 0), 1);  // round(1.5 - 0.5)
  EXPECT_EQ(frequency_at(0, 0, 7), 7) << "no scale yet";
  EXPECT_EQ(decibels_at(75, 100, 25), 0);
  EXPECT_EQ(decibels_at(0, 100, 25), 12);  // 20 log10(4)
  EXPECT_EQ(decibels_at(100, 100, 25), std::nullopt) << "log of 0";
  EXPECT_EQ(decibels_at(120, 100, 25), std::nullopt) << "log of a negative";
  EXPECT_EQ(decibels_at(50, 100, 0), std::nullopt) << "no curve scale";
}

TEST(Captions, FullAndOneTrace) {
  Spectra spectra = two_traces();
  spectra.first_trace = 1;
  spectra.last_trace = 24;
  spectra.first_sample = 4;
  spectra.last_sample = 1023;
  spectra.dt = 250;
  EXPECT_EQ(full_caption(spectra), "File: LINE1.su , Trace: 1 to 24 , Time: 1 to 255 [ms]");
  spectra.first_trace = 3;
  EXPECT_EQ(one_trace_caption(spectra, 5), "File: LINE1.su , Trace: 7 , Time: 1 to 255 [ms]");
}

}  // namespace
}  // namespace freqview
