#pragma once
// The scales of the time ruler window: ticks and labels in the ruler's own
// user units, worked out from the record or travel-time chart state when the
// window opens.
//
// Record ruler: x from 0 (left) to 10 (right), y from 0 (top) to H (bottom)
// in samples, H being half the samples shown on the record picture, since
// the ruler is half that picture's height. Ticks sit at their real times
// y = t x 1000 / dt, for every dt.
//
// Travel-time ruler: x from 0 to 10, y from 0 (bottom) to N + 1 (top) in
// chart units, one unit being Time_Factor ms.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv16 {

struct RulerLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  int width = 1;  // pixels
  bool operator==(const RulerLine&) const = default;
};

struct RulerLabel {
  double x = 0;  // top-left corner of the text
  double y = 0;
  std::string text = {};
  // A point of this colour set at (x, y) before the text; none for the record.
  std::optional<uint32_t> dot = {};  // 0x00BBGGRR
  bool operator==(const RulerLabel&) const = default;
};

struct RulerScale {
  // The user scale: (left, top) at the top-left corner, signed sizes.
  double left = 0;
  double top = 0;
  double width = 10;
  double height = 0;
  std::vector<RulerLine> lines = {};
  std::vector<RulerLabel> labels = {};
  bool empty() const { return lines.empty() && labels.empty(); }
};

struct RecordRulerInput {
  int dt_us = 0;           // Sample_Interval; 0: no record loaded
  int ns = 0;              // Nb_Samples
  int64_t last_trace = 0;  // Last_Trace; 0: no record loaded
  int first_sample = 0;    // Record_First_Sample
  int last_sample = 0;     // Record_Last_Sample
};

// Records shorter than 200 ms get a tick every 4 ms, thick and labelled
// every 20 ms; longer ones a tick every 10 ms (only when fewer than 700
// samples are spanned) and a thick, labelled one every 100 ms. Empty when no
// record is loaded.
RulerScale record_ruler(const RecordRulerInput& input);

// Light cyan, colour 11 of the sixteen-colour palette.
inline constexpr uint32_t kRulerLabelDot = 0xFFFF00;

// Labels every nearest(10 x Time_Factor) ms up to nearest(99 x Time_Factor)
// ms, short ticks every unit and long ones every 5 units.
RulerScale travel_time_ruler(double time_factor, double zoom_time);

// The ruler's tool tip over a record ruler at y samples: the time, nearest
// whole ms, with one leading blank, and " ms  ".
std::string ruler_tool_tip(double y, int dt_us);

}  // namespace kv16
