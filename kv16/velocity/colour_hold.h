#pragma once
// Colouring of the travel-time curves by velocity held off while an
// interpretation window that draws curves in colours of its own is open
// (core, no Qt). The hold is program-wide
// (`InterpretationState::Color_Choice_Saved`): the window that took it gives
// it back at its unload.

#include "kv16/project/settings_file.h"

namespace kv16 {

// At a window's load: when colouring by velocity is on, switches it off and
// remembers it; true when it did (the frame then checks "one color/ trace").
bool Hold_Colour_By_Velocity(Settings& settings);
// At its unload: switches colouring by velocity on again when it was held.
void Release_Colour_By_Velocity(Settings& settings);

}  // namespace kv16
