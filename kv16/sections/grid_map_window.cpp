#include "kv16/sections/grid_map_window.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "kv16/sections/section_raster.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/section_chart.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::Canvas;
using korvane::Colour;

constexpr double kMarginLeft = 80;
constexpr double kMarginTop = 44;
constexpr double kMarginRight = 150;
constexpr double kMarginBottom = 60;

struct Vertex {
  double x = 0;  // pixels
  double y = 0;
  double v = 0;
};

std::size_t band_of(const std::vector<MapLevel>& levels, double v) {
  const auto above = std::upper_bound(levels.begin(), levels.end(), v,
                                      [](double value, const MapLevel& l) { return value < l.velocity; });
  const auto k = static_cast<std::size_t>(above - levels.begin());
  return k == 0 ? 0 : k - 1;
}

Colour blend(Colour a, Colour b, double t) {
  const auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return korvane::rgb(mix(korvane::colour_red(a), korvane::colour_red(b)),
                      mix(korvane::colour_green(a), korvane::colour_green(b)),
                      mix(korvane::colour_blue(a), korvane::colour_blue(b)));
}

// The part of a polygon where v >= limit (keep_above) or v <= limit.
std::vector<Vertex> clip(const std::vector<Vertex>& in, double limit, bool keep_above) {
  std::vector<Vertex> out;
  const auto inside = [&](const Vertex& p) { return keep_above ? p.v >= limit : p.v <= limit; };
  for (std::size_t k = 0; k < in.size(); ++k) {
    const Vertex& a = in[k];
    const Vertex& b = in[(k + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = (limit - a.v) / (b.v - a.v);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, limit});
    }
  }
  return out;
}

void fill_polygon(Canvas& canvas, const std::vector<Vertex>& polygon, Colour colour) {
  if (polygon.size() < 3) return;
  std::vector<QPointF> points;
  points.reserve(polygon.size());
  for (const Vertex& p : polygon) points.emplace_back(p.x, p.y);
  canvas.set_fore_colour(colour);
  canvas.set_fill_colour(colour);
  canvas.polygon(points);
}

std::string short_number(double value) { return korvane::plain_text(std::round(value * 100) / 100); }

}  // namespace

std::vector<MapLevel> default_map_levels() {
  // The coloured section's own levels and colours, so a map reads like the
  // section it was gridded from.
  std::vector<MapLevel> levels;
  for (const korvane::SectionChartLevel& level : korvane::levels_with_colours(Default_Section_Levels()))
    levels.push_back({level.value, level.colour});
  return levels;
}

Colour map_colour(const std::vector<MapLevel>& levels, double v, MapKind kind) {
  if (levels.empty()) return korvane::kWhite;
  const std::size_t k = band_of(levels, v);
  if (kind == MapKind::kContour || k + 1 >= levels.size() || v < levels.front().velocity) {
    return levels[k].colour;
  }
  const double t = (v - levels[k].velocity) / (levels[k + 1].velocity - levels[k].velocity);
  return blend(levels[k].colour, levels[k + 1].colour, t);
}

GridMapWindow::GridMapWindow(NodeGrid grid, MapKind kind, QString title, QWidget* parent)
    : QWidget(parent, Qt::Window),
      grid_(std::move(grid)),
      kind_(kind),
      levels_(default_map_levels()) {
  setWindowTitle(title);
  korvane::CanvasOptions options;
  options.scale_mode = korvane::ScaleMode::kPixels;
  options.recording = false;
  picture_ = new korvane::CanvasWidget(this, QSize(900, 520), options);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture_);
  picture_->set_redraw([this] { draw(); });
  resize(900, 520);
  korvane::keep_on_screen(this);
}

