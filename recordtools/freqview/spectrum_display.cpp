#include "recordtools/freqview/spectrum_display.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>

#include "shared/numbers.h"
#include "shared/text_util.h"

namespace freqview {
namespace {

constexpr std::array<CurveColour, 16> kCurvePalette = {
    0x000000, 0xFF0000, 0x0000FF, 0x800080, 0x808080, 0xC0C0C0, 0x800000, 0x00FF00,
    0xFF00FF, 0x00FFFF, 0x808000, 0xFFFF00, 0xC0C0C0, 0x808080, 0x008080, 0x000080,
};
constexpr CurveColour kPrintColour = 0x000000;
// The mean and one-trace curves stand this many pixels above their values on
// the screen, so that the fill under them keeps a white line below.
constexpr int32_t kScreenLift = 2;
// Rightmost legend column that still starts a cell.
constexpr int32_t kLegendRightEdge = 475;

int32_t to_pixel(double value) {
  return korvane::to_int32_or(value, value < 0 ? INT32_MIN : INT32_MAX);
}

std::string time_range_text(const Spectra& spectra) {
  const int64_t from = int64_t{spectra.first_sample} * spectra.dt / 1000;
  const int64_t to = int64_t{spectra.last_sample} * spectra.dt / 1000;
  return " , Time: " + std::to_string(from) + " to " + std::to_string(to) + " [ms]";
}

std::string file_name_of(const Spectra& spectra) {
  return std::filesystem::path(spectra.su_path).filename().string();
}

}  // namespace

CurveColour curve_colour(int32_t row) {
  return kCurvePalette[static_cast<size_t>(((row % 16) + 16) % 16)];
}

BinRange bin_range(const Spectra& spectra, int32_t fmin, int32_t fmax) {
  const double t = spectra.window_duration;
  const int32_t first = to_pixel(korvane::nearest(t * fmin)) + 1;
  const int32_t last = to_pixel(korvane::nearest(t * fmax)) + 1;
  return {.first = std::max(first, 1), .last = std::min(last, spectra.bins() + 1)};
}

SpectrumPicture spectrum_picture(const Spectra& spectra, const DisplayState& display,
                                 const PlotArea& area, PictureKind kind) {
  SpectrumPicture picture;
  const int32_t fmin = display.hz_min;
  const int32_t fmax = display.hz_max;
  if (fmax <= fmin || area.width <= 0 || area.height <= 0) return picture;
  const bool screen = kind == PictureKind::kScreen;
  const double pph = area.width / static_cast<double>(fmax - fmin);
  picture.pixels_per_hz = pph;
  const BinRange bins = bin_range(spectra, fmin, fmax);
  const double t = spectra.window_duration;
  const int32_t base = area.top + area.height;

  // The screen rounds the offset from the left edge, the printout the page column.
  auto column = [&](int32_t j) {
    const double offset = pph * ((j - 1) / t - fmin);
    return screen ? to_pixel(korvane::nearest(offset)) + area.left
                  : to_pixel(korvane::nearest(offset + area.left));
  };
  using Values = std::function<double(int32_t)>;
  auto largest = [&](const Values& value) {
    double top = 0;
    for (int32_t j = bins.first; j <= bins.last; ++j) top = std::max(top, value(j));
    return top;
  };
  auto scale_for = [&](double top) { return top > 0 ? area.height / top : 0.0; };
  auto trace_values = [&](int32_t row) -> Values {
    return [&spectra, row](int32_t j) { return static_cast<double>(spectra.amplitude(row, j)); };
  };
  // One open curve, or on the screen a lifted one closed to the top right
  // corner and filled below.
  auto add_curve = [&](CurveColour colour, const Values& value, double scale, bool solid) {
    Curve curve;
    curve.colour = screen ? colour : kPrintColour;
    const int32_t lift = screen && solid ? kScreenLift : 0;
    curve.points.push_back({area.left, base});
    bool seed = false;
    for (int32_t j = bins.first; j <= bins.last; ++j) {
      const double y = base - scale * value(j);
      curve.points.push_back({column(j), to_pixel(korvane::nearest(y)) - lift});
      if (j > bins.first && y - area.top > 1) seed = true;
    }
    if (screen && solid) {
      curve.points.push_back({area.left + area.width, area.top});
      if (seed) {
        curve.fill = curve.points;
        curve.fill.push_back({area.left + area.width, base});
      }
    }
    picture.curves.push_back(std::move(curve));
  };

  std::vector<int32_t> shown;
  for (int32_t row = 1; row <= spectra.trace_count; ++row) {
    const auto index = static_cast<size_t>(row - 1);
    if (index < display.trace_shown.size() && display.trace_shown[index]) shown.push_back(row);
  }

  if (!display.all_traces_mode) {
    const int32_t row = display.selected_trace;
    if (row < 1 || row > spectra.trace_count) return picture;
    const Values values = trace_values(row);
    picture.curve_scale = scale_for(largest(values));
    add_curve(curve_colour(row), values, picture.curve_scale, true);
  } else if (display.average) {
    const int32_t count = bins.last >= bins.first ? bins.last - bins.first + 1 : 0;
    picture.mean.assign(static_cast<size_t>(count), 0.0f);
    for (int32_t j = bins.first; j <= bins.last; ++j) {
      double sum = 0;
      for (int32_t row : shown) sum += spectra.amplitude(row, j);
      picture.mean[static_cast<size_t>(j - bins.first)] =
          shown.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(shown.size()));
    }
    const Values values = [&picture, &bins](int32_t j) {
      return static_cast<double>(picture.mean[static_cast<size_t>(j - bins.first)]);
    };
    picture.curve_scale = scale_for(largest(values));
    add_curve(kPrintColour, values, picture.curve_scale, true);
  } else {
    double common = 0;
    if (!display.normalize) {
      for (int32_t row : shown) common = std::max(common, largest(trace_values(row)));
      picture.curve_scale = scale_for(common);
    }
    for (int32_t row : shown) {
      const Values values = trace_values(row);
      if (display.normalize) picture.curve_scale = scale_for(largest(values));
      add_curve(curve_colour(row), values, picture.curve_scale, false);
    }
  }
  return picture;
}

