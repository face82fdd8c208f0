#include "kv16/velocity/abc_depths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

// cos of the critical angle between velocities upper and lower; none when
// lower is not faster (or a velocity is missing).
std::optional<double> cos_critical(double upper, double lower) {
  if (!(upper > 0) || !(lower > 0)) return std::nullopt;
  const std::optional<double> angle = ArcSin(upper / lower);
  if (!angle) return std::nullopt;
  return std::cos(*angle);
}

// The thicknesses (thousandths of the distance unit: ms x units per
// second) of layers 1 .. times.size() under one receiver; times[k] is the
// receiver's time of refractor k + 1 and v[k] the velocity of layer k + 1.
// Layer 1's thickness is the delay's, before the shot depth is added.
std::optional<std::vector<double>> thicknesses(const std::vector<double>& times,
                                               const std::array<double, 4>& v) {
  std::vector<double> z;
  for (std::size_t k = 0; k < times.size(); ++k) {
    double time = times[k];
    for (std::size_t j = 0; j < k; ++j) {
      const std::optional<double> c = cos_critical(v[j], v[k + 1]);
      if (!c) return std::nullopt;
      time -= 2.0 * z[j] * *c / v[j];
    }
    const std::optional<double> c = cos_critical(v[k], v[k + 1]);
    if (!c) return std::nullopt;
    z.push_back(time * v[k] / (2.0 * *c));
  }
  return z;
}

}  // namespace

AbcDepths Compute_ABC_Depths(ProjectModel& model, int layers, double explosion_depth) {
  using namespace receiver_row;
  AbcDepths out;
  // The delays run from a buried shot: the first layer's thickness lacks
  // half the shot depth, in thousandths here.
  const double half_shot = 1000.0 * explosion_depth / 2.0;
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    Array2D<float>& table = model.Receiver_Table;
    for (const int row : {kBedrockDepth, kE1, kE2, kE3}) table(row, r) = 0;
    const double total = table(kDelayTime, r);
    if (!(total > 0)) continue;
    const std::array<double, 4> v = {table(kV1, r), table(kV2, r), table(kV3, r), table(kV4, r)};
    std::vector<double> times;
    if (layers == 2) {
      times = {total};
    } else if (layers == 3) {
      times = {table(kIT1, r), total};
    } else if (layers == 4) {
      times = {table(kIT1, r), table(kIT2, r), total};
    } else {
      continue;
    }
    const std::optional<std::vector<double>> z = thicknesses(times, v);
    if (!z) {
      out.without_depth.push_back(r);
      continue;
    }
    // Cut down forgiving a millionth of the value, not of the step (the
    // delays' single precision errs by about 1E-07 of it), so that 4.1999996
    // (4.2 through a sine and an arcsine) keeps its tenth.
    double depth = (*z)[0] + half_shot;
    table(kE1, r) = static_cast<float>(korvane::cut_down(depth / 1000.0, 100));
    for (std::size_t k = 1; k < z->size(); ++k) {
      depth += (*z)[k];
      table(kE1 + static_cast<int>(k), r) =
          static_cast<float>(korvane::cut_down(depth / 1000.0, 10));
    }
    table(kBedrockDepth, r) = static_cast<float>(depth / 1000.0);
    out.greatest_depth = std::max(out.greatest_depth, static_cast<double>(table(kBedrockDepth, r)));
  }
  if (!out.without_depth.empty()) {
    out.message = InterpretationMessage{
        "No depth under " + std::to_string(out.without_depth.size()) +
            " receiver(s), the first receiver " + std::to_string(out.without_depth.front()) +
            ": a layer velocity is missing or not greater than the one above it.",
        MessagePlace::kBox, MessageIcon::kNone, true};
  }
  return out;
}

}  // namespace kv16
