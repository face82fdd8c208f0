#pragma once
// The page document: what sheetout, traceout and crossview lay out for a
// printed page, recorded without Qt so that their cores build pages headless.
// platform/print_preview replays it on the screen, a printer, a PDF, an SVG
// picture or a bitmap, and draws the same on each.
//
// Conventions:
// - Lengths are twips (1440 an inch, 56.7 a millimetre) from the paper's
//   top-left corner, x to the right and y downwards. The margins are values
//   that the layouts read and add themselves; they never move a coordinate.
// - Colours are 0x00BBGGRR values (red in the low byte); the high byte is
//   ignored.
// - Text angles are tenths of a degree counter-clockwise (900 reads upward),
//   about the text's top-left corner.
// - Drawing is recorded only between start_doc() and end_doc(); outside a
//   document it is ignored, as there is no page to draw on.
//
// The document is a compact display list: the pen, brush, font and angle are
// recorded once where they change before a drawing, never copied into each
// primitive (a coloured section holds millions of bars), and coordinates are
// kept in single precision (better than a hundredth of a twip on any paper
// up to a metre).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace korvane {

// 0x00BBGGRR.
using PageColour = std::uint32_t;

// 56.7 twips a millimetre: the suite's conversion for every page length.
inline constexpr double kTwipsPerMillimetre = 56.7;

struct PagePoint {
  double x = 0;
  double y = 0;
  bool operator==(const PagePoint&) const = default;
};

// A point as the display list stores it.
struct PagePointF {
  float x = 0;
  float y = 0;
  bool operator==(const PagePointF&) const = default;
};

enum class PageBrush : std::uint8_t { kSolid = 0, kTransparent = 1 };

// The pen's style: solid, or none (lines and outlines are not drawn; fills
// still are). Kept until set again.
enum class PagePenStyle : std::uint8_t { kSolid = 0, kNone = 5 };

// Twips. One inch each until a set-up dialog or a layout changes them.
struct PageMargins {
  double left = 1440;
  double top = 1440;
  double right = 1440;
  double bottom = 1440;
  bool operator==(const PageMargins&) const = default;
};

struct PageFont {
  std::string name = "Arial";
  double size_points = 10;
  bool bold = false;
  bool operator==(const PageFont&) const = default;
};

// The running line of a page: "left|centre|right" (a text without "|" is
// the left part alone), drawn in the header's own size and colour with the
// page's font name at the time the page ended.
struct PageHeader {
  std::string text = {};
  std::string font_name = "Arial";
  double size_points = 10;
  PageColour colour = 0;
  bool operator==(const PageHeader&) const = default;
};

// What a replay hands on, in drawing order. State calls come before the
// drawings they apply to, and only where the state changed.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void pen(PageColour colour, double width_twips) = 0;
  virtual void brush(PageColour colour, PageBrush style) = 0;
  virtual void font(const PageFont& font, PageColour text_colour) = 0;
  virtual void text_angle(double tenths) = 0;
  virtual void text(PagePointF top_left, std::string_view text) = 0;
  virtual void line(PagePointF from, PagePointF to) = 0;
  virtual void polyline(std::span<const PagePointF> points) = 0;
  virtual void polygon(std::span<const PagePointF> points) = 0;
  // Only pages that used a style other than solid send it, so a sink that
  // draws every line solid may leave it out.
  virtual void pen_style(PagePenStyle /*style*/) {}
  // A rectangle between two corners as given (either may be the upper one),
  // filled with the brush and outlined with the pen. By default drawn as the
  // polygon of its four corners.
  virtual void rectangle(PagePointF corner1, PagePointF corner2);
};

// The display list of one page.
class PageList {
 public:
  // Replays the page in drawing order (the header is not part of it).
  void replay(PageSink& sink) const;
  // Drawings recorded (texts, lines, polylines, polygons), state excluded.
  std::size_t primitive_count() const { return primitives_; }
  // Memory held by the list, for the benchmarks.
  std::size_t bytes() const;
  const PageHeader& header() const { return header_; }