RangeDecision decide_range(int32_t fmin, int32_t fmax, int32_t nyquist_hz) {
  RangeDecision decision{.draw = false, .fmin = fmin, .fmax = fmax, .fmax_lowered = false};
  if (fmax <= fmin) return decision;
  if (fmax > nyquist_hz) {
    decision.fmax = nyquist_hz;
    decision.fmax_lowered = true;
  }
  decision.draw = decision.fmax > fmin;
  return decision;
}

std::optional<int32_t> parse_hertz(std::string_view text) {
  text = korvane::trim(text);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  if (value > kMaxHertz || value < -kMaxHertz) return std::nullopt;
  return value;
}

int32_t screen_tick_step(double image_width, double span_text_width, int32_t span) {
  const double s = static_cast<double>(span) * span_text_width;
  struct Step {
    double factor;
    int32_t step;
  };
  static constexpr std::array<Step, 7> kSteps{{{0.1, 10},
                                               {0.02, 50},
                                               {0.01, 100},
                                               {0.002, 500},
                                               {0.001, 1000},
                                               {0.0001, 10000},
                                               {0.00001, 100000}}};
  for (const Step& step : kSteps) {
    if (image_width > step.factor * s) return step.step;
  }
  return 1000000;
}

int32_t print_tick_step(double plot_width, int32_t span,
                        const std::array<double, 5>& digit_widths) {
  // Widths by text: "000" serves the first two steps, then one digit more a step.
  struct Step {
    double factor;
    size_t text;
    int32_t step;
  };
  static constexpr std::array<Step, 6> kSteps{{{0.1, 0, 10},
                                               {0.02, 0, 50},
                                               {0.01, 1, 100},
                                               {0.001, 2, 1000},
                                               {0.0001, 3, 10000},
                                               {0.00001, 4, 100000}}};
  for (const Step& step : kSteps) {
    const double width = digit_widths[step.text];
    if (width > 0 && step.factor * span < plot_width / width) return step.step;
  }
  return 1000000;
}

