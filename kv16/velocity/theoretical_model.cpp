#include "kv16/velocity/theoretical_model.h"

#include <cmath>

#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

// cos of the angle of a ray in a layer of velocity v that meets a refractor
// of velocity v_refractor at its critical angle; 1 where no angle exists.
double path_cosine(double v, double v_refractor) {
  return std::cos(ArcSin(v / v_refractor).value_or(0.0));
}

}  // namespace

std::optional<TheoreticalModel> Theoretical_Model(const TheoreticalModelInput& input) {
  const double line_length = input.line_length;
  if (!(line_length > 0) || !std::isfinite(line_length)) return std::nullopt;
  const double tf = input.time_factor == 0 ? 1 : input.time_factor;
  const auto& v = input.velocities;
  const auto& z = input.thicknesses;
  TheoreticalModel out;
  if (!(v[0] > 0)) return out;
  for (int k = 1; k < 5 && v[static_cast<std::size_t>(k)] > 0; ++k) out.layers = k + 1;

  for (int n = 1; n < out.layers; ++n) {
    const double refractor = v[static_cast<std::size_t>(n)];
    double seconds = 0;
    for (int j = 0; j < n; ++j) {
      const double vj = v[static_cast<std::size_t>(j)];
      seconds += 2 * z[static_cast<std::size_t>(j)] * path_cosine(vj, refractor) / vj;
    }
    seconds -= input.shot_depth * path_cosine(v[0], refractor) / v[0];
    out.intercepts[static_cast<std::size_t>(n - 1)] = korvane::nearest(seconds * 1000.0);
  }

  const double xs = input.shot_position;
  const double chart_xs = 96.0 * xs / line_length;
  const auto line = [&](double x1, double y1, double x2, double y2) {
    out.ops.push_back({.kind = ChartOpKind::kLine,
                       .x1 = x1,
                       .y1 = y1,
                       .x2 = x2,
                       .y2 = y2,
                       .colour = input.colour,
                       .style = ChartLineStyle::kDashDotDot});
  };
  line(chart_xs, 0, chart_xs, 100);
  for (int wave = 0; wave < out.layers; ++wave) {
    const double velocity = v[static_cast<std::size_t>(wave)];
    const double t = wave == 0 ? 0 : out.intercepts[static_cast<std::size_t>(wave - 1)];
    const double km_per_ms = velocity / 1000.0;
    const double span = 96.0 * ((100.0 * tf - t) * km_per_ms) / line_length;
    if (xs != line_length) {
      if (chart_xs + span >= 96) {
        line(chart_xs, t / tf, 96, ((line_length - xs) / km_per_ms + t) / tf);
      } else {
        line(chart_xs, t / tf, chart_xs + span, 100);
      }
    }
    if (xs != 0) {
      if (chart_xs - span <= 0) {
        line(chart_xs, t / tf, 0, (xs / km_per_ms + t) / tf);
      } else {
        line(chart_xs, t / tf, chart_xs - span, 100);
      }
    }
  }
  return out;
}

std::array<double, 3> Theoretical_Depths(const std::array<double, 4>& z) {
  return {z[0] + z[1], z[0] + z[1] + z[2], z[0] + z[1] + z[2] + z[3]};
}

}  // namespace kv16
