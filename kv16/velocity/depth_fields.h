#pragma once
// The fields of the depth computation window as plain texts (core, no Qt):
// the one table of the fields that a chart click fills, the emptying of the
// window, the layer-count rule, and the display and store of one shot's
// values between the project model and the field texts. The window copies
// these texts to and from its controls.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"

namespace kv16 {

// The texts of the window's controls by control name ("Text1" .. "Text53");
// a control that is not in the map is empty.
using DepthFieldTexts = std::map<std::string, std::string>;

enum class DepthValue {
  kVelocityA,          // Velocity_A(shot, k)
  kVelocityB,          // Velocity_B(shot, k)
  kInterceptA,         // Intercept_A(shot, k), ms
  kInterceptB,         // Intercept_B(shot, k)
  kCriticalDistanceA,  // Critical_Distance_A(shot, k)
  kCriticalDistanceB,  // Critical_Distance_B(shot, k)
};

enum class DepthShownAs {
  kPadded,                  // signed form, always (velocities of layers 1 and 2)
  kPlainFromLayer,          // plain form when the layer count is at least k
  kPlainPositiveFromLayer,  // ... and the value is above 0
  kPaddedTenths,            // signed form, cut down to tenths, always
};

enum class DepthStoredAs {
  kInt16,  // rounded (halves to even); beyond 16 bits the stored value stays
  kAsRead,
};

struct DepthField {
  std::string_view code;     // the Pick_Target that names the field
  std::string_view control;  // the window's text box
  DepthValue value;
  int number;  // layer (velocities) or refractor (intercepts, distances)
  DepthShownAs shown;
  DepthStoredAs stored;
  std::string_view tool_tip;
};

inline constexpr std::string_view kClickTip = "You can click and release on the screen";
inline constexpr std::string_view kChartTip = "Click on the travel time to enter a value";

// Every field a chart click can fill, in code order.
extern const std::array<DepthField, 26> kDepthFields;

// The field of a code ("V1A" .. "CD4B") or of a control; null for none.
const DepthField* Depth_Field_By_Code(std::string_view code);
const DepthField* Depth_Field_By_Control(std::string_view control);

// The controls the window empties before a shot is shown, in order; Text21
// is emptied twice, and the critical distances, the receiver range, the
// shot number and the message keep their texts.
extern const std::vector<std::string_view> kClearOrder;
void Clear_Depth_Fields(DepthFieldTexts& texts);

// The fields of the layers above a layer count, emptied when the count
// field Text21 changes to 2, 3 or 4 (layer 3, then 4, then 5); none for any
// other count.
std::vector<std::string_view> Layer_Fields_Above(double layer_count);
// The change rule of Text21 on its current text: empties the fields above
// the count; for a count above 5 empties nothing and gives the message
// "Impossible layer value".
std::optional<std::string> Apply_Layer_Count(DepthFieldTexts& texts);

// The derived fields: a click on them gives "You must correct the upper line".
bool Is_Mean_Field(std::string_view control);

// A field read as a number: the number its text begins with, 0 for none.
double Field_Number(const DepthFieldTexts& texts, std::string_view control);

// Fills the texts for `shot` from the model: empties them, completes the
// layer-1 and layer-2 velocities of the shot in the model (300 and 700 m/s
// when both sides hold 0, one side's value for the other's 0), derives the
// layer count (a layer 3, 4, 5 counts while its two sides add up to 100 or
// more) into Nb_Layers and Text21, shows the velocities, intercept times,
// critical distances and their means, and in mode "Calcul" V1 .. V5 and
// Z1 .. Z4 of `state` (Z rounded in place to hundredths) with the depths of
// the refractors; in any other mode the result fields stay empty. Shot 0 or
// a shot outside the tables: the texts are emptied, nothing else.
void Display_Shot_Values(ProjectModel& model, int shot, InterpretationState& state,
                         std::string_view mode, DepthFieldTexts& texts);

// Stores the texts into the model's values of `shot`: elevation and depth,
// velocities, intercept times and critical distances, then the thicknesses
// (Text27 .. Text30) unless Store_Mode is "PARTIE", which the store empties.
void Store_Shot_Values(const DepthFieldTexts& texts, int shot, ProjectModel& model,
                       InterpretationState& state);

}  // namespace kv16
