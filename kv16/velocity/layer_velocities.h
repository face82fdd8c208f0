#pragma once
// The true layer velocities of one shot and the critical angles between its
// layers, from the apparent velocities measured on its two sides (core, no
// Qt), with the checks that the velocities increase with depth. The sources
// (the quick-interpretation table, the depth window's fields, the project
// model) each build the same plain source.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kv16/project/project_model.h"
#include "kv16/velocity/segment_fit.h"

namespace kv16 {

// Indices 1 .. 5 are layers; element 0 is unused.
using LayerValues = std::array<std::optional<double>, kLayers + 1>;
// (j, k) for 1 <= j < k <= 5: the critical angle between layer j and the
// deeper layer k, radians; none where it was not computed.
using CriticalAngles = std::array<std::array<std::optional<double>, kLayers + 1>, kLayers + 1>;

struct LayerVelocitySource {
  // The layer count as the source gives it (0 .. 5 in use).
  int count = 0;
  // Layer-1 velocity on the first and the second side; 0 is none.
  double v1_a = 0;
  double v1_b = 0;
  // Apparent velocities of layers 2 .. 5 on each side (index = layer); 0 is
  // none.
  std::array<double, kLayers + 1> a{};
  std::array<double, kLayers + 1> b{};
  // The quick table checks layer 2 against layer 1 on the first side too.
  bool check_layer_2 = false;
};

struct LayerVelocities {
  int count = 0;       // the source's count
  int last_layer = 0;  // L: the count for 2, 3 and 4, else 5
  // True velocities, unrounded; none beyond L, where no side has a
  // velocity, or over a velocity inversion (a ratio of 1 or more).
  LayerValues V{};
  CriticalAngles Critical_Angles{};
  // The first failed check; no velocity or angle is computed then.
  std::optional<InterpretationMessage> message;
  bool ok() const { return !message.has_value(); }
};

// The critical angles come from Two_Sided_Angle (layer_model.h).

LayerVelocities Get_Layer_Velocities(const LayerVelocitySource& source);

// Mode "ABC": the shot's layer record in the project model, with the count
// the ABC window chose.
LayerVelocitySource ABC_Layer_Source(const ProjectModel& model, int shot, int count);

// Mode "Calcul": the depth window's texts, Text21 (layer count), Text2 and
// Text7 (V1A, V1B), Text3 .. Text6 (V2A .. V5A), Text8 .. Text11 (V2B ..
// V5B). A count of 0 gives "Layer number missing" and one above 5 "Too many
// Layers.."; both are boxes with the error icon.
struct CalculFieldTexts {
  std::string count;
  std::array<std::string, kLayers + 1> side_a;  // [1] V1A .. [5] V5A
  std::array<std::string, kLayers + 1> side_b;  // [1] V1B .. [5] V5B
};
struct CalculSource {
  LayerVelocitySource source;
  std::optional<InterpretationMessage> refusal;
};
CalculSource Calcul_Layer_Source(const CalculFieldTexts& fields);

}  // namespace kv16
