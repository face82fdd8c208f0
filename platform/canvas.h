#pragma once
// The suite's drawing surface: a picture box in a user scale, drawing lines,
// boxes, points, circles and arcs, text at the current point, and trace
// polylines and polygons, onto any CanvasTarget (the persistent picture of a
// CanvasWidget, a print page, an SVG or PDF file, a bitmap).
//
// Conventions (see also canvas_types.h):
// - The scale maps the user rectangle (left, top, width, height) onto the
//   whole device; width and height may be negative (height < 0: y grows
//   upwards). Pixel and twip modes start at (0, 0) top left.
// - Every drawing call that is given no colour uses the fore colour, moves the
//   current point as the old platform did, and is recorded (recorded()).
// - A drawing whose device coordinates are not finite or lie beyond
//   kMaxDeviceCoordinate is skipped, as the old platform skipped a statement
//   that overflowed.
// - Auto-redraw on (the default): drawing is persistent. Off: drawing is
//   transient, and cls() removes only transient drawing. Exclusive-or and
//   invert modes draw into the overlay whatever auto-redraw says.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/canvas_target.h"
#include "platform/canvas_types.h"

namespace korvane {

struct CanvasOptions {
  ScaleMode scale_mode = ScaleMode::kTwips;  // the old picture box's default
  Colour back_colour = kWhite;
  bool recording = true;
};

class Canvas {
 public:
  // `target` is not owned and must outlive the canvas.
  explicit Canvas(CanvasTarget& target, const CanvasOptions& options = {});
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  CanvasTarget& target() { return target_; }

  // --- Scale -------------------------------------------------------------
  // User scale with (left, top) at the top-left corner of the device. A zero
  // or non-finite width or height leaves the scale as it was.
  void scale(double left, double top, double width, double height);
  // The BASIC form Scale (x1, y1)-(x2, y2): (x1, y1) top left, (x2, y2) bottom right.
  void scale_corners(double x1, double y1, double x2, double y2);
  // kUser keeps the current scale; any other mode resets it to that unit.
  void set_scale_mode(ScaleMode mode);
  ScaleMode scale_mode() const { return mode_; }
  double scale_left() const { return left_; }
  double scale_top() const { return top_; }
  double scale_width() const { return width_; }
  double scale_height() const { return height_; }
  // The target changed size: a user scale keeps its rectangle (the next
  // drawing stretches), the other modes follow the new size. Transient
  // drawing, which the resized picture dropped, leaves the record.
  void device_resized();

  QPointF to_device(double x, double y) const { return {x * sx_ + ox_, y * sy_ + oy_}; }
  QPointF to_user(QPointF device) const;
  // A horizontal (vertical) length converted between units; kUser is the
  // current scale, signed as its width (height) is.
  double scale_x(double length, ScaleMode from, ScaleMode to) const;
  double scale_y(double length, ScaleMode from, ScaleMode to) const;

  // --- State -------------------------------------------------------------
  Colour fore_colour() const { return fore_; }
  void set_fore_colour(Colour colour) { fore_ = colour; }
  Colour back_colour() const { return back_; }
  // Sets the back colour and clears the whole picture to it, as the old
  // platform did; the current point stays.
  void set_back_colour(Colour colour);
  Colour fill_colour() const { return fill_colour_; }
  void set_fill_colour(Colour colour) { fill_colour_ = colour; }
  FillStyle fill_style() const { return fill_style_; }
  void set_fill_style(FillStyle style) { fill_style_ = style; }
  // Pen width in device pixels (at least 0; 0 and 1 both draw one pixel).
  double draw_width() const { return draw_width_; }
  void set_draw_width(double pixels);
  // Pen width given in another unit, e.g. twips on a print page.
  void set_draw_width_in(double width, ScaleMode unit);
  DrawStyle draw_style() const { return draw_style_; }
  void set_draw_style(DrawStyle style) { draw_style_ = style; }
  DrawMode draw_mode() const { return draw_mode_; }
  void set_draw_mode(DrawMode mode) { draw_mode_ = mode; }
  bool auto_redraw() const { return auto_redraw_; }
  void set_auto_redraw(bool persistent) { auto_redraw_ = persistent; }

  // Current point (CurrentX, CurrentY), user units.
  double current_x() const { return current_x_; }
  double current_y() const { return current_y_; }
  void set_current(double x, double y);
  void set_current_x(double x) { current_x_ = x; }
  void set_current_y(double y) { current_y_ = y; }

  const CanvasFont& font() const { return font_; }
  void set_font(const CanvasFont& font);
  void set_font_size(double points);
  void set_font_name(std::string_view name);
  void set_font_bold(bool bold);
  // Text direction in degrees counter-clockwise (0 = left to right).
  double text_angle() const { return text_angle_; }
  void set_text_angle(double degrees) { text_angle_ = degrees; }

