#pragma once
// Colouring of the travel-time curves by velocity held off while an
// interpretation window that draws curves in colours of its own is open
// (core, no Qt). The hold is program-wide: the window that took it gives it
// back at its unload.

#include "kv16/project/settings_file.h"

namespace kv16 {

// True while a window holds Color_By_Velocity off.
bool& Color_Choice_Saved();

// At a window's load: when colouring by velocity is on, switches it off and
// remembers it; true when it did (the frame then checks "one color/ trace").
bool Hold_Colour_By_Velocity(Settings& settings);
// At its unload: switches colouring by velocity on again when it was held.
void Release_Colour_By_Velocity(Settings& settings);

}  // namespace kv16
