#pragma once
// The SU and SEG-Y utility windows of conversion.

namespace conversion {

class WindowRegistry;

// Adds "SEGY" (SEG-Y to SU) and "SU2SGY" (SU to SEG-Y) to the registry.
void register_suutil_windows(WindowRegistry& registry);

}  // namespace conversion
