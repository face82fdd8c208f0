#pragma once
// What the spectrum window and its printout draw, computed without a
// drawing device: frequency bins and their columns, curves in device pixels,
// the mean spectrum, the frequency scale's ticks, the legend's cells, the
// mouse read-outs and the information captions.
//
// Conventions: device coordinates are whole pixels (printer dots on a page),
// origin top left, y downwards; frequencies are whole hertz; rows are trace
// rows of the spectra from 1; bins as in spectrum.h. Rounding is to the
// nearest whole number, halves to the even neighbour.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordtools/freqview/freqview_state.h"
#include "recordtools/freqview/spectrum.h"

namespace freqview {

// 0x00BBGGRR, as the suite keeps colours.
using CurveColour = uint32_t;

// Colour of trace row r: entry r mod 16 of the curve palette.
CurveColour curve_colour(int32_t row);

struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Bins first to last drawn for a range; empty when last < first.
struct BinRange {
  int32_t first = 1;
  int32_t last = 0;
};
// b = round(T x fmin) + 1 to d = round(T x fmax) + 1, kept within bins 1 to
// N / 2 + 1 (the bin at the Nyquist frequency has amplitude 0).
BinRange bin_range(const Spectra& spectra, int32_t fmin, int32_t fmax);

// The rectangle a picture's curves fill: amplitude 0 on the line y = top +
// height, the scaled maximum on y = top.
struct PlotArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The screen draws coloured curves, the mean and the one-trace curve lifted
// by 2 pixels, closed to the top right corner and filled; the printout draws
// every curve in black, unlifted, open and unfilled.
enum class PictureKind { kScreen, kPrint };

struct Curve {
  CurveColour colour = 0;
  std::vector<PixelPoint> points;  // from (left, top + height) through every bin
  // The area under the curve, filled in the curve's colour; empty when the
  // curve is not filled (printout, several curves, or no bin lower than one
  // pixel below the top).
  std::vector<PixelPoint> fill;
};

struct SpectrumPicture {
  std::vector<Curve> curves;  // in drawing order
  double pixels_per_hz = 0;   // area width / (fmax - fmin)
  double curve_scale = 0;     // pixels per amplitude unit of the last curve; 0 for a zero maximum
  std::vector<float> mean;    // the mean curve's values at bins b to d; empty in the other modes
};

// The picture of the display state's range and modes on `area`. Nothing to
// draw (no curves) when the range is not rising.
SpectrumPicture spectrum_picture(const Spectra& spectra, const DisplayState& display,
                                 const PlotArea& area, PictureKind kind);

// What a refresh does with the frequencies read from the boxes: draw only
// when fmax > fmin, after lowering an fmax above the Nyquist frequency.
struct RangeDecision {
  bool draw = false;
  int32_t fmin = 0;
  int32_t fmax = 0;
  bool fmax_lowered = false;  // the box must show the new fmax
};
RangeDecision decide_range(int32_t fmin, int32_t fmax, int32_t nyquist_hz);

// Largest magnitude a range box takes, so that spans and their texts stay
// within 32 bits.
inline constexpr int32_t kMaxHertz = 1'000'000'000;
// A whole number of hertz as typed in a box (blanks around it allowed), of
// magnitude kMaxHertz at most.
std::optional<int32_t> parse_hertz(std::string_view text);

// --- Frequency scale -----------------------------------------------------
// The screen's tick step: the first of 10, 50, 100, 500, 1000, 10000, 100000
// whose threshold the image width exceeds, with s = span x span_text_width
// (span = fmax - fmin + 1 and its width as a whole number's text); else 1000000.
int32_t screen_tick_step(double image_width, double span_text_width, int32_t span);
// The printout's tick step; `digit_widths` are the printed widths of "000",
// "0000", "00000", "000000" and "0000000". It has no step of 500.
int32_t print_tick_step(double plot_width, int32_t span, const std::array<double, 5>& digit_widths);
// The multiples of `step` from (fmin div step) x step to (fmax div step) x
// step, starting at 1 x step at the lowest (0 and below are skipped).
std::vector<int32_t> tick_frequencies(int32_t fmin, int32_t fmax, int32_t step);
// Column of the tick at frequency f: round(pixels_per_hz x (f - fmin + 0.5)) + offset.
int32_t tick_x(double pixels_per_hz, int32_t f, int32_t fmin, int32_t offset);

// --- Printout ---------------------------------------------------------------
// The page in printer dots: dots a centimetre across (cx) and down (cy), a
// margin of 3 cm left and right, the frame 5 cm high starting 5 cm from the top.
struct PageGeometry {
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t left = 0;   // L = 3 cx
  int32_t top = 0;    // P = 5 cy, also the frame's height
  int32_t width = 0;  // W = page width - 2 L
  PlotArea frame() const { return {.left = left, .top = top, .width = width, .height = top}; }
};
PageGeometry page_geometry(double dpi_x, double dpi_y, int32_t page_width_dots);

// --- Legend -----------------------------------------------------------------
inline constexpr int32_t kLegendCell = 30;     // pixels a cell, across and down
inline constexpr int32_t kLegendColumns = 15;  // cells a row

struct LegendCell {
  int32_t row = 0;           // trace row from 1
  std::string text;          // trace number and one blank
  PixelPoint text_position;  // top left of the text
  PixelPoint box_top_left;
  PixelPoint box_bottom_right;
  CurveColour colour = 0;
};
std::vector<LegendCell> legend_cells(const Spectra& spectra);

enum class LegendHitKind {
  kRedrawOnly,  // left of the first cell or right of the last column
  kIgnored,     // no trace there
  kTrace,
};
struct LegendHit {
  LegendHitKind kind = LegendHitKind::kIgnored;
  int32_t row = 0;  // trace row from 1, for kTrace
};
LegendHit legend_hit(int32_t x, int32_t y, int32_t trace_count);

// --- Read-outs and captions ------------------------------------------------
// Frequency under column x: round(x / pixels_per_hz + fmin - 0.5).
int32_t frequency_at(double x, double pixels_per_hz, int32_t fmin);
// Amplitude at row y of a picture `height` high in decibels:
// round(20 x log10((height - y) / curve_scale)); empty when curve_scale is 0
// or the mouse is on or below the bottom line (no logarithm).
std::optional<int32_t> decibels_at(double y, int32_t height, double curve_scale);

// "File: LINE1.su , Trace: 1 to 24 , Time: 0 to 255 [ms]".
std::string full_caption(const Spectra& spectra);
// The same for the one trace of row `row`: "File: LINE1.su , Trace: 5 , Time: ...".
std::string one_trace_caption(const Spectra& spectra, int32_t row);

}  // namespace freqview