  // --- Drawing -----------------------------------------------------------
  // Line from (x1, y1) to (x2, y2), or the box with those corners; the
  // current point becomes (x2, y2).
  void line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {},
            LineBox box = LineBox::kNone);
  // The same from the current point.
  void line_to(double x2, double y2, std::optional<Colour> colour = {},
               LineBox box = LineBox::kNone);
  // A point of the draw width; the current point becomes (x, y).
  void pset(double x, double y, std::optional<Colour> colour = {});
  // Circle, ellipse, arc or pie around (x, y); `radius` in horizontal user
  // units. Closed shapes are filled by the fill style and colour. The
  // current point becomes the centre.
  void circle(double x, double y, double radius, const CircleOptions& options = {});
  // Text (UTF-8) in the fore colour with its top-left corner at the current
  // point; lines may be separated by CR LF, LF or CR. kNewLine leaves the
  // current point at the left edge of the scale, below the text; kKeepPosition
  // right after the text on its last line.
  void print(std::string_view text, PrintEnd end = PrintEnd::kNewLine);
  // Size of the text in the current font, in user units, signed as the
  // scale's width and height (so current_y() + text_height() is one line lower).
  // A text of several lines is as wide as its widest line and as high as all.
  double text_width(std::string_view text);
  double text_height(std::string_view text);

  // Clears to the back colour: with auto-redraw on everything (the overlay
  // too), with auto-redraw off only the transient drawing. The current point
  // becomes (0, 0).
  void cls();
  // Removes the exclusive-or overlay; the picture under it is unchanged.
  void clear_overlay();

  // Open line through the points, user units. The current point is unchanged.
  void polyline(std::span<const QPointF> points);
  // Closed polygon (odd-even filling), outlined with the pen and filled by
  // the fill style and colour.
  void polygon(std::span<const QPointF> points);
  // The same with points already in device pixels (the trace drawing
  // computes its own pixel columns and rows).
  void polyline_pixels(std::span<const QPoint> points);
  void polygon_pixels(std::span<const QPoint> points);

  // Visible colour at (x, y); empty outside the picture or on devices that
  // cannot be read back (pages, SVG).
  std::optional<Colour> point(double x, double y);

  // --- Recording ---------------------------------------------------------
  // The primitives of the current picture in drawing order: a full cls()
  // starts the list again with one kClear entry; a transient clear removes
  // the transient entries; an exclusive-or drawing equal to one already in
  // the overlay removes both (drawing twice erases), and clear_overlay()
  // removes the overlay entries. A polyline or polygon is one entry.
  const std::vector<Primitive>& recorded() const { return recorded_; }
  // Full clears (cls with auto-redraw on) since the canvas was made: a
  // picture's redraws, as tests count them.
  std::size_t clear_count() const { return clears_; }
  void clear_recording();
  bool recording() const { return recording_; }
  void set_recording(bool on) { recording_ = on; }
  // True when recording stopped because kRecordPointLimit points were kept
  // (only a picture overdrawn for a long time without clearing gets there).
  bool recording_truncated() const { return truncated_; }

  static constexpr std::size_t kRecordPointLimit = 4'000'000;
  static constexpr double kMaxDeviceCoordinate = 1e8;

 private:
  // What a drawing asks of the pen and brush.
  struct PenSpec {
    Colour colour;
    bool shape = false;            // closed box, circle or polygon: filled by the fill style
    bool filled_with_pen = false;  // filled box: filled with the pen colour
    bool solid = false;            // a point: solid pen whatever the draw style
    bool text = false;             // text: no fill, glyphs in the pen colour
  };

  void update_transform();
  double units_per_pixel_x(ScaleMode mode) const;
  double units_per_pixel_y(ScaleMode mode) const;
  CanvasLayer drawing_layer() const;
  // Draws with every painter of the current layer; returns the layer.
  template <typename DrawFn>
  CanvasLayer paint(const PenSpec& spec, DrawFn&& draw);
  void prepare(QPainter& painter, const PenSpec& spec, CanvasLayer layer) const;
  Colour effective(Colour colour) const;
  QPen make_pen(const PenSpec& spec) const;
  QBrush make_brush(const PenSpec& spec) const;
  Primitive make_primitive(PrimitiveKind kind, Colour colour) const;
  void record(Primitive&& primitive);
  void purge_layer(CanvasLayer layer);
  const QFont& qfont();
  // User points into device_buffer_; false when one is out of range.
  bool transform_points(std::span<const QPointF> points);
  void record_points(PrimitiveKind kind, std::span<const QPointF> points);
  void record_pixel_points(PrimitiveKind kind, std::span<const QPoint> points);

  CanvasTarget& target_;

  ScaleMode mode_;
  double left_ = 0;
  double top_ = 0;
  double width_ = 1;
  double height_ = 1;
  double sx_ = 1;  // device = user * s + o
  double sy_ = 1;
  double ox_ = 0;
  double oy_ = 0;

  Colour fore_ = kBlack;
  Colour back_;
  Colour fill_colour_ = kBlack;
  FillStyle fill_style_ = FillStyle::kTransparent;
  double draw_width_ = 1;
  DrawStyle draw_style_ = DrawStyle::kSolid;
  DrawMode draw_mode_ = DrawMode::kCopyPen;
  bool auto_redraw_ = true;
  double current_x_ = 0;
  double current_y_ = 0;
  CanvasFont font_;
  double text_angle_ = 0;
  QFont qfont_;
  bool qfont_valid_ = false;

  std::vector<QPointF> device_buffer_;  // reused by polyline and polygon

  std::vector<Primitive> recorded_;
  std::size_t recorded_points_ = 0;
  bool recording_;
  bool truncated_ = false;
  std::size_t clears_ = 0;
};

}  // namespace korvane
