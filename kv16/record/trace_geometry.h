#pragma once
// The geometry of one trace on the record picture: its samples turned into
// the wiggle polyline and the filled lobes, in user units of `ecran`
// (record_geometry.h: trace k's axis at 2000 x k + 1001, y = sample number).
//
// Amplitudes: a sample v is drawn at axis + v x factor, factor = gain x scale
// x polarity x size (TraceDrawOptions::factor); scale makes the largest
// positive sample of the reference trace reach kTraceWidthHalf (half the
// band) at gain 1 and size 1. With clipping an amplitude is held to
// +-kTraceWidthHalf, so no drawing leaves the trace's band.
//
// Lobes: a positive lobe is the polygon from the axis point of its first
// positive row, through its positive samples, to the axis point of the first
// row that is no longer positive; a lobe still open after the last row is not
// drawn. In colour mode the negative lobes are built the same way on the
// other side.
//
// Colours are the suite's 0x00BBGGRR values (red in the low byte), the same
// as the platform canvas.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kv16 {

// The items of the display-mode list Combo1, in order; kNone when no item is
// selected (only pick and shot marks are drawn).
enum class DisplayMode { kVariableArea = 0, kWiggleOnly = 1, kColor = 2, kNone = -1 };
// The mode of a Combo1 index (anything outside 0..2 is kNone).
DisplayMode display_mode_of_index(int index);

using RgbColour = uint32_t;  // 0x00BBGGRR
inline constexpr RgbColour rgb_colour(int red, int green, int blue) {
  return static_cast<RgbColour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline constexpr RgbColour kTraceBlack = rgb_colour(0, 0, 0);
inline constexpr RgbColour kTraceGrey = rgb_colour(128, 128, 128);
inline constexpr RgbColour kTraceLightBlue = rgb_colour(128, 128, 255);
inline constexpr RgbColour kTraceRed = rgb_colour(255, 0, 0);
inline constexpr RgbColour kTraceBlue = rgb_colour(0, 0, 255);

struct TraceColours {
  RgbColour pen = kTraceBlack;   // wiggle line and lobe outline
  RgbColour fill = kTraceGrey;   // positive lobes (the only lobes but in colour mode)
  RgbColour negative_fill = kTraceBlue;  // colour mode's negative lobes
  bool operator==(const TraceColours&) const = default;
};
// The colours of a trace by its `trid` and `fbp` words: in variable area a
// killed trace is grey, a live trace without a pick (fbp 0) light blue, any
// other black with grey lobes; wiggles black; colour mode red and blue.
TraceColours trace_colours(DisplayMode mode, int16_t trid, int16_t fbp);

struct UserPoint {
  double x = 0;
  double y = 0;
  bool operator==(const UserPoint&) const = default;
};

// Closed polygons kept in one point list: lobe i is points[ends[i-1] ..
// ends[i]) (from 0 for the first).
struct LobeSet {
  std::vector<UserPoint> points;
  std::vector<std::size_t> ends;

  std::size_t size() const { return ends.size(); }
  std::span<const UserPoint> lobe(std::size_t i) const;
  void clear() {
    points.clear();
    ends.clear();
  }
};

// What one trace draws. The buffers are reused from trace to trace (clear()
// keeps their capacity).
struct TraceShapes {
  std::vector<UserPoint> wiggle;  // variable area and wiggle modes; empty in colour
  LobeSet positive;               // variable area and colour modes
  LobeSet negative;               // colour mode
  void clear() {
    wiggle.clear();
    positive.clear();
    negative.clear();
  }
};

struct TraceDrawOptions {
  DisplayMode mode = DisplayMode::kVariableArea;
  // Samples drawn: first_sample, first_sample + step, ... while <= last_sample
  // (numbered from 1; rows beyond the trace's samples are not drawn).
  int first_sample = 1;
  int last_sample = 1;
  int step = 1;
  // gain x scale x polarity x size: user units per sample unit.
  double factor = 1;
  bool clip = false;
  // x of the trace's axis, user units (trace_axis_x).
  double axis_x = 0;
};

// Builds the trace's shapes into `shapes` (cleared first).
void build_trace_shapes(std::span<const float> samples, const TraceDrawOptions& options,
                        TraceShapes& shapes);

// Largest sample value among samples 1, 1 + step, 1 + 2 x step ... (the
// whole trace); 0 when none is positive.
float largest_positive_sample(std::span<const float> samples, int step);

// The amplitude scale of each trace of a window, traces handed over in
// order. Without equalisation the window's first trace sets the scale of
// every trace (1000 / M + 0.00001; 0 when M is 0: every trace flat); with
// equalisation each trace gets 1000 / M, and a trace with M = 0 keeps the
// previous trace's scale (0 for the window's first).
class AmplitudeScaler {
 public:
  AmplitudeScaler(bool equalise, int step) : equalise_(equalise), step_(step) {}
  double scale_for(std::span<const float> samples);

 private:
  bool equalise_;
  int step_;
  bool have_first_ = false;
  double scale_ = 0;
};

// The size factor of a size-grid cell: its leading number; 0 (and an empty
// or non-numeric cell) counts as 1.
double trace_size_factor(std::string_view cell);

}  // namespace kv16
