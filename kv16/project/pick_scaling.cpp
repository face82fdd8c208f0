#include "kv16/project/pick_scaling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "shared/numbers.h"

namespace kv16 {

std::optional<PickScaling> pick_scaling_choice(std::string_view answer) {
  if (answer == "0") return std::nullopt;
  if (answer == "1") return PickScaling::kScale;
  return PickScaling::kShift;
}

std::optional<double> pick_scaling_value(std::string_view answer) {
  double value = korvane::leading_number(answer);
  if (value == 0 || !std::isfinite(value)) return std::nullopt;
  return value;
}

int Scale_Picks(ProjectModel& model, PickScaling how, double value) {
  // Counts beyond the arrays' bounds are never walked (a model whose counts
  // changed without sizing).
  const int shots = std::min<int>(model.Nb_Shots, model.Picks.upper1());
  const int receivers = std::min<int>(model.Nb_Geophones, model.Picks.upper2());
  int changed = 0;
  for (int i = 1; i <= shots; ++i) {
    for (int j = 1; j <= receivers; ++j) {
      float& pick = model.Picks(i, j);
      if (!(pick > 0)) continue;
      const double moved = how == PickScaling::kScale ? static_cast<double>(pick) * value
                                                      : static_cast<double>(pick) + value;
      pick = moved > 0 ? static_cast<float>(std::min(moved, static_cast<double>(FLT_MAX))) : 0.0f;
      ++changed;
    }
  }
  return changed;
}

}  // namespace kv16
