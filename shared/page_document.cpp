#include "shared/page_document.h"

#include <cmath>

#include "shared/numbers.h"

namespace korvane {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the number that starts at `text[0]`, 0 when none does.
std::size_t number_length(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      while (j < text.size() && is_digit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

PagePointF to_float(PagePoint p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

}  // namespace

// ------------------------------------------------------------------ PageSink

void PageSink::rectangle(PagePointF corner1, PagePointF corner2) {
  const PagePointF corners[] = {corner1,
                                {corner2.x, corner1.y},
                                corner2,
                                {corner1.x, corner2.y}};
  polygon(corners);
}

// ------------------------------------------------------------------ PageList

void PageList::replay(PageSink& sink) const {
  std::size_t point = 0, word = 0, real = 0;
  for (Op op : ops_) {
    switch (op) {
      case Op::kPen:
        sink.pen(words_[word], reals_[real]);
        ++word;
        ++real;
        break;
      case Op::kBrush:
        sink.brush(words_[word], static_cast<PageBrush>(words_[word + 1]));
        word += 2;
        break;
      case Op::kFont: {
        const PageFont font{.name = strings_[words_[word]],
                            .size_points = reals_[real],
                            .bold = words_[word + 1] != 0};
        sink.font(font, words_[word + 2]);
        word += 3;
        ++real;
        break;
      }
      case Op::kAngle:
        sink.text_angle(reals_[real]);
        ++real;
        break;
      case Op::kText:
        sink.text(points_[point], strings_[words_[word]]);
        ++point;
        ++word;
        break;
      case Op::kLine:
        sink.line(points_[point], points_[point + 1]);
        point += 2;
        break;
      case Op::kPenStyle:
        sink.pen_style(static_cast<PagePenStyle>(words_[word]));
        ++word;
        break;
      case Op::kRectangle:
        sink.rectangle(points_[point], points_[point + 1]);
        point += 2;
        break;
      case Op::kPolyline:
      case Op::kPolygon: {
        const std::size_t count = words_[word];
        ++word;
        const std::span<const PagePointF> points(points_.data() + point, count);
        if (op == Op::kPolyline) {
          sink.polyline(points);
        } else {
          sink.polygon(points);
        }
        point += count;
        break;
      }
    }
  }
}

std::size_t PageList::bytes() const {
  std::size_t total = ops_.capacity() * sizeof(Op) + points_.capacity() * sizeof(PagePointF) +
                      words_.capacity() * sizeof(std::uint32_t) +
                      reals_.capacity() * sizeof(double) +
                      strings_.capacity() * sizeof(std::string);
  for (const std::string& s : strings_) {
    if (s.capacity() > sizeof(std::string)) total += s.capacity();
  }
  return total;
}

// -------------------------------------------------------------- PageDocument

void PageDocument::set_paper_size(double width, double height) {
  if (std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0) {
    page_width_ = width;
    page_height_ = height;
  }
}

void PageDocument::set_font_size(double points) {
  if (std::isfinite(points) && points > 0) font_.size_points = points;
}

void PageDocument::set_pen_width(double twips) {
  if (std::isfinite(twips) && twips >= 0) pen_width_ = twips;
}

void PageDocument::set_header_size(double points) {
  if (std::isfinite(points) && points > 0) header_.size_points = points;
}

void PageDocument::start_doc() {
  pages_.clear();
  pages_.emplace_back();
  recorded_ = {};
  open_ = true;
  current_x_ = margins_.left;
  current_y_ = margins_.top;
  ++revision_;
}

void PageDocument::close_page() {
  if (!open_ || pages_.empty()) return;
  PageList& page = pages_.back();
  page.header_ = header_;
  page.header_.font_name = font_.name;
}

void PageDocument::end_doc() {
  if (!open_) return;
  close_page();
  open_ = false;
  ++revision_;
}

void PageDocument::new_page() {
  if (!open_) return;
  close_page();
  pages_.emplace_back();
  recorded_ = {};
  current_x_ = margins_.left;
  current_y_ = margins_.top;
  ++revision_;
}

void PageDocument::abandon_doc() {
  pages_.clear();
  open_ = false;
  ++revision_;
}

PageList* PageDocument::open_page() {
  return open_ && !pages_.empty() ? &pages_.back() : nullptr;
}

void PageDocument::sync_pen(PageList& page) {
  if (recorded_.pen_style != pen_style_) {
    page.ops_.push_back(PageList::Op::kPenStyle);
    page.words_.push_back(static_cast<std::uint32_t>(pen_style_));
    recorded_.pen_style = pen_style_;
  }
  if (recorded_.has_pen && recorded_.pen_colour == pen_colour_ && recorded_.pen_width == pen_width_)
    return;
  page.ops_.push_back(PageList::Op::kPen);
  page.words_.push_back(pen_colour_);
  page.reals_.push_back(pen_width_);
  recorded_.has_pen = true;
  recorded_.pen_colour = pen_colour_;
  recorded_.pen_width = pen_width_;
}

void PageDocument::sync_brush(PageList& page) {
  if (recorded_.has_brush && recorded_.brush_colour == brush_colour_ &&
      recorded_.brush_style == brush_style_)
    return;
  page.ops_.push_back(PageList::Op::kBrush);
  page.words_.push_back(brush_colour_);
  page.words_.push_back(static_cast<std::uint32_t>(brush_style_));
  recorded_.has_brush = true;
  recorded_.brush_colour = brush_colour_;
  recorded_.brush_style = brush_style_;
}

void PageDocument::sync_text(PageList& page) {
  if (!recorded_.has_text || recorded_.font != font_ || recorded_.text_colour != text_colour_) {
    page.ops_.push_back(PageList::Op::kFont);
    // A font name kept from the last font change is stored once.
    if (!recorded_.has_text || recorded_.font.name != font_.name) {
      recorded_.font_name_index = static_cast<std::uint32_t>(page.strings_.size());
      page.strings_.push_back(font_.name);
    }
    page.words_.push_back(recorded_.font_name_index);
    page.words_.push_back(font_.bold ? 1 : 0);
    page.words_.push_back(text_colour_);
    page.reals_.push_back(font_.size_points);
    recorded_.has_text = true;
    recorded_.font = font_;
    recorded_.text_colour = text_colour_;
  }
  if (!recorded_.has_angle || recorded_.angle != text_angle_) {
    page.ops_.push_back(PageList::Op::kAngle);
    page.reals_.push_back(text_angle_);
    recorded_.has_angle = true;
    recorded_.angle = text_angle_;
  }
}

void PageDocument::text(std::string_view text) {
  PageList* page = open_page();
  if (page == nullptr) return;
  sync_text(*page);
  page->ops_.push_back(PageList::Op::kText);
  page->points_.push_back(to_float({current_x_, current_y_}));
  page->words_.push_back(static_cast<std::uint32_t>(page->strings_.size()));
  page->strings_.emplace_back(text);
  ++page->primitives_;
}

void PageDocument::text_at(double x, double y, std::string_view text) {
  current_x_ = x;
  current_y_ = y;
  this->text(text);
}

void PageDocument::draw_line() {
  PageList* page = open_page();
  if (page == nullptr) return;
  sync_pen(*page);
  page->ops_.push_back(PageList::Op::kLine);
  page->points_.push_back(to_float({x1_, y1_}));
  page->points_.push_back(to_float({x2_, y2_}));
  ++page->primitives_;
}

void PageDocument::line(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  draw_line();
}

void PageDocument::add_points(PageList& page, PageList::Op op, std::span<const PagePoint> points) {
  page.ops_.push_back(op);
  page.words_.push_back(static_cast<std::uint32_t>(points.size()));
  for (const PagePoint& p : points) page.points_.push_back(to_float(p));
  ++page.primitives_;
}

void PageDocument::polyline(std::span<const PagePoint> points) {
  PageList* page = open_page();
  if (page == nullptr || points.empty() || points.size() > UINT32_MAX) return;
  sync_pen(*page);
  add_points(*page, PageList::Op::kPolyline, points);
}

void PageDocument::polygon(std::span<const PagePoint> points) {
  PageList* page = open_page();
  if (page == nullptr || points.empty() || points.size() > UINT32_MAX) return;
  sync_pen(*page);
  sync_brush(*page);
  add_points(*page, PageList::Op::kPolygon, points);
}

void PageDocument::rectangle(double x1, double y1, double x2, double y2) {
  PageList* page = open_page();
  if (page == nullptr) return;
  sync_pen(*page);
  sync_brush(*page);
  page->ops_.push_back(PageList::Op::kRectangle);
  page->points_.push_back(to_float({x1, y1}));
  page->points_.push_back(to_float({x2, y2}));
  ++page->primitives_;
}

Status PageDocument::polyline(std::string_view point_string) {
  if (Status parsed = parse_point_string(point_string, parse_buffer_); !parsed) return parsed;
  polyline(std::span<const PagePoint>(parse_buffer_));
  return {};
}

Status PageDocument::polygon(std::string_view point_string) {
  if (Status parsed = parse_point_string(point_string, parse_buffer_); !parsed) return parsed;
  polygon(std::span<const PagePoint>(parse_buffer_));
  return {};
}

// ------------------------------------------------------------- point strings

Status parse_point_string(std::string_view text, std::vector<PagePoint>& points) {
  points.clear();
  bool have_x = false;
  double x = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_blank(text[i])) {
      ++i;
      continue;
    }
    const std::size_t length = number_length(text.substr(i));
    if (length == 0) {
      points.clear();
      return fail(ErrorCode::kBadFormat, std::string(text.substr(i)));
    }
    const double value = leading_number(text.substr(i, length));
    if (have_x) {
      points.push_back({x, value});
    } else {
      x = value;
    }
    have_x = !have_x;
    i += length;
  }
  if (have_x) {
    points.clear();
    return fail(ErrorCode::kBadFormat, std::string(text));
  }
  return {};
}

Result<std::vector<PagePoint>> parse_point_string(std::string_view text) {
  std::vector<PagePoint> points;
  if (Status parsed = parse_point_string(text, points); !parsed) return Failure{parsed.error()};
  return points;
}

std::string point_string(std::span<const PagePoint> points) {
  PointStringBuilder builder;
  for (const PagePoint& p : points) builder.add(p.x, p.y);
  return builder.str();
}

PointStringBuilder& PointStringBuilder::add(double x, double y) {
  text_ += number_text(x);
  text_ += number_text(y);
  return *this;
}

}  // namespace korvane