void GridMapWindow::draw() {
  Canvas& canvas = picture_->canvas();
  canvas.set_scale_mode(korvane::ScaleMode::kPixels);
  canvas.set_back_colour(korvane::kWhite);
  canvas.cls();
  const QSize size = picture_->target().size_pixels();
  const double width = std::max(10.0, size.width() - kMarginLeft - kMarginRight);
  const double height = std::max(10.0, size.height() - kMarginTop - kMarginBottom);
  canvas.set_fill_style(korvane::FillStyle::kSolid);
  canvas.set_draw_width(1);
  if (grid_.nx >= 2 && grid_.ny >= 2) {
    if (kind_ == MapKind::kContour) {
      draw_contours(kMarginLeft, kMarginTop, width, height);
    } else {
      draw_image(kMarginLeft, kMarginTop, width, height);
    }
  }
  canvas.set_fill_style(korvane::FillStyle::kTransparent);
  canvas.line(kMarginLeft, kMarginTop, kMarginLeft + width, kMarginTop + height, korvane::kBlack,
              korvane::LineBox::kBox);
  draw_scale(kMarginLeft + width + 30, kMarginTop, height);

  // Titles, the axes' ends and the product's name.
  canvas.set_fore_colour(korvane::kBlack);
  canvas.set_font_name("Arial");
  canvas.set_font_size(11);
  canvas.set_font_bold(true);
  const std::string title = windowTitle().toStdString();
  canvas.set_current(kMarginLeft, 12);
  canvas.print(title);
  canvas.set_font_bold(false);
  canvas.set_font_size(9);
  canvas.set_current(kMarginLeft + width / 2 - canvas.text_width("Distance") / 2,
                     kMarginTop + height + 22);
  canvas.print("Distance");
  const std::string x0 = short_number(grid_.x_min), x1 = short_number(grid_.x_max());
  canvas.set_current(kMarginLeft, kMarginTop + height + 4);
  canvas.print(x0);
  canvas.set_current(kMarginLeft + width - canvas.text_width(x1), kMarginTop + height + 4);
  canvas.print(x1);
  const std::string y0 = short_number(grid_.y_min), y1 = short_number(grid_.y_max());
  canvas.set_current(kMarginLeft - 6 - canvas.text_width(y1), kMarginTop);
  canvas.print(y1);
  canvas.set_current(kMarginLeft - 6 - canvas.text_width(y0),
                     kMarginTop + height - canvas.text_height(y0));
  canvas.print(y0);
  canvas.set_text_angle(90);
  canvas.set_current(12, kMarginTop + height / 2 + canvas.text_width("Elevation") / 2);
  canvas.print("Elevation");
  canvas.set_text_angle(0);
  canvas.set_font_size(10);
  canvas.set_font_bold(true);
  canvas.set_current(10, size.height() - 22);
  canvas.print("Korvane");
  canvas.set_font_bold(false);
}

