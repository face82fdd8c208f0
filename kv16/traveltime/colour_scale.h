#pragma once
// The velocity classes that colour the travel-time curves, as the colour
// scale window edits them (core, no Qt): the five upper limits read from
// their texts and checked together, and the window's built-in defaults.

#include <array>
#include <string>

#include "kv16/project/settings_file.h"

namespace kv16 {

// The texts of the five limit boxes, class 1 first.
using VelocityLimitTexts = std::array<std::string, 5>;

struct VelocityLimitsCheck {
  bool accepted = false;
  // The refusal to show (OK button only); empty when accepted.
  std::string message;
};

// Reads every limit as the number its text begins with (0 when none),
// rounded down to a whole number, and stores the five into `classes` only
// when each is at least the one before (equal limits are accepted) and
// every text holds a number a double can hold. A refusal stores nothing.
VelocityLimitsCheck Store_Velocity_Limits(const VelocityLimitTexts& texts,
                                          VelocityClasses& classes);

// The limits as the boxes show them ("500").
VelocityLimitTexts Velocity_Limit_Texts(const VelocityClasses& classes);

// The window's "Load default": 500 .. 4000 and blue, light blue, orange,
// red, dark red, very dark red (classes 4 and 5 differ from the settings
// file's own defaults).
VelocityClasses Default_Velocity_Scale();

}  // namespace kv16
