#pragma once
// The display model of picker: which traces and samples the record display
// shows, and the points of each trace's wiggle in display pixels, computed
// apart from any drawing so that screen, zoom, check pointing and print use
// one rule.
//
// Units: x and y in pixels of the display area (origin top left, y down);
// a screen row y stands for sample trunc(vertical factor x y) + vertical
// offset, clamped to 0 ... ns - 1; columns count from 0 in pixels and from 1
// in "column c" arguments; times in milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recordtools/picker/film.h"

namespace picker {

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// "Display": one sample a row, one of two, or the whole trace fitted.
enum class DisplayMode { kOneOfOne = 1, kOneOfTwo = 2, kFitInWindow = 5 };

enum class Polarity { kNone = 0, kPositive = 1, kNegative = 2, kAll = 3 };

struct ViewState {
  int range = 10;          // traces on screen, 1 or more
  int first_trace = 1;     // trace of the leftmost column
  int column_width = 1;    // pixels of one trace column, at least 1
  int display_width = 1;   // range x column width (+1 after a film read)
  int display_height = 1;  // rows of the display area
  DisplayMode mode = DisplayMode::kOneOfTwo;
  double vertical_factor = 1;  // samples per row
  int vertical_offset = 0;     // sample shown on the top row
  double ms_per_row = 1;
  int display_step() const { return mode == DisplayMode::kOneOfTwo ? 2 : 1; }
};

// Trace drawing options taken from the "Tools" group.
struct TraceDrawing {
  int gain = 1;               // 1 ... 999
  bool limited_area = false;  // excursion kept inside the column
};

// The sample shown at screen row `row`.
uint32_t sample_at_row(const Film& film, const ViewState& view, int64_t row);

// Milliseconds at row `row` (the readout "Time"), and its text "0.0".
double time_at_row(const ViewState& view, int row);
std::string time_text(double ms);

// Trace number in pixel column x (x div column width + first trace).
int trace_at_x(const ViewState& view, int x);

// The column width and display width for `range` traces in `free_width`
// pixels: (free width div range) each.
void lay_out_columns(ViewState& view, int free_width);

// Mode change by the "Display" menu (nothing when it is the mode already):
// sets the vertical factor, offset and ms per row.
void set_display_mode(ViewState& view, DisplayMode mode, const Film& film, double sample_interval);

enum class RangeAnswer { kAccepted, kRefused };

// The range box after Enter: the text as a whole number, at least 1 (a
// range of 0, a negative or a non-number is refused, the view unchanged);
// cut to N; the first trace moved so the range fits; columns laid out
// again in `free_width`.
RangeAnswer apply_range_text(ViewState& view, const std::string& text, int trace_count,
                             int free_width);

// The page buttons.
void page_left(ViewState& view);
void page_right(ViewState& view, int trace_count);

// Scroll bar (0 ... 100) to vertical offset, never below 0.
int scroll_offset(const Film& film, const ViewState& view, int position);

// Where the wiggles land: the screen's columns, or a print page's.
struct Placement {
  int column_width = 1;  // device pixels of a column
  double row_scale = 1;  // device pixels a screen row
  int x_origin = 0;      // device position of the display's top left corner
  int y_origin = 0;
  double gain_scale = 1;  // print: r, so the excursion grows with the page
};

// The screen's placement of the view.
Placement screen_placement(const ViewState& view);

// The wiggle of the trace in screen column c (1-based) of the display: one
// point a drawn row (rows 0 ... display height div display step, every
// display step rows), x around the column's zero line
// round((c - 0.5) x column width), the excursion gain x 0.001 x sample,
// limited to +-(column width div 2) with "Limited Area". The sample index
// never leaves 0 ... ns - 1.
std::vector<PixelPoint> trace_points(const Film& film, const ViewState& view, int column,
                                     const TraceDrawing& drawing, const Placement& placement);

// The zero line of column c (1-based) in the placement.
int zero_line_x(const Placement& placement, int column);

// The filled lobes of a wiggle: polygons between the trace and the zero line
// x0 on the positive side (x > x0), the negative side, or both. Each polygon
// is closed on the zero line, crossing rows interpolated.
std::vector<std::vector<PixelPoint>> fill_lobes(const std::vector<PixelPoint>& points, int x0,
                                                Polarity polarity);

// Row of a pick on the display, when it is visible: h = round(pick / ms per
// row), visible when offset + 1 < h < offset + display height; the row is
// h - offset. Picks of 0 are never drawn.
std::optional<int> pick_row(const ViewState& view, float pick);

// The pick that a press at `row` gives: the time readout rounded to 0.1 ms.
float pick_at_row(const ViewState& view, int row);

// One trace magnified around a sample: the zoom window and check pointing.
struct ZoomPicture {
  std::vector<PixelPoint> points;
  int marker_row = 0;  // red line
};

struct ZoomRequest {
  int trace = 1;
  int64_t centre_sample = 0;
  double gain = 0.002;    // pixels a display unit
  int rows = 68;          // samples shown less one
  int row_pixels = 2;     // pixel rows a sample
  int width = 198;        // paint width
  bool end_point = true;  // one point straight below the last, on the bottom edge
};

// Points i = 0 ... rows from the first sample (centre - rows div 2, kept in
// 0 ... ns - 1 - rows), excursions beyond 500 / gain drawn at 0 or 500.
ZoomPicture zoom_picture(const Film& film, const ZoomRequest& request);

}  // namespace picker
