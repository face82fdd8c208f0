#include "traceout/trace_display.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"
#include "traceout/display_types.h"

namespace traceout {
namespace {

using korvane::nearest;
using korvane::PageDocument;

constexpr korvane::PageColour kBlack = 0;
// Deflections are kept within 32-bit twips whatever the trace size factor.
constexpr double kLargestTwips = 2147483647.0;

double clamp_twips(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, -kLargestTwips, kLargestTwips);
}

double sample_y(double dy, double T, int s) {
  return s * dy + T;
}

void fade_step(const TracePlacement& p, double& fade) {
  if (p.topo && fade < 1) fade = std::min(1.0, fade + 0.05);
}

}  // namespace

void TraceDrawer::draw(PageDocument& doc, TraceoutState& state, int display,
                       const TracePlacement& placement, std::span<const float> samples) {
  if (state.First_Sample < 1 ||
      samples.size() < static_cast<std::size_t>(std::max(0, state.Samples_To_Draw))) {
    return;
  }
  switch (display) {
    case 0:
      wiggle_and_area(doc, state, placement, samples);
      break;
    case 1:
      wiggle(doc, state, placement, samples);
      break;
    case 2:
      positive_only(doc, state, placement, samples);
      break;
    case 3:
    case 4:
      bars(doc, state, placement, samples);
      break;
    default:
      break;
  }
}

void TraceDrawer::lobe_step(PageDocument& doc, double x, int s, float value, double xs, double y,
                            double y_before, bool set_brush) {
  if (value > 0) {
    if (s == 1) {
      lobe_.clear();
      lobe_.push_back({xs, y});
      lobe_open_ = true;
    } else if (lobe_open_) {
      lobe_.push_back({xs, y});
    } else {
      lobe_.clear();
      lobe_.push_back({x, nearest((y + y_before) / 2)});
      lobe_.push_back({xs, y});
      lobe_open_ = true;
    }
  } else if (lobe_open_) {
    lobe_.push_back({x, nearest((y + y_before) / 2)});
    if (set_brush) {
      doc.set_brush_style(korvane::PageBrush::kSolid);
      doc.set_brush_colour(kBlack);
    }
    doc.polygon(lobe_);
    lobe_.clear();
    lobe_open_ = false;
  }
}

void TraceDrawer::wiggle_and_area(PageDocument& doc, const TraceoutState& state,
                                  const TracePlacement& p, std::span<const float> samples) {
  const double T = doc.margins().top;
  const double L = doc.margins().left;
  const double right = L + state.Large_plot;
  const bool left_edge = p.k - state.First_Trace < 5;
  const bool right_edge = state.Last_Trace - p.k < 5;
  // The clip limit never lets a deflection pass Clip_Width.
  const double limit = std::trunc(static_cast<double>(state.Clip_Width));
  lobe_open_ = false;
  lobe_.clear();
  wiggle_.clear();
  doc.set_pen_width(0);
  doc.set_pen_colour(kBlack);
  if (state.First_Sample != 1) {
    doc.line(p.x, T, p.x, state.First_Sample * p.dy + T);
  }
  double fade = p.fade;
  const double polarity = p.reverse ? -1.0 : 1.0;
  for (int s = state.First_Sample; s <= state.Samples_To_Draw - 1; ++s) {
    fade_step(p, fade);
    const float value = samples[static_cast<std::size_t>(s - 1)];
    const double y = nearest(sample_y(p.dy, T, s));
    double d = nearest(clamp_twips(fade * (p.amplitude * (polarity * value))));
    if (p.clip) d = std::clamp(d, -limit, limit);
    double xs = p.x + d;
    if (left_edge && xs < L) xs = L;
    if (right_edge && xs > right) xs = right;
    wiggle_.push_back({xs, y});
    lobe_step(doc, p.x, s, value, xs, y, nearest(sample_y(p.dy, T, s - 1)), false);
  }
  if (!wiggle_.empty()) doc.polyline(wiggle_);
}

void TraceDrawer::wiggle(PageDocument& doc, const TraceoutState& state, const TracePlacement& p,
                         std::span<const float> samples) {
  const double T = doc.margins().top;
  wiggle_.clear();
  doc.set_pen_width(0);
  doc.set_pen_colour(kBlack);
  double fade = p.fade;
  for (int s = state.First_Sample; s <= state.Samples_To_Draw; ++s) {
    fade_step(p, fade);
    const float value = samples[static_cast<std::size_t>(s - 1)];
    wiggle_.push_back(
        {nearest(clamp_twips(fade * (p.amplitude * value) + p.x)), nearest(sample_y(p.dy, T, s))});
  }
  if (!wiggle_.empty()) doc.polyline(wiggle_);
}

void TraceDrawer::positive_only(PageDocument& doc, const TraceoutState& state,
                                const TracePlacement& p, std::span<const float> samples) {
  const double T = doc.margins().top;
  lobe_open_ = false;
  lobe_.clear();
  doc.set_pen_width(0);
  doc.set_pen_colour(kBlack);
  double fade = p.fade;
  for (int s = state.First_Sample; s <= state.Samples_To_Draw - 1; ++s) {
    fade_step(p, fade);
    const float value = samples[static_cast<std::size_t>(s - 1)];
    const double y = nearest(sample_y(p.dy, T, s));
    const double xs = nearest(clamp_twips(fade * (p.amplitude * value) + p.x));
    lobe_step(doc, p.x, s, value, xs, y, nearest(sample_y(p.dy, T, s - 1)), true);
  }
}

void TraceDrawer::bars(PageDocument& doc, TraceoutState& state, const TracePlacement& p,
                       std::span<const float> samples) {
  const double T = doc.margins().top;
  const double half = state.Trace_Spacing / 1.9;
  doc.set_pen_width(p.dy);
  for (int s = state.First_Sample; s <= state.Samples_To_Draw; ++s) {
    const float value = samples[static_cast<std::size_t>(s - 1)];
    doc.set_pen_colour(
        static_cast<korvane::PageColour>(Recherche_couleur(state, p.amplitude * value)));
    const double y = sample_y(p.dy, T, s);
    doc.line(p.x - half, y, p.x + half, y);
  }
  doc.set_pen_colour(kBlack);
  doc.set_pen_width(0);
}

}  // namespace traceout
