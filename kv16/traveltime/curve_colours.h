#pragma once
// Colours of the travel-time curves and the shots on the line (core, no Qt).
// Colours are 0x00BBGGRR.

#include <cstdint>
#include <optional>

#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

inline constexpr ChartColour kCurveBlue = 0xFF0000;
inline constexpr ChartColour kCurveRed = 0x0000FF;
inline constexpr ChartColour kCurveGreen = 0x008000;
inline constexpr ChartColour kCurveMagenta = 0xFF00FF;
inline constexpr ChartColour kCurveBrown = 0x004080;

// The colour of shot `shot`'s curve on a line of `nb_shots` shots: by the
// last digit of the shot number beyond 11 shots, else symmetric from both
// ends of the line with the middle shot red.
ChartColour Shot_Curve_Color(int shot, int nb_shots);

// The class (1 .. 6) of a velocity: class k lies below limit k, class 6 from
// the fifth limit on; a limit belongs to the class above it. The sign is
// ignored. Empty when the velocity is not a number.
std::optional<int> Velocity_Class(double velocity, const VelocityClasses& classes);
// The colour of that class; empty when the velocity is not a number (callers
// keep their colour).
std::optional<ChartColour> Velocity_Color(double velocity, const VelocityClasses& classes);

struct ShotRange {
  int first = 1;
  int last = 1;
  bool operator==(const ShotRange&) const = default;
};
// The first and last shot on the line, counting the offset shots before
// (position < 0) and after (position > Line_Length); positions 0 and
// Line_Length are on it. Two shots always give 1 .. 2.
ShotRange Shots_Inside_Line(const ProjectModel& model);

}  // namespace kv16
