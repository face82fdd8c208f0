#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>

namespace korvane {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

bool in_range(QPointF device) {
  // Written so that NaN fails too.
  return std::fabs(device.x()) <= Canvas::kMaxDeviceCoordinate &&
         std::fabs(device.y()) <= Canvas::kMaxDeviceCoordinate;
}

bool in_range(QPoint device) {
  return std::abs(static_cast<long long>(device.x())) <= Canvas::kMaxDeviceCoordinate &&
         std::abs(static_cast<long long>(device.y())) <= Canvas::kMaxDeviceCoordinate;
}

bool finite_nonzero(double value) {
  return std::isfinite(value) && value != 0;
}

// Lines of a text separated by CR LF, LF or CR; always at least one.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

QString to_qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::BrushStyle brush_style(FillStyle style) {
  switch (style) {
    case FillStyle::kSolid:
      return Qt::SolidPattern;
    case FillStyle::kTransparent:
      return Qt::NoBrush;
    case FillStyle::kHorizontalLine:
      return Qt::HorPattern;
    case FillStyle::kVerticalLine:
      return Qt::VerPattern;
    case FillStyle::kUpwardDiagonal:
      return Qt::BDiagPattern;
    case FillStyle::kDownwardDiagonal:
      return Qt::FDiagPattern;
    case FillStyle::kCross:
      return Qt::CrossPattern;
    case FillStyle::kDiagonalCross:
      return Qt::DiagCrossPattern;
  }
  return Qt::NoBrush;
}

Qt::PenStyle pen_style(DrawStyle style) {
  switch (style) {
    case DrawStyle::kSolid:
    case DrawStyle::kInsideSolid:
      return Qt::SolidLine;
    case DrawStyle::kDash:
      return Qt::DashLine;
    case DrawStyle::kDot:
      return Qt::DotLine;
    case DrawStyle::kDashDot:
      return Qt::DashDotLine;
    case DrawStyle::kDashDotDot:
      return Qt::DashDotDotLine;
    case DrawStyle::kInvisible:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

}  // namespace

Canvas::Canvas(CanvasTarget& target, const CanvasOptions& options)
    : target_(target),
      mode_(options.scale_mode == ScaleMode::kUser ? ScaleMode::kPixels : options.scale_mode),
      back_(options.back_colour),
      recording_(options.recording) {
  update_transform();
  // A user scale asked for at the start is the pixel grid until scale() sets one.
  mode_ = options.scale_mode;
}

// -------------------------------------------------------------------- scale

double Canvas::units_per_pixel_x(ScaleMode mode) const {
  const double dpi = target_.dpi_x();
  switch (mode) {
    case ScaleMode::kUser:
      return 1 / sx_;
    case ScaleMode::kTwips:
      return 1440 / dpi;
    case ScaleMode::kPoints:
      return 72 / dpi;
    case ScaleMode::kPixels:
      return 1;
    case ScaleMode::kInches:
      return 1 / dpi;
    case ScaleMode::kMillimetres:
      return 25.4 / dpi;
    case ScaleMode::kCentimetres:
      return 2.54 / dpi;
  }
  return 1;
}

double Canvas::units_per_pixel_y(ScaleMode mode) const {
  if (mode == ScaleMode::kUser) return 1 / sy_;
  const double ratio = target_.dpi_x() / target_.dpi_y();
  return mode == ScaleMode::kPixels ? 1 : units_per_pixel_x(mode) * ratio;
}

void Canvas::update_transform() {
  const QSize size = target_.size_pixels();
  const double w = std::max(1, size.width());
  const double h = std::max(1, size.height());
  if (mode_ != ScaleMode::kUser) {
    left_ = 0;
    top_ = 0;
    width_ = w * units_per_pixel_x(mode_);
    height_ = h * units_per_pixel_y(mode_);
  }
  sx_ = w / width_;
  sy_ = h / height_;
  ox_ = -left_ * sx_;
  oy_ = -top_ * sy_;
}

void Canvas::scale(double left, double top, double width, double height) {
  if (!std::isfinite(left) || !std::isfinite(top) || !finite_nonzero(width) ||
      !finite_nonzero(height)) {
    return;
  }
  mode_ = ScaleMode::kUser;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  update_transform();
}

void Canvas::scale_corners(double x1, double y1, double x2, double y2) {
  scale(x1, y1, x2 - x1, y2 - y1);
}

void Canvas::set_scale_mode(ScaleMode mode) {
  mode_ = mode;
  update_transform();
}

void Canvas::device_resized() {
  update_transform();
  purge_layer(CanvasLayer::kTransient);
}

QPointF Canvas::to_user(QPointF device) const {
  return {(device.x() - ox_) / sx_, (device.y() - oy_) / sy_};
}

double Canvas::scale_x(double length, ScaleMode from, ScaleMode to) const {
  return length / units_per_pixel_x(from) * units_per_pixel_x(to);
}

double Canvas::scale_y(double length, ScaleMode from, ScaleMode to) const {
  return length / units_per_pixel_y(from) * units_per_pixel_y(to);
}

// -------------------------------------------------------------------- state

void Canvas::set_back_colour(Colour colour) {
  back_ = colour;
  target_.clear(ClearScope::kAll, back_);
  clear_recording();
  Primitive p = make_primitive(PrimitiveKind::kClear, back_);
  p.layer = CanvasLayer::kPersistent;
  record(std::move(p));
}

void Canvas::set_draw_width(double pixels) {
  if (pixels >= 0 && pixels <= kMaxDeviceCoordinate) draw_width_ = pixels;
}

void Canvas::set_draw_width_in(double width, ScaleMode unit) {
  set_draw_width(std::fabs(width / units_per_pixel_x(unit)));
}

void Canvas::set_current(double x, double y) {
  current_x_ = x;
  current_y_ = y;
}

void Canvas::set_font(const CanvasFont& font) {
  font_ = font;
  qfont_valid_ = false;
}

void Canvas::set_font_size(double points) {
  if (!(points > 0)) return;
  font_.size_points = points;
  qfont_valid_ = false;
}

void Canvas::set_font_name(std::string_view name) {
  font_.name = std::string(name);
  qfont_valid_ = false;
}

void Canvas::set_font_bold(bool bold) {
  font_.bold = bold;
  qfont_valid_ = false;
}

const QFont& Canvas::qfont() {
  if (!qfont_valid_) {
    qfont_ = font_.name.empty() ? QFont() : QFont(to_qstring(font_.name));
    qfont_.setPointSizeF(font_.size_points > 0 ? font_.size_points : 8.25);
    qfont_.setBold(font_.bold);
    qfont_.setItalic(font_.italic);
    qfont_.setUnderline(font_.underline);
    qfont_valid_ = true;
  }
  return qfont_;
}

// ------------------------------------------------------------- pen and brush

CanvasLayer Canvas::drawing_layer() const {
  if (draw_mode_ == DrawMode::kXorPen || draw_mode_ == DrawMode::kInvert) {
    return CanvasLayer::kOverlay;
  }
  return auto_redraw_ ? CanvasLayer::kPersistent : CanvasLayer::kTransient;
}

Colour Canvas::effective(Colour colour) const {
  switch (draw_mode_) {
    case DrawMode::kBlackness:
      return kBlack;
    case DrawMode::kInvert:
      // Exclusive-or with white inverts the picture under the overlay.
      return kWhite;
    default:
      return colour;
  }
}

QPen Canvas::make_pen(const PenSpec& spec) const {
  QPen pen(to_qcolor(effective(spec.colour)));
  const bool wide = draw_width_ > 1;
  pen.setWidthF(wide ? draw_width_ : 1.0);
  Qt::PenStyle style = pen_style(draw_style_);
  if (spec.solid || (wide && style != Qt::NoPen)) style = Qt::SolidLine;
  if (spec.text) style = Qt::SolidLine;
  pen.setStyle(style);
  if (wide) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

QBrush Canvas::make_brush(const PenSpec& spec) const {
  if (spec.filled_with_pen) return QBrush(to_qcolor(effective(spec.colour)));
  if (!spec.shape) return Qt::NoBrush;
  return QBrush(to_qcolor(effective(fill_colour_)), brush_style(fill_style_));
}

void Canvas::prepare(QPainter& painter, const PenSpec& spec, CanvasLayer layer) const {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (target_.has_raster_ops()) {
    if (layer == CanvasLayer::kOverlay) {
      mode = QPainter::RasterOp_SourceXorDestination;
    } else if (draw_mode_ == DrawMode::kMaskPen) {
      mode = QPainter::RasterOp_SourceAndDestination;
    }
  }
  painter.setCompositionMode(mode);
  painter.setPen(make_pen(spec));
  painter.setBrush(make_brush(spec));
  painter.setBackgroundMode(Qt::TransparentMode);
}

template <typename DrawFn>
CanvasLayer Canvas::paint(const PenSpec& spec, DrawFn&& draw) {
  const CanvasLayer layer = drawing_layer();
  for (QPainter* painter : target_.painters(layer)) {
    prepare(*painter, spec, layer);
    draw(*painter);
  }
  target_.changed();
  return layer;
}

// ---------------------------------------------------------------- recording

Primitive Canvas::make_primitive(PrimitiveKind kind, Colour colour) const {
  Primitive p;
  p.kind = kind;
  p.layer = drawing_layer();
  p.colour = colour;
  p.fill_colour = fill_colour_;
  p.fill_style = fill_style_;
  p.draw_width = draw_width_;
  p.draw_style = draw_style_;
  p.draw_mode = draw_mode_;
  return p;
}

void Canvas::record(Primitive&& primitive) {
  if (!recording_ || truncated_) return;
  if (primitive.layer == CanvasLayer::kOverlay) {
    // Drawing the same thing twice in exclusive-or erases it: the record
    // keeps only what the overlay shows.
    auto same = std::find(recorded_.rbegin(), recorded_.rend(), primitive);
    if (same != recorded_.rend()) {
      recorded_points_ -= same->points.size();
      recorded_.erase(std::next(same).base());
      return;
    }
  }
  if (recorded_points_ + primitive.points.size() > kRecordPointLimit) {
    truncated_ = true;
    return;
  }
  recorded_points_ += primitive.points.size();
  recorded_.push_back(std::move(primitive));
}

void Canvas::purge_layer(CanvasLayer layer) {
  std::erase_if(recorded_, [layer](const Primitive& p) { return p.layer == layer; });
  recorded_points_ = 0;
  for (const Primitive& p : recorded_) recorded_points_ += p.points.size();
}

void Canvas::clear_recording() {
  recorded_.clear();
  recorded_points_ = 0;
  truncated_ = false;
}

void Canvas::record_points(PrimitiveKind kind, std::span<const QPointF> points) {
  if (!recording_ || truncated_) return;
  Primitive p = make_primitive(kind, fore_);
  p.points.assign(points.begin(), points.end());
  record(std::move(p));
}

void Canvas::record_pixel_points(PrimitiveKind kind, std::span<const QPoint> points) {
  if (!recording_ || truncated_) return;
  Primitive p = make_primitive(kind, fore_);
  p.device_points = true;
  p.points.reserve(points.size());
  for (const QPoint& point : points) p.points.emplace_back(point);
  record(std::move(p));
}

// ------------------------------------------------------------------ drawing

void Canvas::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                  LineBox box) {
  const QPointF p1 = to_device(x1, y1);
  const QPointF p2 = to_device(x2, y2);
  if (!in_range(p1) || !in_range(p2)) return;
  const Colour c = colour.value_or(fore_);
  PrimitiveKind kind = PrimitiveKind::kLine;
  if (box == LineBox::kNone) {
    paint({.colour = c}, [&](QPainter& painter) { painter.drawLine(p1, p2); });
  } else {
    kind = box == LineBox::kBox ? PrimitiveKind::kBox : PrimitiveKind::kFilledBox;
    QRectF rect = QRectF(p1, p2).normalized();
    if (draw_style_ == DrawStyle::kInsideSolid && draw_width_ > 1) {
      const double half = draw_width_ / 2;
      rect.adjust(half, half, -half, -half);
    }
    const PenSpec spec{
        .colour = c, .shape = box == LineBox::kBox, .filled_with_pen = box == LineBox::kFilledBox};
    paint(spec, [&](QPainter& painter) { painter.drawRect(rect); });
  }
  current_x_ = x2;
  current_y_ = y2;
  if (recording_) {
    Primitive p = make_primitive(kind, c);
    p.points = {QPointF(x1, y1), QPointF(x2, y2)};
    record(std::move(p));
  }
}

void Canvas::line_to(double x2, double y2, std::optional<Colour> colour, LineBox box) {
  line(current_x_, current_y_, x2, y2, colour, box);
}

void Canvas::pset(double x, double y, std::optional<Colour> colour) {
  const QPointF p = to_device(x, y);
  if (!in_range(p)) return;
  const Colour c = colour.value_or(fore_);
  paint({.colour = c, .solid = true}, [&](QPainter& painter) { painter.drawPoint(p); });
  current_x_ = x;
  current_y_ = y;
  if (recording_) {
    Primitive primitive = make_primitive(PrimitiveKind::kPoint, c);
    primitive.points = {QPointF(x, y)};
    record(std::move(primitive));
  }
}

void Canvas::circle(double x, double y, double radius, const CircleOptions& options) {
  const QPointF centre = to_device(x, y);
  const double r = std::fabs(radius * sx_);
  if (!in_range(centre) || !(r <= kMaxDeviceCoordinate)) return;
  const double aspect = options.aspect > 0 && std::isfinite(options.aspect)
                            ? options.aspect
                            : (options.aspect < 0 ? -options.aspect : 1.0);
  double rx = aspect <= 1 ? r : r / aspect;
  double ry = aspect <= 1 ? r * aspect : r;
  if (draw_style_ == DrawStyle::kInsideSolid && draw_width_ > 1) {
    rx = std::max(0.0, rx - draw_width_ / 2);
    ry = std::max(0.0, ry - draw_width_ / 2);
  }
  const Colour c = options.colour.value_or(fore_);
  const bool arc = options.start_angle.has_value() || options.end_angle.has_value();
  if (!arc) {
    paint({.colour = c, .shape = true},
          [&](QPainter& painter) { painter.drawEllipse(centre, rx, ry); });
  } else {
    const double start = options.start_angle.value_or(0);
    const double end = options.end_angle.value_or(kTwoPi);
    const bool start_radius = std::signbit(start);
    const bool end_radius = std::signbit(end);
    const double from = std::fabs(start);
    double span = std::fabs(end) - from;
    // Equal ends make a whole turn, as the old platform's arcs did.
    if (span <= 0) span += kTwoPi;
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    QPainterPath path;
    if (start_radius) {
      path.moveTo(centre);
      path.arcTo(box, from * kDegreesPerRadian, span * kDegreesPerRadian);
    } else {
      path.arcMoveTo(box, from * kDegreesPerRadian);
      path.arcTo(box, from * kDegreesPerRadian, span * kDegreesPerRadian);
    }
    if (end_radius) path.lineTo(centre);
    const bool closed = start_radius && end_radius;
    if (closed) path.closeSubpath();
    paint({.colour = c, .shape = closed}, [&](QPainter& painter) { painter.drawPath(path); });
  }
  current_x_ = x;
  current_y_ = y;
  if (recording_) {
    Primitive p = make_primitive(PrimitiveKind::kCircle, c);
    p.points = {QPointF(x, y)};
    p.radius = radius;
    p.start_angle = options.start_angle;
    p.end_angle = options.end_angle;
    p.aspect = options.aspect;
    record(std::move(p));
  }
}

double Canvas::text_width(std::string_view text) {
  const QFontMetricsF metrics(qfont(), target_.metrics_device());
  double widest = 0;
  for (std::string_view line : split_lines(text)) {
    widest = std::max(widest, metrics.horizontalAdvance(to_qstring(line)));
  }
  return widest / sx_;
}

double Canvas::text_height(std::string_view text) {
  const QFontMetricsF metrics(qfont(), target_.metrics_device());
  return static_cast<double>(split_lines(text).size()) * metrics.lineSpacing() / sy_;
}

void Canvas::print(std::string_view text, PrintEnd end) {
  const double start_x = current_x_;
  const double start_y = current_y_;
  const QPointF origin = to_device(start_x, start_y);
  if (!in_range(origin)) return;
  const std::vector<std::string_view> lines = split_lines(text);
  QFont font = qfont();
  const QFontMetricsF metrics(font, target_.metrics_device());
  const double line_pixels = metrics.lineSpacing();
  const double ascent = metrics.ascent();
  const double left_pixels = to_device(left_, start_y).x();
  if (drawing_layer() == CanvasLayer::kOverlay) {
    // Smoothed glyph edges would not cancel when drawn twice.
    font.setStyleStrategy(QFont::NoAntialias);
  }
  paint({.colour = fore_, .text = true}, [&](QPainter& painter) {
    painter.save();
    painter.setFont(font);
    painter.translate(origin);
    if (text_angle_ != 0) painter.rotate(-text_angle_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Lines after the first start at the left edge, as after a new line.
      const double x = i == 0 ? 0.0 : left_pixels - origin.x();
      painter.drawText(QPointF(x, static_cast<double>(i) * line_pixels + ascent),
                       to_qstring(lines[i]));
    }
    painter.restore();
  });

  const double line_user = line_pixels / sy_;
  const double count = static_cast<double>(lines.size());
  if (end == PrintEnd::kNewLine) {
    current_x_ = left_;
    current_y_ = start_y + count * line_user;
  } else {
    const double last_start = lines.size() == 1 ? start_x : left_;
    current_x_ = last_start + metrics.horizontalAdvance(to_qstring(lines.back())) / sx_;
    current_y_ = start_y + (count - 1) * line_user;
  }
  if (recording_) {
    Primitive p = make_primitive(PrimitiveKind::kText, fore_);
    p.points = {QPointF(start_x, start_y)};
    p.text = std::string(text);
    p.font = font_;
    record(std::move(p));
  }
}

void Canvas::cls() {
  if (auto_redraw_) {
    ++clears_;
    target_.clear(ClearScope::kAll, back_);
    clear_recording();
    Primitive p = make_primitive(PrimitiveKind::kClear, back_);
    p.layer = CanvasLayer::kPersistent;
    record(std::move(p));
  } else {
    target_.clear(ClearScope::kTransient, back_);
    purge_layer(CanvasLayer::kTransient);
  }
  current_x_ = 0;
  current_y_ = 0;
}

void Canvas::clear_overlay() {
  target_.clear(ClearScope::kOverlay, back_);
  purge_layer(CanvasLayer::kOverlay);
}

bool Canvas::transform_points(std::span<const QPointF> points) {
  if (points.size() > static_cast<std::size_t>(INT_MAX)) return false;
  if (device_buffer_.size() < points.size()) device_buffer_.resize(points.size());
  QPointF* out = device_buffer_.data();
  const double sx = sx_, sy = sy_, ox = ox_, oy = oy_;
  bool ok = true;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = points[i].x() * sx + ox;
    const double y = points[i].y() * sy + oy;
    ok &= std::fabs(x) <= kMaxDeviceCoordinate && std::fabs(y) <= kMaxDeviceCoordinate;
    out[i] = QPointF(x, y);
  }
  return ok;
}

void Canvas::polyline(std::span<const QPointF> points) {
  if (points.empty() || !transform_points(points)) return;
  const int count = static_cast<int>(points.size());
  paint({.colour = fore_},
        [&](QPainter& painter) { painter.drawPolyline(device_buffer_.data(), count); });
  record_points(PrimitiveKind::kPolyline, points);
}

void Canvas::polygon(std::span<const QPointF> points) {
  if (points.empty() || !transform_points(points)) return;
  const int count = static_cast<int>(points.size());
  paint({.colour = fore_, .shape = true}, [&](QPainter& painter) {
    painter.drawPolygon(device_buffer_.data(), count, Qt::OddEvenFill);
  });
  record_points(PrimitiveKind::kPolygon, points);
}

void Canvas::polyline_pixels(std::span<const QPoint> points) {
  if (points.empty() || points.size() > static_cast<std::size_t>(INT_MAX)) return;
  if (!std::all_of(points.begin(), points.end(), [](QPoint p) { return in_range(p); })) return;
  const int count = static_cast<int>(points.size());
  paint({.colour = fore_}, [&](QPainter& painter) { painter.drawPolyline(points.data(), count); });
  record_pixel_points(PrimitiveKind::kPolyline, points);
}

void Canvas::polygon_pixels(std::span<const QPoint> points) {
  if (points.empty() || points.size() > static_cast<std::size_t>(INT_MAX)) return;
  if (!std::all_of(points.begin(), points.end(), [](QPoint p) { return in_range(p); })) return;
  const int count = static_cast<int>(points.size());
  paint({.colour = fore_, .shape = true},
        [&](QPainter& painter) { painter.drawPolygon(points.data(), count, Qt::OddEvenFill); });
  record_pixel_points(PrimitiveKind::kPolygon, points);
}

std::optional<Colour> Canvas::point(double x, double y) {
  const QPointF p = to_device(x, y);
  if (!in_range(p)) return std::nullopt;
  return target_.pixel(
      QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))));
}

}  // namespace korvane
