#include "conversion/importers/importers_windows.h"

#include <memory>

#include "conversion/hub/window_registry.h"
#include "conversion/importers/abem_window.h"
#include "conversion/importers/ambrogeo_window.h"
#include "conversion/importers/ascii_column_window.h"
#include "conversion/importers/ascii_table_window.h"
#include "conversion/importers/bison5000_window.h"
#include "conversion/importers/dolang_window.h"
#include "conversion/importers/dt1_window.h"
#include "conversion/importers/dzt_window.h"
#include "conversion/importers/es1225_window.h"
#include "conversion/importers/generic_binary_window.h"
#include "conversion/importers/oyo_window.h"
#include "conversion/importers/pasi_window.h"
#include "conversion/importers/ramac_window.h"
#include "conversion/importers/segb_window.h"

namespace conversion {

void register_importers_windows(WindowRegistry& registry) {
  registry.add({"abem", [] { return std::make_unique<AbemWindow>(); }, OnClose::kUnload});
  registry.add({"Ambrogeo", [] { return std::make_unique<AmbrogeoWindow>(); }, OnClose::kHide});
  registry.add({"XASCII2SU", [] { return std::make_unique<XAscii2SuWindow>(); }, OnClose::kUnload});
  registry.add({"Bison", [] { return std::make_unique<BisonWindow>(); }, OnClose::kHide});
  registry.add({"oyo", [] { return std::make_unique<OyoWindow>(); }, OnClose::kHide});
  registry.add({"es1225", [] { return std::make_unique<Es1225Window>(); }, OnClose::kUnload});
  registry.add({"SEGB", [] { return std::make_unique<SegbWindow>(); }, OnClose::kHide});
  registry.add({"pasi", [] { return std::make_unique<PasiWindow>(); }, OnClose::kUnload});
  registry.add({"ASCII2SU", [] { return std::make_unique<Ascii2SuWindow>(); }, OnClose::kUnload});
  registry.add({"DZT2",
                [&registry] {
                  return std::make_unique<Dzt2Window>([&registry] { registry.show("ASCII2SU"); });
                },
                OnClose::kHide});
  registry.add({"DOLANG", [] { return std::make_unique<DolangWindow>(); }, OnClose::kUnload});
  registry.add({"DT1", [] { return std::make_unique<Dt1Window>(); }, OnClose::kUnload});
  registry.add({"Radar_F", [] { return std::make_unique<RamacWindow>(); }, OnClose::kUnload});
  registry.add({"quorforme", [] { return std::make_unique<QuorformeWindow>(); }, OnClose::kHide});
}

}  // namespace conversion
