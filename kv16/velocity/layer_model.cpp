#include "kv16/velocity/layer_model.h"

#include <cmath>

namespace kv16 {

std::optional<double> ArcSin(double x) {
  if (!(x > 0) || !(x < 1)) return std::nullopt;
  return std::atan(std::sqrt(x * x / (1 - x * x)));
}

}  // namespace kv16
