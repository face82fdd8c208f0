#pragma once
// Drawing steps of the travel-time chart as plain values, so that the
// computations of the chart (what goes where, in which colour) are tested
// without a canvas; the window layer plays them onto a korvane::Canvas in
// order. Coordinates are user units of the surface's scale; colours
// 0x00BBGGRR; an empty colour is the surface's fore colour.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv16 {

// The values of korvane::Colour (platform/canvas_types.h), which core code
// cannot include (it brings Qt in); chart_ops_player.cpp checks that both
// agree, constants included.
using ChartColour = std::uint32_t;

inline constexpr ChartColour kChartWhite = 0xFFFFFF;
inline constexpr ChartColour kChartBlack = 0x000000;
inline constexpr ChartColour kChartLightGrey = 0xC0C0C0;
// Label anchors of the receiver strip, RGB(115, 173, 214).
inline constexpr ChartColour kChartStripAnchor = 0xD6AD73;
// Label anchors of the time strip and the chart, RGB(0, 255, 255).
inline constexpr ChartColour kChartLightCyan = 0xFFFF00;
inline constexpr ChartColour kChartYellow = 0x00FFFF;

// Where a step draws: the persistent picture; the transient layer, which
// the next transient clear (kClearTransient) removes; exclusive-or, where
// drawing the same step twice restores the picture; or masked (pen and
// picture combined bitwise-and), on the picture or on the transient layer.
enum class ChartLayer { kPersistent, kTransient, kXor, kMask, kTransientMask };
enum class ChartLineStyle { kSolid, kDot, kDashDotDot };

enum class ChartOpKind {
  kScale,      // scale with (x1, y1) top left and (x2, y2) bottom right
  kClear,      // clear to the back colour; the pen goes to (0, 0)
  kFontSize,   // font size `size`, points
  kMoveTo,     // pen to (x1, y1), nothing drawn
  kPoint,      // point at (x1, y1); the pen goes there
  kLine,       // line (x1, y1) - (x2, y2); the pen goes to (x2, y2)
  kLineTo,     // line from the pen to (x1, y1)
  kBox,        // outline of the box (x1, y1) - (x2, y2)
  kFilledBox,  // box (x1, y1) - (x2, y2) filled with its colour
  kCircle,     // circle of radius `size` around (x1, y1); the pen goes there
  kText,       // `text` with its top-left corner at (x1, y1)
  kClearTransient,  // removes the transient layer only
};

struct ChartOp {
  ChartOpKind kind = ChartOpKind::kPoint;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  std::optional<ChartColour> colour = std::nullopt;
  double size = 0;
  std::string text = {};
  ChartLayer layer = ChartLayer::kPersistent;
  ChartLineStyle style = ChartLineStyle::kSolid;
  // Pen width in pixels for this step; 0 keeps the surface's width.
  double width = 0;
  // kCircle only: the circle is filled solid with this colour; empty keeps
  // the surface's fill.
  std::optional<ChartColour> fill = std::nullopt;
  bool operator==(const ChartOp&) const = default;
};

using ChartOps = std::vector<ChartOp>;

}  // namespace kv16
