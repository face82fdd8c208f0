#include "conversion/hub/hub_windows.h"

#include "conversion/hub/window_registry.h"

namespace conversion {

void register_hub_windows(WindowRegistry& registry) {
  // The hub's own windows (text editor, splitter, pick edits) join here as
  // they are built.
  (void)registry;
}

}  // namespace conversion