std::vector<int32_t> tick_frequencies(int32_t fmin, int32_t fmax, int32_t step) {
  std::vector<int32_t> ticks;
  if (step <= 0) return ticks;
  const int64_t first = std::max<int64_t>(fmin / step, 1);
  const int64_t last = fmax / step;
  for (int64_t k = first; k <= last; ++k) ticks.push_back(static_cast<int32_t>(k * step));
  return ticks;
}

int32_t tick_x(double pixels_per_hz, int32_t f, int32_t fmin, int32_t offset) {
  return to_pixel(korvane::nearest(pixels_per_hz * (f - fmin + 0.5))) + offset;
}

PageGeometry page_geometry(double dpi_x, double dpi_y, int32_t page_width_dots) {
  PageGeometry page;
  page.cx = to_pixel(korvane::nearest(dpi_x / 2.54));
  page.cy = to_pixel(korvane::nearest(dpi_y / 2.54));
  page.left = 3 * page.cx;
  page.top = 5 * page.cy;
  page.width = page_width_dots - 2 * page.left;
  return page;
}

std::vector<LegendCell> legend_cells(const Spectra& spectra) {
  std::vector<LegendCell> cells;
  for (int32_t p = 0; p < spectra.trace_count; ++p) {
    const int32_t row = p / kLegendColumns;
    const int32_t column = p % kLegendColumns + 1;
    const int32_t x = kLegendCell * column;
    const int32_t y = kLegendCell * row;
    cells.push_back({.row = p + 1,
                     .text = std::to_string(spectra.first_trace + p) + " ",
                     .text_position = {x + 2, y + 15},
                     .box_top_left = {x, y + 1},
                     .box_bottom_right = {x + 25, y + 15},
                     .colour = curve_colour(p + 1)});
  }
  return cells;
}

LegendHit legend_hit(int32_t x, int32_t y, int32_t trace_count) {
  if (x <= kLegendCell || x >= kLegendRightEdge) return {LegendHitKind::kRedrawOnly, 0};
  if (y < 0) return {LegendHitKind::kIgnored, 0};
  const int32_t p = (y / kLegendCell) * kLegendColumns + (x - kLegendCell) / kLegendCell + 1;
  if (p < 1 || p > trace_count) return {LegendHitKind::kIgnored, 0};
  return {LegendHitKind::kTrace, p};
}

int32_t frequency_at(double x, double pixels_per_hz, int32_t fmin) {
  if (pixels_per_hz <= 0) return fmin;
  return to_pixel(korvane::nearest(x / pixels_per_hz + fmin - 0.5));
}

std::optional<int32_t> decibels_at(double y, int32_t height, double curve_scale) {
  if (curve_scale == 0) return std::nullopt;
  const Log10Result log = log10_checked((height - y) / curve_scale);
  if (log.error != MathError::kNone) return std::nullopt;
  return to_pixel(korvane::nearest(20 * log.value));
}

std::string full_caption(const Spectra& spectra) {
  return "File: " + file_name_of(spectra) + " , Trace: " + std::to_string(spectra.first_trace) +
         " to " + std::to_string(spectra.last_trace) + time_range_text(spectra);
}

std::string one_trace_caption(const Spectra& spectra, int32_t row) {
  return "File: " + file_name_of(spectra) +
         " , Trace: " + std::to_string(int64_t{spectra.first_trace} + row - 1) +
         time_range_text(spectra);
}

}  // namespace freqview
