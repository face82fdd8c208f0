#pragma once
// The windows of conversion/hub, registered by main.cpp.

namespace conversion {

class WindowRegistry;

// Adds the hub folder's windows to the registry.
void register_hub_windows(WindowRegistry& registry);

}  // namespace conversion
