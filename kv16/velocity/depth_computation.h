#pragma once
// The depth computation under one shot on plain values (core, no Qt): true
// layer velocities from the apparent velocities of the two sides, the order
// checks of the intercept times and critical distances, and the layer
// thicknesses by intercept times and by critical distances, for plane
// layers. The depth window reads its fields into these inputs and shows the
// texts and boxes they return.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kv16/project/program_state.h"

namespace kv16 {

// Values by layer or refractor number; element 0 is unused.
using LayerNumbers = std::array<double, 6>;

struct DepthVelocityInput {
  // The shot's position along the line and the line's length: a shot off
  // the line (position < 0 or > length) computes nothing.
  double shot_position = 0;
  double line_length = 0;
  // The layer-count field as read.
  double layer_count = 0;
  // Apparent velocities of layers 1..5 on side A and side B (0: none).
  LayerNumbers side_a{};
  LayerNumbers side_b{};
};

struct TrueVelocityOutcome {
  bool off_line = false;
  // The refusal to show (critical box), when there is one.
  std::optional<std::string> refusal;
};

// VitesseVraie: the layer count into Nb_Layers, and through
// Get_Layer_Velocities (layer_velocities.h) the true velocities into V1 ..
// V5 (not rounded) and the critical angles of every pair of layers into
// Critical_Angles. V1 is the mean of the sides that have a layer-1
// velocity; each deeper angle is the mean of the angles of the sides that
// have that layer's velocity (one side: its own angle), with no value over
// an inversion. A velocity without an angle keeps its value.
// Refusals: "Too many Layers.." for a count above 5; "Layer k Velocity must
// be  greater ..." when a layer's velocity on a side is below the one above
// it on that side (layer 2: side A against V1; a side without a value is
// not compared), which also sets Velocity_Error to "YES" and changes
// nothing else.
TrueVelocityOutcome VitesseVraie(const DepthVelocityInput& input, InterpretationState& state);

// The intercept-time order checks, pair p = 1, 2, 3 (IT p against IT p+1,
// applying when the layer count exceeds p + 1): the failing pair's texts.
struct InterceptOrderFailure {
  int first = 0;  // p; the pair is IT p / IT p+1
  std::string message;
  std::string suggested;  // "IT1", "IT2" or "IT3"
};
// `it` holds IT1 .. IT4 (any unit) at 1..4.
std::optional<InterceptOrderFailure> Intercept_Order_Check(int layers, const LayerNumbers& it,
                                                           int pair);
// The refractor an answer to the pair's question names: exactly "ITp" or
// "ITp+1", letter case included; none for any other answer.
std::optional<int> Intercept_Order_Choice(int pair, std::string_view answer);
// "Please enter the new IT<k> value".
std::string Intercept_Correction_Prompt(int refractor);

// The critical-distance order checks, in order: the first failing message.
std::optional<std::string> Critical_Distance_Order_Check(int layers, const LayerNumbers& cd);

struct DepthOutcome {
  // A step could not be computed (no critical angle, a deeper velocity not
  // above the upper one, a missing velocity): its thickness and those below
  // it that need it are 0, and the window shows its failure text once.
  bool impossible = false;
};

// Layer thicknesses by intercept times: IT1 .. IT4 (seconds), V1 .. V5 and
// Critical_Angles from `state`; sets Explosion_Depth to half the shot depth,
// Z1 = IT1 V1 / (2 cos a12) + Explosion_Depth and the deeper thicknesses
// from the top down, with the time terms of the layers above (Layer_Time_
// Terms), layer 1 counted without the half shot depth. Thicknesses at or
// below the layer count are not written (the count ends the steps at 2, 3
// and 4; any other count runs them all).
DepthOutcome Intercept_Time_Depths(int layers, double shot_depth, InterpretationState& state);

// Layer thicknesses by critical (crossover) distances: CD1 .. CD4 and
// V1 .. V5 from `state`, the crossover relation for plane layers; Z1 holds
// half the shot depth, which the deeper sums leave out.
DepthOutcome Critical_Distance_Depths(int layers, double shot_depth, InterpretationState& state);

}  // namespace kv16
