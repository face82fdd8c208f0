#include "kv16/traveltime/curve_colours.h"

#include <cmath>
#include <utility>

namespace kv16 {

ChartColour Shot_Curve_Color(int shot, int nb_shots) {
  if (nb_shots > 11) {
    switch (((shot % 10) + 10) % 10) {
      case 1:
      case 6:
        return kCurveBlue;
      case 2:
      case 7:
        return kCurveRed;
      case 3:
      case 8:
        return kCurveGreen;
      case 4:
      case 9:
        return kCurveMagenta;
      default:
        return kCurveBrown;
    }
  }
  // Later rules override earlier ones.
  const struct {
    int from_start;
    ChartColour colour;
  } rules[] = {
      {1, kCurveBlue}, {2, kCurveRed}, {3, kCurveGreen}, {4, kCurveMagenta}, {5, kCurveGreen}};
  ChartColour colour = kCurveBlue;
  for (const auto& rule : rules) {
    if (shot == rule.from_start || shot == nb_shots - rule.from_start + 1) colour = rule.colour;
  }
  if (shot == nb_shots / 2 + 1) colour = kCurveRed;
  return colour;
}

std::optional<int> Velocity_Class(double velocity, const VelocityClasses& classes) {
  if (std::isnan(velocity)) return std::nullopt;
  const double v = std::fabs(velocity);
  for (int k = 1; k <= 5; ++k) {
    if (v < classes.Velocity_Limits[static_cast<std::size_t>(k)]) return k;
  }
  return 6;
}

std::optional<ChartColour> Velocity_Color(double velocity, const VelocityClasses& classes) {
  const std::optional<int> velocity_class = Velocity_Class(velocity, classes);
  if (!velocity_class) return std::nullopt;
  return classes.Class_Color[static_cast<std::size_t>(*velocity_class)];
}

ShotRange Shots_Inside_Line(const ProjectModel& model) {
  if (model.Nb_Shots == 2) return {.first = 1, .last = 2};
  const double length = value_of(model.Line_Length);
  int before = 0;
  int after = 0;
  for (int shot = 1; shot <= model.Nb_Shots; ++shot) {
    if (static_cast<std::size_t>(shot) >= model.Shot_Position.size()) break;
    const double position = value_of(model.Shot_Position[static_cast<std::size_t>(shot)]);
    if (position < 0) ++before;
    if (position > length) ++after;
  }
  ShotRange range{.first = 1 + before, .last = model.Nb_Shots - after};
  if (range.first > range.last) std::swap(range.first, range.last);
  if (range.first == 0) range.first = 1;
  if (range.last == 0) range.last = 1;
  return range;
}

}  // namespace kv16
