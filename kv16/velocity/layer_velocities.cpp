#include "kv16/velocity/layer_velocities.h"

#include <cmath>

#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

std::string greater_text(int layer) {
  return "Layer " + std::to_string(layer) + " Velocity must be  greater ...";
}

// Each side's velocities must not decrease with depth. A layer the side did
// not record (0) is not compared: a one-sided layer is no inversion.
std::optional<int> first_decrease(const std::array<double, kLayers + 1>& side, int n) {
  for (int k = 3; k <= 5; ++k) {
    if (n > k - 1 && side[k - 1] > 0 && side[k] > 0 && side[k - 1] > side[k]) return k;
  }
  return std::nullopt;
}

}  // namespace

LayerVelocities Get_Layer_Velocities(const LayerVelocitySource& source) {
  LayerVelocities out;
  out.count = source.count;
  const int n = source.count;

  double v1 = 0;
  if (source.v1_a > 0 && source.v1_b > 0) {
    v1 = (source.v1_a + source.v1_b) / 2.0;
  } else if (source.v1_a > 0) {
    v1 = source.v1_a;
  } else if (source.v1_b > 0) {
    v1 = source.v1_b;
  }
  v1 = korvane::as_single(v1);

  if (source.check_layer_2 && source.a[2] > 0 && source.a[2] < v1) {
    out.message = InterpretationMessage{greater_text(2), MessagePlace::kQuickLabel};
    return out;
  }
  for (const auto* side : {&source.a, &source.b}) {
    if (const std::optional<int> k = first_decrease(*side, n)) {
      out.message = InterpretationMessage{greater_text(*k), MessagePlace::kQuickLabel};
      return out;
    }
  }

  const int last = (n >= 2 && n <= 4) ? n : 5;
  out.last_layer = last;
  if (v1 > 0) out.V[1] = v1;
  for (int k = 2; k <= last; ++k) {
    out.Critical_Angles[1][k] = Two_Sided_Angle(v1, source.a[k], source.b[k]);
    if (out.Critical_Angles[1][k]) {
      const double s = std::sin(*out.Critical_Angles[1][k]);
      if (s != 0) out.V[k] = v1 / s;
    }
  }
  for (int j = 2; j < last; ++j) {
    if (!out.V[j]) continue;
    for (int k = j + 1; k <= last; ++k) {
      out.Critical_Angles[j][k] = Two_Sided_Angle(*out.V[j], source.a[k], source.b[k]);
    }
  }
  return out;
}

LayerVelocitySource ABC_Layer_Source(const ProjectModel& model, int shot, int count) {
  LayerVelocitySource source;
  source.count = count;
  source.v1_a = model.Velocity_A(shot, 1);
  source.v1_b = model.Velocity_B(shot, 1);
  for (int k = 2; k <= kLayers; ++k) {
    source.a[k] = model.Velocity_A(shot, k);
    source.b[k] = model.Velocity_B(shot, k);
  }
  return source;
}

CalculSource Calcul_Layer_Source(const CalculFieldTexts& fields) {
  CalculSource out;
  const double count = korvane::nearest(korvane::leading_number(fields.count));
  if (!(count >= 1)) {
    out.refusal = InterpretationMessage{"Layer number missing", MessagePlace::kBox,
                                        MessageIcon::kError, true};
    return out;
  }
  if (count > 5) {
    out.refusal =
        InterpretationMessage{"Too many Layers..", MessagePlace::kBox, MessageIcon::kError, true};
    return out;
  }
  out.source.count = static_cast<int>(count);
  out.source.v1_a = korvane::leading_number(fields.side_a[1]);
  out.source.v1_b = korvane::leading_number(fields.side_b[1]);
  for (int k = 2; k <= kLayers; ++k) {
    out.source.a[k] = korvane::leading_number(fields.side_a[k]);
    out.source.b[k] = korvane::leading_number(fields.side_b[k]);
  }
  return out;
}

}  // namespace kv16
