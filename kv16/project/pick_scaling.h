#pragma once
// Scaling or shifting every first-break pick of a project ("Time pick scale
// or shift"). The window asks which of the two, then the factor or the time;
// these functions turn the answers into a choice and change the picks of a
// model given by reference. Nothing is written to a file: the picks reach the
// project file when the user saves, and the SU files are not touched.

#include <optional>
#include <string_view>

#include "kv16/project/project_model.h"

namespace kv16 {

enum class PickScaling {
  kScale,  // multiply every pick by the value
  kShift,  // add the value (ms, negative to subtract) to every pick
};

// The first answer: "0" ends the command (nullopt), "1" chooses scaling, any
// other text (an empty answer included) shifting. The texts are compared as
// they stand.
std::optional<PickScaling> pick_scaling_choice(std::string_view answer);

// The second answer: the number it begins with ("." as decimal point). A
// value of 0 ends the command (nullopt) whatever the text: "0", an empty or
// cancelled answer, a text that is no number. Shifting by 0 would change
// nothing, and scaling by 0 would delete every pick. A number beyond the
// range of a double ends it too.
std::optional<double> pick_scaling_value(std::string_view answer);

// For every shot 1..Nb_Shots and receiver 1..Nb_Geophones whose cell holds a
// pick (a time above 0): the pick times `value` (scaling) or plus `value`
// (shifting), computed in double and stored in single precision. A result
// of 0 or less becomes 0, "no pick", so that a shift never invents a pick in
// an empty cell nor leaves a negative time behind; one beyond the single
// range is held at the largest single. Cells without a pick stay as they
// are. Returns the number of cells that held a pick.
int Scale_Picks(ProjectModel& model, PickScaling how, double value);

}  // namespace kv16
