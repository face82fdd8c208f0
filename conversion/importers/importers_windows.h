#pragma once
// The windows of conversion/importers, registered by main.cpp.

namespace conversion {

class WindowRegistry;

// Adds the importer windows: "abem" and "XASCII2SU" are unloaded when they
// close, "Ambrogeo" and "Bison" kept (their lists emptied).
void register_importers_windows(WindowRegistry& registry);

}  // namespace conversion
