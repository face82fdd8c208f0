#include "kv16/traveltime/colour_scale.h"

#include <cmath>
#include <cstddef>

#include "shared/numbers.h"

namespace kv16 {

VelocityLimitsCheck Store_Velocity_Limits(const VelocityLimitTexts& texts,
                                          VelocityClasses& classes) {
  std::array<double, 5> limits{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const double value = korvane::leading_number(texts[i]);
    if (!std::isfinite(value)) {
      return {.accepted = false,
              .message = "Velocity limit " + std::to_string(i + 1) + " (" + texts[i] +
                         ") is too large, enter a velocity !"};
    }
    limits[i] = korvane::whole_part(value);
    if (i >= 1 && limits[i] < limits[i - 1]) {
      return {.accepted = false, .message = "Check your velocity, values must increase !"};
    }
  }
  for (std::size_t i = 0; i < limits.size(); ++i) classes.Velocity_Limits[i + 1] = limits[i];
  return {.accepted = true, .message = {}};
}

VelocityLimitTexts Velocity_Limit_Texts(const VelocityClasses& classes) {
  VelocityLimitTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = korvane::plain_text(classes.Velocity_Limits[i + 1]);
  }
  return texts;
}

VelocityClasses Default_Velocity_Scale() {
  VelocityClasses classes;
  classes.Velocity_Limits = {0, 500, 1000, 2000, 3000, 4000};
  classes.Class_Color = {0, 0xFF0000, 0xFFC0C0, 0x0080FF, 0x0000FF, 0x0000C0, 0x000040};
  return classes;
}

}  // namespace kv16
