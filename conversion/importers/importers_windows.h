#pragma once
// The windows of conversion/importers, registered by main.cpp.

namespace conversion {

class WindowRegistry;

// Adds the importer windows: "abem", "XASCII2SU" and "es1225" are unloaded
// when they close, the others kept (their lists emptied).
void register_importers_windows(WindowRegistry& registry);

}  // namespace conversion