void GridMapWindow::draw_contours(double left, double top, double width, double height) {
  Canvas& canvas = picture_->canvas();
  const double sx = width / (grid_.nx - 1);
  const double sy = height / (grid_.ny - 1);
  const auto vertex = [&](int i, int j) {
    return Vertex{left + i * sx, top + height - j * sy, grid_.at(i, j)};
  };
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::array<Vertex, 3>> triangles;
  for (int j = 0; j + 1 < grid_.ny; ++j) {
    for (int i = 0; i + 1 < grid_.nx; ++i) {
      const std::array<Vertex, 4> c = {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1),
                                       vertex(i, j + 1)};
      std::size_t blank = 0, blanks = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        if (std::isnan(c[k].v)) {
          blank = k;
          ++blanks;
        }
      }
      if (blanks > 1) continue;
      if (blanks == 0) {
        const std::size_t band = band_of(levels_, c[0].v);
        if (band_of(levels_, c[1].v) == band && band_of(levels_, c[2].v) == band &&
            band_of(levels_, c[3].v) == band) {
          canvas.line(c[3].x, c[3].y, c[1].x, c[1].y, levels_[band].colour,
                      korvane::LineBox::kFilledBox);
          continue;
        }
        triangles.push_back({c[0], c[1], c[2]});
        triangles.push_back({c[0], c[2], c[3]});
      } else {
        triangles.push_back({c[(blank + 1) % 4], c[(blank + 2) % 4], c[(blank + 3) % 4]});
      }
    }
  }
  for (const auto& t : triangles) {
    const double lo = std::min({t[0].v, t[1].v, t[2].v});
    const double hi = std::max({t[0].v, t[1].v, t[2].v});
    const std::size_t first = band_of(levels_, lo), last = band_of(levels_, hi);
    const std::vector<Vertex> shape(t.begin(), t.end());
    for (std::size_t band = first; band <= last; ++band) {
      const double from = band == 0 ? -inf : levels_[band].velocity;
      const double to = band + 1 < levels_.size() ? levels_[band + 1].velocity : inf;
      std::vector<Vertex> piece = first == last ? shape : clip(clip(shape, from, true), to, false);
      fill_polygon(canvas, piece, levels_[band].colour);
    }
  }
  // The level lines.
  canvas.set_fore_colour(korvane::kBlack);
  for (const auto& t : triangles) {
    for (const MapLevel& level : levels_) {
      const double l = level.velocity;
      std::vector<QPointF> ends;
      for (std::size_t k = 0; k < 3; ++k) {
        const Vertex& a = t[k];
        const Vertex& b = t[(k + 1) % 3];
        if ((a.v >= l) != (b.v >= l)) {
          const double f = (l - a.v) / (b.v - a.v);
          ends.emplace_back(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
        }
      }
      if (ends.size() == 2) canvas.line(ends[0].x(), ends[0].y(), ends[1].x(), ends[1].y());
    }
  }
}

void GridMapWindow::draw_image(double left, double top, double width, double height) {
  Canvas& canvas = picture_->canvas();
  const double sx = width / grid_.nx;
  const double sy = height / grid_.ny;
  for (int j = 0; j < grid_.ny; ++j) {
    for (int i = 0; i < grid_.nx; ++i) {
      const double v = grid_.at(i, j);
      if (std::isnan(v)) continue;
      const double x = left + i * sx;
      const double y = top + height - (j + 1) * sy;
      canvas.line(x, y, x + sx, y + sy, map_colour(levels_, v, MapKind::kImage),
                  korvane::LineBox::kFilledBox);
    }
  }
}

void GridMapWindow::draw_scale(double left, double top, double height) {
  Canvas& canvas = picture_->canvas();
  canvas.set_font_name("Arial");
  canvas.set_font_size(8);
  canvas.set_font_bold(false);
  const double box = height / static_cast<double>(levels_.size());
  for (std::size_t k = 0; k < levels_.size(); ++k) {
    const double y = top + height - (k + 1) * box;
    if (kind_ == MapKind::kContour) {
      canvas.line(left, y, left + 22, y + box, levels_[k].colour, korvane::LineBox::kFilledBox);
    } else {
      // The blend shown in steps within each band.
      const double next = k + 1 < levels_.size() ? levels_[k + 1].velocity : levels_[k].velocity;
      for (int s = 0; s < 8; ++s) {
        const double v = levels_[k].velocity + (next - levels_[k].velocity) * s / 8.0;
        canvas.line(left, y + box - (s + 1) * box / 8, left + 22, y + box - s * box / 8,
                    map_colour(levels_, v, MapKind::kImage), korvane::LineBox::kFilledBox);
      }
    }
    canvas.set_fore_colour(korvane::kBlack);
    const std::string text = short_number(levels_[k].velocity);
    canvas.set_current(left + 28, y + box - canvas.text_height(text) / 2);
    canvas.print(text);
  }
  canvas.set_fill_style(korvane::FillStyle::kTransparent);
  canvas.line(left, top, left + 22, top + height, korvane::kBlack, korvane::LineBox::kBox);
  canvas.set_current(left - 10, top - 20);
  canvas.print("Velocities m/s");
}

}  // namespace kv16