 private:
  friend class PageDocument;
  enum class Op : std::uint8_t {
    kPen,
    kBrush,
    kFont,
    kAngle,
    kText,
    kLine,
    kPolyline,
    kPolygon,
    kPenStyle,
    kRectangle
  };

  std::vector<Op> ops_;
  std::vector<PagePointF> points_;    // line: 2, text: 1, polyline and polygon: their count
  std::vector<std::uint32_t> words_;  // colours, brush styles, counts, string indexes, bold
  std::vector<double> reals_;         // pen widths, font sizes, angles
  std::vector<std::string> strings_;  // texts and font names
  std::size_t primitives_ = 0;
  PageHeader header_;
};

class PageDocument {
 public:
  // --- Paper, in its current orientation, and margins (twips) -------------
  double page_width() const { return page_width_; }
  double page_height() const { return page_height_; }
  // A4 portrait until set.
  void set_paper_size(double width, double height);
  const PageMargins& margins() const { return margins_; }
  void set_margins(const PageMargins& margins) { margins_ = margins; }
  void set_left_margin(double twips) { margins_.left = twips; }
  void set_top_margin(double twips) { margins_.top = twips; }
  void set_right_margin(double twips) { margins_.right = twips; }
  void set_bottom_margin(double twips) { margins_.bottom = twips; }

  // --- Text state ----------------------------------------------------------
  const PageFont& font() const { return font_; }
  void set_font_name(std::string_view name) { font_.name = std::string(name); }
  // Sizes of 0 or less, or not finite, are ignored.
  void set_font_size(double points);
  void set_font_bold(bool bold) { font_.bold = bold; }
  PageColour text_colour() const { return text_colour_; }
  void set_text_colour(PageColour colour) { text_colour_ = colour; }
  double text_angle() const { return text_angle_; }
  void set_text_angle(double tenths) { text_angle_ = tenths; }

  // --- Current point, pen and brush ---------------------------------------
  double current_x() const { return current_x_; }
  double current_y() const { return current_y_; }
  void set_current_x(double x) { current_x_ = x; }
  void set_current_y(double y) { current_y_ = y; }
  PageColour pen_colour() const { return pen_colour_; }
  void set_pen_colour(PageColour colour) { pen_colour_ = colour; }
  // Twips; 0 is the thinnest line the device draws. Negative values are ignored.
  double pen_width() const { return pen_width_; }
  void set_pen_width(double twips);
  PagePenStyle pen_style() const { return pen_style_; }
  void set_pen_style(PagePenStyle style) { pen_style_ = style; }
  PageColour brush_colour() const { return brush_colour_; }
  void set_brush_colour(PageColour colour) { brush_colour_ = colour; }
  PageBrush brush_style() const { return brush_style_; }
  void set_brush_style(PageBrush style) { brush_style_ = style; }

  // --- The line end points and the action "line" ---------------------------
  // They also bound the page picture when a crop is asked for (print preview).
  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  void set_x1(double x) { x1_ = x; }
  void set_y1(double y) { y1_ = y; }
  void set_x2(double x) { x2_ = x; }
  void set_y2(double y) { y2_ = y; }
  // A line from (X1, Y1) to (X2, Y2) with the current pen.
  void draw_line();

  // --- Header ---------------------------------------------------------------
  const std::string& header_text() const { return header_.text; }
  void set_header_text(std::string_view text) { header_.text = std::string(text); }
  double header_size() const { return header_.size_points; }
  void set_header_size(double points);
  PageColour header_colour() const { return header_.colour; }
  void set_header_colour(PageColour colour) { header_.colour = colour; }

