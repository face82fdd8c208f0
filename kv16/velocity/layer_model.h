#pragma once
// The layered model of a shot (core, no Qt): the arcsine used throughout the
// interpretation and, beside it, the true layer velocities of a shot and the
// two-sided means of the depth window.

#include <optional>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"

namespace kv16 {

// arcsin x in radians for 0 < x < 1; none otherwise (x <= 0, or x >= 1 where
// no critical angle exists, as over a velocity inversion).
std::optional<double> ArcSin(double x);

// The critical angle at the top of a layer, seen from the layer above it
// (true velocity `upper`), from the apparent velocities of the layer on the
// two sides of the shot (0 or less: that side has none). Both sides: the mean
// of the two angles (the reversed-profile relation for a dipping refractor);
// one side: that side's angle. None when no side has a velocity, `upper` is
// not positive, or a side's velocity is not above `upper` (an inversion, or
// equal velocities within kSameVelocity).
// Two velocities closer than this fraction of the deeper one count as equal.
inline constexpr double kSameVelocity = 1e-9;

std::optional<double> Two_Sided_Angle(double upper, double side_a, double side_b);

// The true velocity of layer k from the one above it and the critical angle
// between them: upper / sin(angle); none without an angle.
std::optional<double> True_Velocity(double upper, const std::optional<double>& angle);

// The layered model under `shot` from its apparent velocities in the project
// (Velocity_A / Velocity_B, 0 = none on that side). Returns the layer count:
// 2, and one more for each deeper layer 3, 4, 5 that has a velocity on either
// side, stopping at the first that has none. Writes into `state`:
//  - V1: the mean of the sides that have a layer-1 velocity (0 when none);
//  - V2 .. V(count): V1 / sin of the layer's critical angle from layer 1; a
//    layer without an angle keeps its previous value;
//  - Critical_Angles (j, k) for 1 <= j < k <= count, from the unrounded
//    velocities of this call (no value where no angle exists);
//  - V1 .. V4 then become the absolute value of their nearest whole number
//    (halves to even) when that fits 16 bits; V5 stays as computed.
// Nb_Layers is not touched. A shot outside the tables gives 2 and writes
// nothing.
int Shot_Layer_Velocities(const ProjectModel& model, int shot, InterpretationState& state);

// The two-sided means of refractor 1..4 at `shot`: the mean of sides A and B
// when both are above 0, the one above 0 when the other is 0, cut down to
// tenths (12.37 gives 12.3). None when neither side is above 0, a side is
// negative, or the shot or refractor lies outside the tables: each caller
// decides what a missing mean means. Intercept times in ms, critical
// distances in the length unit.
std::optional<double> Mean_Intercept_Time(const ProjectModel& model, int shot, int refractor);
std::optional<double> Mean_Critical_Distance(const ProjectModel& model, int shot, int refractor);

// V1 .. V5 of `state` by layer number (1..5); any other k reads 0 and writes
// a scratch value that nothing reads.
double& Layer_Velocity(InterpretationState& state, int k);
double Layer_Velocity(const InterpretationState& state, int k);

}  // namespace kv16
