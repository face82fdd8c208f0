#pragma once
// The start window's pick edit ("Remove/Modify FBP from SU file"): a file
// choice, the edit and its value asked in input boxes, then the pass over
// the file (fbp_edit.h) and "OK, done". Registered as the tool "pick_edit".

#include "conversion/hub/conversion_state.h"

namespace conversion {

// Cancel at the file choice, at the edit (or "0") or at the value (or a
// value of 0) ends the run with nothing done and no box.
void Command8_Click(ConversionState& state = conversion::state());

// The prompt that lists the edits (proposed answer "0").
inline constexpr const char* kPickEditChoicePrompt =
    "Type 1 to remove all FBP below a time limit (ms), 2 to scale all FBP, 3 to add or remove a "
    "time (ms) to all FBP, 0 to exit";

}  // namespace conversion
