#include "kv16/velocity/depth_computation.h"

#include <cmath>

#include "kv16/velocity/layer_model.h"
#include "kv16/velocity/layer_velocities.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

// The last layer whose steps run for a count: the count ends them at 2, 3
// and 4; any other count runs every step.
int last_layer(int layers) {
  return layers >= 2 && layers <= 4 ? layers : 5;
}

LayerNumbers intercepts(const InterpretationState& s) {
  return {0, s.IT1, s.IT2, s.IT3, s.IT4, 0};
}
LayerNumbers distances(const InterpretationState& s) {
  return {0, s.CD1, s.CD2, s.CD3, s.CD4, 0};
}
double& thickness(InterpretationState& s, int k) {
  switch (k) {
    case 1:
      return s.Z1;
    case 2:
      return s.Z2;
    case 3:
      return s.Z3;
    default:
      return s.Z4;
  }
}
LayerNumbers velocities(const InterpretationState& s) {
  return {0, s.V1, s.V2, s.V3, s.V4, s.V5};
}

std::optional<double> finite(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

}  // namespace

TrueVelocityOutcome VitesseVraie(const DepthVelocityInput& in, InterpretationState& state) {
  TrueVelocityOutcome out;
  if (in.shot_position < 0 || in.shot_position > in.line_length) {
    out.off_line = true;
    return out;
  }
  const double n = in.layer_count;
  state.Nb_Layers = korvane::to_int16_or(n, 0);
  if (n > 5) {
    out.refusal = "Too many Layers..";
    return out;
  }
  LayerVelocitySource source;
  source.count = korvane::to_int32_or(n, 0);
  source.v1_a = in.side_a[1];
  source.v1_b = in.side_b[1];
  for (int k = 2; k <= 5; ++k) {
    source.a[static_cast<std::size_t>(k)] = in.side_a[static_cast<std::size_t>(k)];
    source.b[static_cast<std::size_t>(k)] = in.side_b[static_cast<std::size_t>(k)];
  }
  source.check_layer_2 = true;
  const LayerVelocities layers = Get_Layer_Velocities(source);
  if (layers.message) {
    state.Velocity_Error = "YES";
    out.refusal = layers.message->text;
    return out;
  }
  state.V1 = layers.V[1].value_or(0);
  for (int k = 2; k <= layers.last_layer; ++k) {
    if (layers.V[static_cast<std::size_t>(k)])
      Layer_Velocity(state, k) = *layers.V[static_cast<std::size_t>(k)];
  }
  for (int j = 1; j < layers.last_layer; ++j) {
    for (int k = j + 1; k <= layers.last_layer; ++k) {
      state.Critical_Angles[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] =
          layers.Critical_Angles[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
    }
  }
  return out;
}

std::optional<InterceptOrderFailure> Intercept_Order_Check(int layers, const LayerNumbers& it,
                                                           int pair) {
  if (pair < 1 || pair > 3) return std::nullopt;
  if (!(layers > pair + 1 && it[pair] >= it[pair + 1])) return std::nullopt;
  const std::string p = std::to_string(pair);
  const std::string q = std::to_string(pair + 1);
  return InterceptOrderFailure{pair,
                               "Intercept Time " + p + " must be smaller than IT" + q +
                                   ", Please correct IT" + p + " or IT" + q,
                               "IT" + p};
}

std::optional<int> Intercept_Order_Choice(int pair, std::string_view answer) {
  if (answer == "IT" + std::to_string(pair)) return pair;
  if (answer == "IT" + std::to_string(pair + 1)) return pair + 1;
  return std::nullopt;
}

std::string Intercept_Correction_Prompt(int refractor) {
  return "Please enter the new IT" + std::to_string(refractor) + " value";
}

std::optional<std::string> Critical_Distance_Order_Check(int layers, const LayerNumbers& cd) {
  for (int p = 1; p <= 3; ++p) {
    if (layers > p + 1 && cd[p] >= cd[p + 1]) {
      return " CD " + std::to_string(p) + " must be  smaller as CD " + std::to_string(p + 1);
    }
  }
  return std::nullopt;
}

DepthOutcome Intercept_Time_Depths(int layers, double shot_depth, InterpretationState& state) {
  DepthOutcome out;
  const LayerNumbers it = intercepts(state);
  const LayerNumbers v = velocities(state);
  const auto& angle = state.Critical_Angles;
  const double h = shot_depth * 0.5;
  state.Explosion_Depth = h;
  const int last = last_layer(layers);

  // z[j]: thickness of layer j without the half shot depth; none when its
  // step failed.
  std::array<std::optional<double>, 6> z{};
  for (int n = 1; n < last; ++n) {
    // The intercept time of refractor n less what the layers above add.
    std::optional<double> rest = it[n];
    for (int j = 1; j < n && rest; ++j) {
      std::optional<double> term;
      if (z[j] && angle[j][n + 1] && v[j] != 0) {
        term = finite(2 * *z[j] * std::cos(*angle[j][n + 1]) / v[j]);
      }
      state.Layer_Time_Terms[j][n + 1] = term;
      rest = term ? finite(*rest - *term) : std::nullopt;
    }
    if (rest && angle[n][n + 1]) {
      z[n] = finite(*rest * v[n] / (2 * std::cos(*angle[n][n + 1])));
    }
    if (!z[n] || !(v[n] > 0)) {
      z[n].reset();
      out.impossible = true;
    }
    thickness(state, n) = z[n] ? *z[n] + (n == 1 ? h : 0) : 0;
  }
  return out;
}

DepthOutcome Critical_Distance_Depths(int layers, double shot_depth, InterpretationState& state) {
  DepthOutcome out;
  const LayerNumbers cd = distances(state);
  const LayerNumbers v = velocities(state);
  const double h = shot_depth * 0.5;
  state.Explosion_Depth = h;
  const int last = last_layer(layers);

  std::array<std::optional<double>, 6> z{};
  for (int n = 1; n < last; ++n) {
    const double vn = v[n];
    const double vd = v[n + 1];
    std::optional<double> zn;
    if (vn > 0 && vd - vn > kSameVelocity * vd) {
      zn = finite(cd[n] / 2 * std::sqrt((vd - vn) / (vd + vn)));
      for (int j = 1; j < n && zn; ++j) {
        const double vj = v[j];
        if (!z[j] || !(vj > 0) || !(vn - vj > kSameVelocity * vn)) {
          zn.reset();
          break;
        }
        const double factor =
            (vn * std::sqrt(vd * vd - vj * vj) - vd * std::sqrt(vn * vn - vj * vj)) /
            (vj * std::sqrt(vd * vd - vn * vn));
        zn = finite(*zn - *z[j] * factor);
      }
    }
    z[n] = zn;
    if (!zn) out.impossible = true;
    thickness(state, n) = zn ? *zn + (n == 1 ? h : 0) : 0;
  }
  return out;
}

}  // namespace kv16
