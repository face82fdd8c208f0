#pragma once
// What a laid-out page holds, read back for the tests: every text with its
// place, size and angle, and every polygon and polyline with its points and
// colours, built from the shared page recording. Test code only.

#include <string>
#include <string_view>
#include <vector>

#include "shared/page_document.h"
#include "shared/page_recording.h"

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

// The texts and shapes of `drawings`: lines are open two-point shapes and
// rectangles closed four-corner ones.
inline PageRecord record_from(const std::vector<korvane::test_support::Drawing>& drawings) {
  using Kind = korvane::test_support::Drawing::Kind;
  PageRecord record;
  for (const korvane::test_support::Drawing& d : drawings) {
    if (d.kind == Kind::kText) {
      const korvane::PagePointF at = d.points.front();
      record.texts.push_back(PageText{at.x, at.y, d.text, d.font_size, d.angle, d.text_colour});
      continue;
    }
    PageShape shape{.closed = d.kind == Kind::kPolygon || d.kind == Kind::kRectangle,
                    .points = {},
                    .pen = d.pen,
                    .brush = d.brush,
                    .brush_style = d.brush_style};
    if (d.kind == Kind::kRectangle) {
      const korvane::PagePointF a = d.points[0], b = d.points[1];
      shape.points = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    } else {
      for (korvane::PagePointF p : d.points) shape.points.push_back({p.x, p.y});
    }
    record.shapes.push_back(std::move(shape));
  }
  return record;
}

// The first page of `document`, read back; empty without a page.
inline PageRecord record_of(const korvane::PageDocument& document) {
  return record_from(korvane::test_support::drawings_of(document));
}

}  // namespace sheetout::testing_page
