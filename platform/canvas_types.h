#pragma once
// Values of the drawing canvas (platform/canvas.h): colours, drawing state and
// the primitives that the canvas records for tests.
//
// Conventions used by every canvas file:
// - Colours are the suite's 24-bit values 0x00BBGGRR (red in the low byte); the
//   high byte is ignored.
// - User coordinates are in the canvas's scale (Canvas::scale); device
//   coordinates are pixels of the target, origin top left, y downwards.
// - Angles of arcs are radians, counter-clockwise as seen on the picture, 0 at
//   three o'clock, whatever the direction of the user scale.

#include <QColor>
#include <QPointF>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// 0x00BBGGRR.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int colour_red(Colour c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int colour_green(Colour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int colour_blue(Colour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

inline QColor to_qcolor(Colour c) {
  return QColor(colour_red(c), colour_green(c), colour_blue(c));
}
// From Qt's 0xAARRGGBB; alpha is dropped.
constexpr Colour from_qrgb(unsigned int argb) {
  return rgb(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
             static_cast<int>(argb & 0xFF));
}

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x00FF00;
inline constexpr Colour kBlue = 0xFF0000;

// Unit of the canvas coordinates. kUser is the scale set by Canvas::scale; the
// others start at the top-left corner (0, 0) with y downwards.
enum class ScaleMode {
  kUser,
  kTwips,   // 1440 an inch, 56.7 a millimetre
  kPoints,  // 72 an inch
  kPixels,  // device pixels
  kInches,
  kMillimetres,
  kCentimetres,
};

// How boxes, circles and polygons are filled (lines are never filled).
enum class FillStyle {
  kSolid,
  kTransparent,
  kHorizontalLine,
  kVerticalLine,
  kUpwardDiagonal,    // lines rising to the right
  kDownwardDiagonal,  // lines falling to the right
  kCross,
  kDiagonalCross,
};

// Dash pattern of the pen. As on the old platform, the patterns apply only to
// pens one pixel wide; wider pens draw solid.
enum class DrawStyle {
  kSolid,
  kDash,
  kDot,
  kDashDot,
  kDashDotDot,
  kInvisible,    // no outline; fills are still drawn
  kInsideSolid,  // solid, and the outline of boxes and circles lies inside the shape
};

// How the pen combines with the picture.
enum class DrawMode {
  kCopyPen,    // the pen colour replaces the picture
  kXorPen,     // pen colour exclusive-or picture: drawing twice restores it (overlay layer)
  kInvert,     // the picture inverted: drawing twice restores it (overlay layer)
  kMaskPen,    // pen colour bitwise-and picture
  kBlackness,  // black whatever the pen colour
};

// Form of Canvas::line.
enum class LineBox {
  kNone,       // a straight line
  kBox,        // the rectangle with the two points as corners, filled by the fill style
  kFilledBox,  // the rectangle filled with the line's own colour
};

// Where a drawing lands. Persistent drawing survives a transient clear;
// transient drawing (auto-redraw off) is removed by the next clear; overlay
// drawing (exclusive-or and invert modes) lies on top of both.
enum class CanvasLayer { kPersistent, kTransient, kOverlay };

// Font of text drawing; an empty name is the application's default family.
struct CanvasFont {
  std::string name = "MS Sans Serif";
  double size_points = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const CanvasFont&) const = default;
};

// Optional parts of Canvas::circle. Without angles a full ellipse is drawn.
// A negative angle also draws the radius from the centre to that end (and is
// taken as its absolute value); with both negative the pie is closed and
// filled. aspect is height / width of the ellipse: below 1 the radius is the
// horizontal half-axis, above 1 the vertical one.
struct CircleOptions {
  std::optional<Colour> colour = std::nullopt;  // empty: the fore colour
  std::optional<double> start_angle = std::nullopt;
  std::optional<double> end_angle = std::nullopt;
  double aspect = 1.0;
};

// Whether Canvas::print moves to the next line after the text.
enum class PrintEnd {
  kNewLine,       // current point goes to the left edge, one text line lower
  kKeepPosition,  // current point stays right after the text (the old ";")
};

enum class PrimitiveKind {
  kClear,      // whole picture cleared to `colour` (back colour)
  kLine,       // points: the two ends
  kBox,        // points: the two corners
  kFilledBox,  // points: the two corners
  kPoint,      // points: the point
  kCircle,     // points: the centre; radius, angles, aspect
  kText,       // points: top-left corner of the text; text, font
  kPolyline,   // points: every vertex, in order
  kPolygon,    // points: every vertex; closed and filled by the fill style
};

// One drawing call as the canvas received it, for tests. Coordinates are user
// units unless device_points is set (the pixel forms of polyline and polygon).
struct Primitive {
  PrimitiveKind kind = PrimitiveKind::kLine;
  CanvasLayer layer = CanvasLayer::kPersistent;
  std::vector<QPointF> points = {};
  bool device_points = false;
  Colour colour = kBlack;  // pen colour (back colour of kClear)
  Colour fill_colour = kBlack;
  FillStyle fill_style = FillStyle::kTransparent;
  double draw_width = 1;  // device pixels
  DrawStyle draw_style = DrawStyle::kSolid;
  DrawMode draw_mode = DrawMode::kCopyPen;
  double radius = 0;
  std::optional<double> start_angle = std::nullopt;
  std::optional<double> end_angle = std::nullopt;
  double aspect = 1;
  std::string text = {};  // UTF-8
  CanvasFont font = {};
  bool operator==(const Primitive&) const = default;
};

}  // namespace korvane
