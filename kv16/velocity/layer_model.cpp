#include "kv16/velocity/layer_model.h"

#include <array>
#include <cmath>

#include "shared/numbers.h"

namespace kv16 {

std::optional<double> ArcSin(double x) {
  if (!(x > 0) || !(x < 1)) return std::nullopt;
  return std::atan(std::sqrt(x * x / (1 - x * x)));
}

std::optional<double> Two_Sided_Angle(double upper, double side_a, double side_b) {
  if (!(upper > 0)) return std::nullopt;
  double sum = 0;
  int sides = 0;
  for (const double side : {side_a, side_b}) {
    if (!(side > 0)) continue;
    // A velocity equal to the upper one but for rounding is no refractor
    // either: its angle would be 90 degrees less a rounding error.
    const double ratio = upper / side;
    if (ratio > 1 - kSameVelocity) return std::nullopt;
    const std::optional<double> angle = ArcSin(ratio);
    if (!angle) return std::nullopt;
    sum += *angle;
    ++sides;
  }
  if (sides == 0) return std::nullopt;
  return sum / sides;
}

std::optional<double> True_Velocity(double upper, const std::optional<double>& angle) {
  if (!angle) return std::nullopt;
  const double sine = std::sin(*angle);
  if (!(sine > 0)) return std::nullopt;
  const double v = upper / sine;
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

double& Layer_Velocity(InterpretationState& state, int k) {
  switch (k) {
    case 1:
      return state.V1;
    case 2:
      return state.V2;
    case 3:
      return state.V3;
    case 4:
      return state.V4;
    case 5:
      return state.V5;
    default: {
      static thread_local double scratch = 0;
      scratch = 0;
      return scratch;
    }
  }
}

double Layer_Velocity(const InterpretationState& state, int k) {
  // Only reads: the one mapping of layer numbers to V1 .. V5 serves both.
  return Layer_Velocity(const_cast<InterpretationState&>(state), k);
}

int Shot_Layer_Velocities(const ProjectModel& model, int shot, InterpretationState& state) {
  if (!model.Velocity_A.contains(shot, kLayers) || !model.Velocity_B.contains(shot, kLayers))
    return 2;
  std::array<double, kLayers + 1> a{}, b{};
  for (int k = 1; k <= kLayers; ++k) {
    a[k] = model.Velocity_A(shot, k);
    b[k] = model.Velocity_B(shot, k);
  }
  int count = 2;
  for (int k = 3; k <= kLayers && (a[k] > 0 || b[k] > 0); ++k) count = k;

  double v1 = 0;
  if (a[1] > 0 && b[1] > 0) {
    v1 = (a[1] + b[1]) / 2;
  } else if (a[1] > 0) {
    v1 = a[1];
  } else if (b[1] > 0) {
    v1 = b[1];
  }
  state.V1 = v1;
  for (int k = 2; k <= count; ++k) {
    state.Critical_Angles[1][k] = Two_Sided_Angle(v1, a[k], b[k]);
    if (const auto v = True_Velocity(v1, state.Critical_Angles[1][k]))
      Layer_Velocity(state, k) = *v;
  }
  for (int j = 2; j < count; ++j) {
    for (int k = j + 1; k <= count; ++k) {
      state.Critical_Angles[j][k] = Two_Sided_Angle(Layer_Velocity(state, j), a[k], b[k]);
    }
  }
  for (int k = 1; k <= 4; ++k) {
    double& v = Layer_Velocity(state, k);
    if (const auto whole = korvane::to_int16(v)) v = std::abs(static_cast<double>(*whole));
  }
  return count;
}

namespace {

std::optional<double> two_sided_mean(const Array2D<OptionalNumber>& side_a,
                                     const Array2D<OptionalNumber>& side_b, int shot,
                                     int refractor) {
  if (refractor < 1 || refractor > kRefractors) return std::nullopt;
  if (!side_a.contains(shot, refractor) || !side_b.contains(shot, refractor)) return std::nullopt;
  const double a = value_of(side_a(shot, refractor));
  const double b = value_of(side_b(shot, refractor));
  double mean = 0;
  if (a > 0 && b > 0) {
    mean = (a + b) / 2;
  } else if (a == 0 && b > 0) {
    mean = b;
  } else if (a > 0 && b == 0) {
    mean = a;
  } else {
    return std::nullopt;
  }
  return korvane::whole_part(10 * mean) / 10;
}

}  // namespace

std::optional<double> Mean_Intercept_Time(const ProjectModel& model, int shot, int refractor) {
  return two_sided_mean(model.Intercept_A, model.Intercept_B, shot, refractor);
}

std::optional<double> Mean_Critical_Distance(const ProjectModel& model, int shot, int refractor) {
  return two_sided_mean(model.Critical_Distance_A, model.Critical_Distance_B, shot, refractor);
}

}  // namespace kv16
