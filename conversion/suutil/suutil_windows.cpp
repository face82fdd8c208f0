#include "conversion/suutil/suutil_windows.h"

#include <memory>

#include "conversion/hub/window_registry.h"
#include "conversion/suutil/file_size_window.h"
#include "conversion/suutil/header_word_window.h"
#include "conversion/suutil/record_windows.h"
#include "conversion/suutil/repair_windows.h"
#include "conversion/suutil/segy_to_su_window.h"
#include "conversion/suutil/su_to_segy_window.h"
#include "conversion/suutil/sweep_words_window.h"
#include "conversion/suutil/vibroseis_window.h"

namespace conversion {

void register_suutil_windows(WindowRegistry& registry) {
  registry.add({"SEGY", [] { return std::make_unique<SegyToSuWindow>(); }, OnClose::kUnload});
  registry.add({"SU2SGY", [] { return std::make_unique<SuToSegyWindow>(); }, OnClose::kUnload});
  registry.add({"reversex", [] { return std::make_unique<ReverseWindow>(); }, OnClose::kUnload});
  registry.add({"Add_SU_files", [] { return std::make_unique<MergeWindow>(); }, OnClose::kUnload});
  registry.add({"Add_file", [] { return std::make_unique<ExtractWindow>(); }, OnClose::kUnload});
  registry.add(
      {"Stack_Time", [] { return std::make_unique<StackTimeWindow>(); }, OnClose::kUnload});
  registry.add({"substract", [] { return std::make_unique<SubtractWindow>(); }, OnClose::kUnload});
  registry.add({"FileSize", [] { return std::make_unique<FileSizeWindow>(); }, OnClose::kUnload});
  registry.add({"pick",
                [&registry] {
                  return std::make_unique<PickWindow>(conversion::state(),
                                                      [&registry] { registry.show("editor"); });
                },
                OnClose::kUnload});
  registry.add({"vibro", [] { return std::make_unique<VibroWindow>(); }, OnClose::kUnload});
  registry.add(
      {"vibroseis", [] { return std::make_unique<VibroseisWindow>(); }, OnClose::kUnload});
}

}  // namespace conversion
