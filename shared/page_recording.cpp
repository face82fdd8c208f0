#include "shared/page_recording.h"

#include <utility>

namespace korvane::test_support {

void PageRecording::pen(PageColour colour, double width_twips) {
  state_.pen = colour;
  state_.pen_width = width_twips;
}

void PageRecording::brush(PageColour colour, PageBrush style) {
  state_.brush = colour;
  state_.brush_style = style;
}

void PageRecording::font(const PageFont& font, PageColour text_colour) {
  state_.font_name = font.name;
  state_.font_size = font.size_points;
  state_.bold = font.bold;
  state_.text_colour = text_colour;
}

void PageRecording::text_angle(double tenths) {
  state_.angle = tenths;
}

void PageRecording::text(PagePointF top_left, std::string_view text) {
  add(Drawing::Kind::kText, std::span<const PagePointF>(&top_left, 1), text);
}

void PageRecording::line(PagePointF from, PagePointF to) {
  const PagePointF ends[] = {from, to};
  add(Drawing::Kind::kLine, ends, {});
}

void PageRecording::polyline(std::span<const PagePointF> points) {
  add(Drawing::Kind::kPolyline, points, {});
}

void PageRecording::polygon(std::span<const PagePointF> points) {
  add(Drawing::Kind::kPolygon, points, {});
}

void PageRecording::pen_style(PagePenStyle style) {
  state_.pen_style = style;
  pen_styles_sent.push_back(style);
}

void PageRecording::rectangle(PagePointF corner1, PagePointF corner2) {
  const PagePointF corners[] = {corner1, corner2};
  add(Drawing::Kind::kRectangle, corners, {});
}

void PageRecording::add(Drawing::Kind kind, std::span<const PagePointF> points,
                        std::string_view text) {
  Drawing drawing = state_;
  drawing.kind = kind;
  drawing.points.assign(points.begin(), points.end());
  drawing.text = std::string(text);
  drawings.push_back(std::move(drawing));
}

std::vector<Drawing> drawings_of(const PageDocument& document, std::size_t index) {
  PageRecording recording;
  if (index < document.pages().size()) document.pages()[index].replay(recording);
  return std::move(recording.drawings);
}

std::vector<Drawing> drawings_of_every_page(const PageDocument& document) {
  PageRecording recording;
  for (const PageList& page : document.pages()) page.replay(recording);
  return std::move(recording.drawings);
}

std::vector<Drawing> of_kind(const std::vector<Drawing>& all, Drawing::Kind kind) {
  std::vector<Drawing> out;
  for (const Drawing& d : all) {
    if (d.kind == kind) out.push_back(d);
  }
  return out;
}

std::vector<std::string> texts(const std::vector<Drawing>& all) {
  std::vector<std::string> out;
  for (const Drawing& d : all) {
    if (d.kind == Drawing::Kind::kText) out.push_back(d.text);
  }
  return out;
}

std::vector<std::string> texts_of(const PageDocument& document, std::size_t index) {
  return texts(drawings_of(document, index));
}

std::vector<std::string> texts_of_every_page(const PageDocument& document) {
  return texts(drawings_of_every_page(document));
}

}  // namespace korvane::test_support
