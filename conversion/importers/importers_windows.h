#pragma once
// The windows of conversion/importers, registered by main.cpp.

namespace conversion {

class WindowRegistry;

// Adds the importer windows: "abem", "XASCII2SU", "es1225" and "pasi" are unloaded
// when they close, the others kept (their lists emptied).
void register_importers_windows(WindowRegistry& registry);

}  // namespace conversion
