#pragma once
// The layered model of a shot (core, no Qt): the arcsine used throughout the
// interpretation and, beside it, the true layer velocities of a shot and the
// two-sided means of the depth window.

#include <optional>

namespace kv16 {

// arcsin x in radians for 0 < x < 1; none otherwise (x <= 0, or x >= 1 where
// no critical angle exists, as over a velocity inversion).
std::optional<double> ArcSin(double x);

}  // namespace kv16
