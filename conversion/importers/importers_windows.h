#pragma once
// The windows of conversion/importers, registered by main.cpp.

namespace conversion {

class WindowRegistry;

// Adds the importer windows: "abem", "XASCII2SU", "ASCII2SU", "es1225",
// "pasi", "DOLANG", "DT1" and "Radar_F" are unloaded when they close, the others kept (their lists
// emptied). "DZT2" opens "ASCII2SU" through the registry, which must outlive
// the windows.
void register_importers_windows(WindowRegistry& registry);

}  // namespace conversion
