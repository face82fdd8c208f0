#include "conversion/hub/hub_windows.h"

#include <memory>

#include "conversion/hub/editor_window.h"
#include "conversion/hub/pick_edit_tool.h"
#include "conversion/hub/splitter_window.h"
#include "conversion/hub/su_file_utility_window.h"
#include "conversion/hub/window_registry.h"
#include "conversion/hub/zip_tool.h"

namespace conversion {

void register_hub_windows(WindowRegistry& registry) {
  registry.add({"editor", [] { return std::make_unique<EditorWindow>(); }, OnClose::kUnload});
  registry.add_tool("pick_edit", [] { Command8_Click(); });
  registry.add_tool("zip", [] { Command5_Click(); });
  registry.add({"spliter", [] { return std::make_unique<SplitterWindow>(); }, OnClose::kUnload});
  registry.add(
      {"rezize", [] { return std::make_unique<SuFileUtilityWindow>(); }, OnClose::kUnload});
}

}  // namespace conversion
