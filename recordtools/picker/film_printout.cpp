#include "recordtools/picker/film_printout.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/canvas.h"
#include "shared/numbers.h"

namespace picker {

namespace {

constexpr int kMargin = 300;  // right and bottom, page pixels
constexpr int kOrigin = 500;  // frame's top left corner, x and y
constexpr size_t kPointCount = 2001;

std::vector<QPoint> to_qpoints(const std::vector<PixelPoint>& points) {
  std::vector<QPoint> out;
  out.reserve(points.size());
  for (const auto& p : points) out.emplace_back(p.x, p.y);
  return out;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int print_tick_step(double ms_per_row, double r, int display_step, double text_height) {
  return korvane::nearest(ms_per_row * 50 * r * display_step) < 2 * text_height ? 100 : 50;
}

std::vector<korvane::Primitive> print_film(korvane::CanvasTarget& page, const PrintInput& in) {
  korvane::Canvas canvas(page, {.scale_mode = korvane::ScaleMode::kPixels, .recording = true});
  const QSize size = page.size_pixels();
  const ViewState& view = in.view;
  const int range = std::max(1, view.range);
  const int hp = size.height() - kMargin - kOrigin;
  const int wp = (size.width() - kMargin - kOrigin) / range;
  const int frame_width = wp * range;
  const double r = static_cast<double>(hp) / std::max(1, view.display_height);

  canvas.set_fore_colour(korvane::kBlack);
  canvas.set_font({.name = "Arial", .size_points = 12, .underline = true});
  canvas.set_current(kOrigin, 10);
  canvas.print("File Name :", korvane::PrintEnd::kKeepPosition);
  const double label_width = canvas.text_width("File Name :   ");
  canvas.set_font({.name = "Arial", .size_points = 12});
  canvas.set_current(label_width + kOrigin, 10);
  canvas.print(upper(in.film.path.filename().string()), korvane::PrintEnd::kKeepPosition);

  canvas.set_font({.name = "Arial", .size_points = 7});
  canvas.set_current(10, 100);
  canvas.print("Time [ms]", korvane::PrintEnd::kKeepPosition);

  canvas.set_draw_width(4);
  canvas.set_font({.name = "Arial", .size_points = 9});
  const double a_height = canvas.text_height("A");
  for (int c = 0; c < range; ++c) {
    canvas.line(c * wp + kOrigin, 490 - a_height, (c + 1) * wp + kOrigin, kOrigin, {},
                korvane::LineBox::kBox);
    if (range < 25) {
      canvas.set_current(c * wp + wp / 2 + 490, 495 - a_height);
      canvas.print(std::to_string(view.first_trace + c), korvane::PrintEnd::kKeepPosition);
    }
  }
  canvas.set_fill_style(korvane::FillStyle::kSolid);
  canvas.set_fill_colour(korvane::kWhite);
  canvas.line(kOrigin, kOrigin, kOrigin + frame_width, kOrigin + hp, {}, korvane::LineBox::kBox);

  canvas.set_draw_width(3);
  const double th = canvas.text_height("1");
  if (view.ms_per_row > 0) {
    const int tick = print_tick_step(view.ms_per_row, r, view.display_step(), th);
    const int ticks =
        static_cast<int>(korvane::nearest(view.ms_per_row * view.display_height / tick));
    const double label_x = 460 - canvas.text_width("1000");
    for (int n = 0; n <= ticks; ++n) {
      const double y = korvane::nearest(n / view.ms_per_row * tick * r) + kOrigin;
      canvas.line(470, y, kOrigin, y);
      canvas.set_current(label_x, y - std::floor(th / 2));
      canvas.print(std::to_string(n * tick), korvane::PrintEnd::kKeepPosition);
    }
  }

  canvas.set_draw_width(1);
  canvas.set_fill_colour(korvane::kBlack);
  const Placement placement{.column_width = wp,
                            .row_scale = r,
                            .x_origin = kOrigin,
                            .y_origin = kOrigin,
                            .gain_scale = r};
  for (int c = 1; c <= range; ++c) {
    const int trace = view.first_trace + c - 1;
    if (trace > in.film.trace_count()) break;
    std::vector<PixelPoint> points = trace_points(in.film, view, c, in.drawing, placement);
    if (!points.empty() && points.size() < kPointCount) points.resize(kPointCount, points.back());
    const int x0 = zero_line_x(placement, c);
    if (in.polarity == Polarity::kAll) {
      canvas.polygon_pixels(to_qpoints(points));
    } else {
      for (const auto& lobe : fill_lobes(points, x0, in.polarity))
        canvas.polygon_pixels(to_qpoints(lobe));
      canvas.polyline_pixels(to_qpoints(points));
    }
    const float pick = in.picks[static_cast<size_t>(trace - 1)];
    if (pick != 0.0f && view.ms_per_row > 0) {
      const double h = pick / view.ms_per_row;
      const double rh = korvane::nearest(h);
      if (view.vertical_offset + 1 < rh && rh < view.vertical_offset + view.display_height) {
        const double y = korvane::nearest(r * (h - view.vertical_offset)) + kOrigin;
        canvas.line((c - 1) * wp + kOrigin, y, c * wp + kOrigin, y);
      }
    }
  }
  return canvas.recorded();
}

}  // namespace picker
