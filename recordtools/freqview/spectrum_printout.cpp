#include "recordtools/freqview/spectrum_printout.h"

#include <QPoint>

#include <array>
#include <vector>

#include "platform/canvas.h"
#include "recordtools/freqview/spectrum_display.h"

namespace freqview {
namespace {

// The printer's default font stands in for the one the old printer object used.
const korvane::CanvasFont kPrintFont{.name = "", .size_points = 10};

std::vector<QPoint> to_qpoints(const std::vector<PixelPoint>& points) {
  std::vector<QPoint> result;
  result.reserve(points.size());
  for (const PixelPoint& p : points) result.emplace_back(p.x, p.y);
  return result;
}

}  // namespace

std::vector<korvane::Primitive> print_spectra(const FreqviewState& state, const PrintTexts& texts,
                                              korvane::CanvasTarget& page) {
  const DisplayState& display = state.display;
  if (!state.spectra || display.hz_max <= display.hz_min) return {};
  korvane::Canvas canvas(page, {.scale_mode = korvane::ScaleMode::kPixels,
                                .back_colour = korvane::kWhite,
                                .recording = true});
  canvas.set_font(kPrintFont);
  canvas.set_fore_colour(korvane::kBlack);
  const PageGeometry geometry =
      page_geometry(page.dpi_x(), page.dpi_y(), page.size_pixels().width());
  const int32_t p = geometry.top;
  const int32_t left = geometry.left;
  const double pph = geometry.width / static_cast<double>(display.hz_max - display.hz_min);

  const std::array<double, 5> digit_widths{canvas.text_width("000"), canvas.text_width("0000"),
                                           canvas.text_width("00000"), canvas.text_width("000000"),
                                           canvas.text_width("0000000")};
  const int32_t step =
      print_tick_step(geometry.width, display.hz_max - display.hz_min + 1, digit_widths);
  for (int32_t f : tick_frequencies(display.hz_min, display.hz_max, step)) {
    const int32_t x = tick_x(pph, f, display.hz_min, left);
    canvas.line(x, p, x, p + 5);
    const std::string label = std::to_string(f);
    canvas.set_current(x - canvas.text_width(label) / 2, 2 * p + 10);
    canvas.print(label);
  }

  const double h = canvas.text_height("1");
  const double page_width = page.size_pixels().width();
  canvas.set_current((page_width - canvas.text_width(texts.caption)) / 2, p - 3 * h);
  canvas.print(texts.caption);
  canvas.set_current((page_width - canvas.text_width(texts.frequency_title)) / 2, 2 * p + 3 * h);
  canvas.print(texts.frequency_title);
  canvas.set_current(left - canvas.text_width(" ") - canvas.text_width(texts.amplitude_text),
                     3 * p / 2);
  canvas.print(texts.amplitude_text);

  canvas.line(left, p, left + geometry.width, 2 * p, std::nullopt, korvane::LineBox::kBox);

  const SpectrumPicture picture =
      spectrum_picture(*state.spectra, display, geometry.frame(), PictureKind::kPrint);
  for (const Curve& curve : picture.curves) {
    canvas.set_fore_colour(curve.colour);
    const std::vector<QPoint> points = to_qpoints(curve.points);
    canvas.polyline_pixels(points);
  }
  return canvas.recorded();
}

}  // namespace freqview
