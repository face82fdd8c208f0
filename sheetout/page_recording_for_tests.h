#pragma once
// What a laid-out page holds, read back for the tests: every text with its
// place, size and angle, and every polygon and polyline with its points and
// colours. Test code only.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/page_document.h"

namespace sheetout::testing_page {

struct PageText {
  double x = 0;
  double y = 0;
  std::string text;
  double size = 0;
  double angle = 0;
  korvane::PageColour colour = 0;
};

struct PageShape {
  bool closed = false;  // polygon, else polyline
  std::vector<korvane::PagePoint> points;
  korvane::PageColour pen = 0;
  korvane::PageColour brush = 0;
  korvane::PageBrush brush_style = korvane::PageBrush::kSolid;
};

struct PageRecord {
  std::vector<PageText> texts;
  std::vector<PageShape> shapes;

  const PageText* find_text(std::string_view text) const {
    for (const PageText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
};

class RecordingSink final : public korvane::PageSink {
 public:
  explicit RecordingSink(PageRecord& record) : record_(record) {}
  void pen(korvane::PageColour colour, double) override { pen_ = colour; }
  void brush(korvane::PageColour colour, korvane::PageBrush style) override {
    brush_ = colour;
    style_ = style;
  }
  void font(const korvane::PageFont& font, korvane::PageColour colour) override {
    size_ = font.size_points;
    text_colour_ = colour;
  }
  void text_angle(double tenths) override { angle_ = tenths; }
  void text(korvane::PagePointF at, std::string_view text) override {
    record_.texts.push_back(PageText{at.x, at.y, std::string(text), size_, angle_, text_colour_});
  }
  void line(korvane::PagePointF from, korvane::PagePointF to) override {
    add(false, std::vector<korvane::PagePointF>{from, to});
  }
  void polyline(std::span<const korvane::PagePointF> points) override { add(false, points); }
  void polygon(std::span<const korvane::PagePointF> points) override { add(true, points); }

 private:
  void add(bool closed, std::span<const korvane::PagePointF> points) {
    PageShape shape{
        .closed = closed, .points = {}, .pen = pen_, .brush = brush_, .brush_style = style_};
    for (korvane::PagePointF p : points) shape.points.push_back({p.x, p.y});
    record_.shapes.push_back(std::move(shape));
  }
  PageRecord& record_;
  korvane::PageColour pen_ = 0, brush_ = 0, text_colour_ = 0;
  korvane::PageBrush style_ = korvane::PageBrush::kSolid;
  double size_ = 0, angle_ = 0;
};

// The first page of `document`, read back; empty without a page.
inline PageRecord record_of(const korvane::PageDocument& document) {
  PageRecord record;
  if (document.pages().empty()) return record;
  RecordingSink sink(record);
  document.pages().front().replay(sink);
  return record;
}

}  // namespace sheetout::testing_page
