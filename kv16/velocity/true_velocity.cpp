#include "kv16/velocity/true_velocity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr ChartColour kMarkBlue = 0xFF0000;

int whole_receiver(double r, bool round_half_even) {
  const double w = round_half_even ? korvane::nearest(r) : korvane::whole_part(r);
  if (!(w >= -32768.0 && w <= 32767.0)) return 0;
  return static_cast<int>(w);
}

}  // namespace

MarkTarget Mark_Target_Of(int print_mode) {
  if (print_mode == 0) return MarkTarget::kChart;
  if (print_mode == 2) return MarkTarget::kNone;
  return MarkTarget::kPrinter;
}

double Cut_Signed_Correlation(double correlation) {
  if (!std::isfinite(correlation)) return correlation;
  // Below 1E-04 the signed text takes the exponent form.
  if (std::fabs(correlation) < 1e-4) return 0;
  return korvane::leading_number(korvane::number_text(correlation).substr(0, 5));
}

TrueVelocityResult True_Velocity_Regression(const ProjectModel& model,
                                            const TrueVelocityInput& input) {
  TrueVelocityResult out;
  out.s1 = input.s1;
  out.s2 = input.s2;
  if (out.s1 > out.s2) std::swap(out.s1, out.s2);
  out.r1 = input.r1;
  out.r2 = input.r2;
  if (out.r1 > out.r2) std::swap(out.r1, out.r2);

  const double line_length = value_of(model.Line_Length);
  const double tf = input.time_factor != 0 ? input.time_factor : 1;
  const auto position = [&](int r) { return Receiver_Distance(model, r) * 96.0 / line_length; };
  const int first = whole_receiver(out.r1, true);
  const int last = whole_receiver(out.r2, true);
  const auto used = [&](int r) {
    if (std::find(input.left_out.begin(), input.left_out.end(), r) != input.left_out.end()) {
      return false;
    }
    // A pick of 0 or less is no pick, as in every other fit.
    return Pick_Time(model, out.s1, r) > 0 && Pick_Time(model, out.s2, r) > 0;
  };

  int n = 0;
  double sx = 0, sd = 0, sxx = 0, sxd = 0;
  if (line_length > 0 && std::isfinite(line_length)) {
    for (int r = std::max(first, 1); r <= std::min<int>(last, model.Nb_Geophones); ++r) {
      if (!used(r)) continue;
      const double x = position(r);
      const double d = Pick_Time(model, out.s1, r) - Pick_Time(model, out.s2, r);
      if (input.marks != MarkTarget::kNone) {
        out.marks.push_back({.kind = ChartOpKind::kPoint, .x1 = x, .y1 = 50 + d * 0.5 / tf});
        out.marks.push_back({.kind = ChartOpKind::kCircle,
                             .x1 = x,
                             .y1 = 50 + d * 0.5 / tf,
                             .colour = kMarkBlue,
                             .size = 0.2 / (input.zoom_distance != 0 ? input.zoom_distance : 1)});
      }
      ++n;
      sx += x;
      sd += d;
      sxx += x * x;
      sxd += x * d;
    }
  }
  out.used = n;
  if (n == 0) {
    out.message = InterpretationMessage{"Impossible calculation...", MessagePlace::kBox,
                                        MessageIcon::kError, true};
    return out;
  }

  const double mx = sx / n;
  const double md = sd / n;
  double cxd = 0, cxx = 0, cdd = 0;
  for (int r = std::max(first, 1); r <= std::min<int>(last, model.Nb_Geophones); ++r) {
    if (!used(r)) continue;
    const double x = position(r) - mx;
    const double d = Pick_Time(model, out.s1, r) - Pick_Time(model, out.s2, r) - md;
    cxd += x * d;
    cxx += x * x;
    cdd += d * d;
  }
  if (cxx != 0 && cdd != 0)
    out.correlation = Cut_Signed_Correlation(std::fabs(cxd / std::sqrt(cxx * cdd)));

  double a = 0;
  const double denominator = sx * sx / n - sxx;
  if (denominator != 0) a = (sx * sd / n - sxd) / denominator;
  if (!std::isfinite(a)) a = 0;
  const double b = sd / n - a * sx / n;
  const double x1 = position(whole_receiver(out.r1, false));
  const double x2 = position(whole_receiver(out.r2, false));
  const double f1 = a * x1 + b;
  const double f2 = a * x2 + b;
  if (f2 - f1 != 0) {
    const double q =
        1000.0 * (Receiver_Distance(model, first) - Receiver_Distance(model, last)) / (f2 - f1);
    const double v = std::fabs(-2.0 * korvane::whole_part(q));
    if (std::isfinite(v)) out.velocity = v;
  }
  if (input.marks == MarkTarget::kNone) {
    out.y1 = 70 + f1 / 2 / 1.77;
    out.y2 = 70 + f2 / 2 / 1.77;
  } else {
    out.y1 = 50 + (f1 / tf) / 2;
    out.y2 = 50 + (f2 / tf) / 2;
  }
  return out;
}

}  // namespace kv16