  // --- Document ------------------------------------------------------------
  // Discards every page and opens the first one; the current point goes to
  // (left margin, top margin).
  void start_doc();
  // Ends the open page and the document: it can now be shown and printed.
  void end_doc();
  // Ends the open page and opens the next one.
  void new_page();
  // Discards every page: nothing to show or print.
  void abandon_doc();
  // Pages recorded, the open one included.
  int page_count() const { return static_cast<int>(pages_.size()); }
  // True between start_doc() and end_doc().
  bool is_open() const { return open_; }
  const std::vector<PageList>& pages() const { return pages_; }
  // Bumped by every start, end, page and abandon, so that a view can tell
  // when to show the document again.
  std::uint64_t revision() const { return revision_; }

  // --- Drawing ---------------------------------------------------------------
  // Text (UTF-8) with its top-left corner at the current point, in the
  // current font, colour and angle. The current point stays: the document
  // has no font metrics.
  void text(std::string_view text);
  // The current point becomes (x, y), then text(text).
  void text_at(double x, double y, std::string_view text);
  // Sets X1 Y1 X2 Y2 and draws the line.
  void line(double x1, double y1, double x2, double y2);
  // Open line through the points, with the pen.
  void polyline(std::span<const PagePoint> points);
  // Closed polygon (odd-even filling), outlined with the pen and filled with
  // the brush.
  void polygon(std::span<const PagePoint> points);
  // Rectangle from (x1, y1) to (x2, y2), corners as given (a bottom above
  // the top is drawn all the same), filled with the brush and outlined with
  // the pen unless its style is none.
  void rectangle(double x1, double y1, double x2, double y2);
  // The same from a point string (parse_point_string); a string that does
  // not parse draws nothing and gives the parse error.
  Status polyline(std::string_view point_string);
  Status polygon(std::string_view point_string);

 private:
  PageList* open_page();
  void close_page();
  // Records the state that the next drawing needs, where it changed.
  void sync_pen(PageList& page);
  void sync_brush(PageList& page);
  void sync_text(PageList& page);
  void add_points(PageList& page, PageList::Op op, std::span<const PagePoint> points);

  double page_width_ = 11906;  // A4 portrait
  double page_height_ = 16838;
  PageMargins margins_;
  PageFont font_;
  PageColour text_colour_ = 0;
  double text_angle_ = 0;
  double current_x_ = 0;
  double current_y_ = 0;
  PageColour pen_colour_ = 0;
  double pen_width_ = 0;
  PagePenStyle pen_style_ = PagePenStyle::kSolid;
  PageColour brush_colour_ = 0xFFFFFF;
  PageBrush brush_style_ = PageBrush::kSolid;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  PageHeader header_;

  std::vector<PageList> pages_;
  bool open_ = false;
  std::uint64_t revision_ = 0;

  // What the open page has recorded last; reset with every page.
  struct Recorded {
    bool has_pen = false, has_brush = false, has_text = false, has_angle = false;
    PageColour pen_colour = 0;
    double pen_width = 0;
    PagePenStyle pen_style = PagePenStyle::kSolid;  // a page starts solid
    PageColour brush_colour = 0;
    PageBrush brush_style = PageBrush::kSolid;
    PageFont font;
    std::uint32_t font_name_index = 0;
    PageColour text_colour = 0;
    double angle = 0;
  } recorded_;
  std::vector<PagePoint> parse_buffer_;
};

// Coordinates of a point string: x then y for each point, every number in
// the suite's signed form (" 1134", "-50", " .5", " 1E+15") either glued to
// the one before (" 1134 2551.5-20 40") or followed by a blank
// ("1134 2551.5 "). Blanks, tabs and line ends separate numbers. kBadFormat
// (detail: the text from the first character that is no number) on any
// other character, and when the numbers do not pair up into points.
Result<std::vector<PagePoint>> parse_point_string(std::string_view text);
// The same into `points` (cleared first), for loops that reuse one buffer.
Status parse_point_string(std::string_view text, std::vector<PagePoint>& points);

// The point string of `points`, each number in the signed form, joined
// without separators (the blank of a number of 0 or more separates it).
std::string point_string(std::span<const PagePoint> points);

// Builds a point string one point at a time.
class PointStringBuilder {
 public:
  PointStringBuilder& add(double x, double y);
  const std::string& str() const { return text_; }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace korvane
