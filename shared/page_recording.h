#pragma once
// A page read back for the tests: every drawing of a page replay in drawing
// order, each with the pen, brush, font and angle in force when it was drawn.
// Standard C++ only; linked by tests, never by a program.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/page_document.h"

namespace korvane::test_support {

// One drawing of a page with the state it was drawn in.
struct Drawing {
  enum class Kind { kText, kLine, kPolyline, kPolygon, kRectangle } kind = Kind::kText;
  // Text: its top-left corner; line: its two ends; rectangle: its two
  // corners as given; polyline and polygon: their points.
  std::vector<PagePointF> points = {};
  std::string text = {};
  PageColour pen = 0;
  double pen_width = 0;
  PagePenStyle pen_style = PagePenStyle::kSolid;
  PageColour brush = 0;
  PageBrush brush_style = PageBrush::kSolid;
  std::string font_name = {};
  double font_size = 0;
  bool bold = false;
  PageColour text_colour = 0;
  double angle = 0;
};

// Records what a replay hands on. Rectangles are kept as rectangles (not
// as the polygon a sink draws by default).
class PageRecording final : public PageSink {
 public:
  // Every drawing, in order, across every replay into this sink.
  std::vector<Drawing> drawings;
  // Every pen style the replay sent, in order: a page sends one only where
  // it changes, so this also shows that a style was kept.
  std::vector<PagePenStyle> pen_styles_sent;

  void pen(PageColour colour, double width_twips) override;
  void brush(PageColour colour, PageBrush style) override;
  void font(const PageFont& font, PageColour text_colour) override;
  void text_angle(double tenths) override;
  void text(PagePointF top_left, std::string_view text) override;
  void line(PagePointF from, PagePointF to) override;
  void polyline(std::span<const PagePointF> points) override;
  void polygon(std::span<const PagePointF> points) override;
  void pen_style(PagePenStyle style) override;
  void rectangle(PagePointF corner1, PagePointF corner2) override;

 private:
  void add(Drawing::Kind kind, std::span<const PagePointF> points, std::string_view text);
  Drawing state_;
};

// Every drawing of page `index` (none when the document has no such page).
std::vector<Drawing> drawings_of(const PageDocument& document, std::size_t index = 0);
// Every drawing of every page, page after page.
std::vector<Drawing> drawings_of_every_page(const PageDocument& document);
// The drawings of one kind, in order.
std::vector<Drawing> of_kind(const std::vector<Drawing>& all, Drawing::Kind kind);
// The texts, in order.
std::vector<std::string> texts(const std::vector<Drawing>& all);
// The texts of page `index`, and of every page, in order.
std::vector<std::string> texts_of(const PageDocument& document, std::size_t index = 0);
std::vector<std::string> texts_of_every_page(const PageDocument& document);

}  // namespace korvane::test_support
