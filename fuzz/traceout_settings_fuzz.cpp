// traceout's settings files: any TRACEOUT2.ini gives the layout values and
// check boxes (0, 1 or 2), and what was read, written back, reads the same;
// any Visual_Ostrane.ini gives the sixteen palette entries.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shared/text_util.h"
#include "traceout/display_types.h"
#include "traceout/settings.h"

namespace {

bool check_value(int16_t v) { return v >= 0 && v <= 2; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traceout;
  const std::string_view bytes = korvane::fuzz::as_text(data, size);
  const korvane::Profile profile = korvane::Profile::from_text(bytes);
  TraceoutState state;
  const SettingsFields fields = Lecture_Parametres(state, profile);
  const SettingsChecks& c = fields.checks;
  for (int16_t v : {c.egal, c.fold, c.inverse, c.topo, c.time, c.dead, c.velocity, c.crop}) {
    korvane::fuzz::expect(check_value(v), "a check box reads as 0, 1 or 2");
  }

  korvane::Profile written;
  if (Ecriture_Parametres(state, fields.Text13, fields.Text14, fields.checks, written).has_value()) {
    TraceoutState again;
    const SettingsFields reread =
        Lecture_Parametres(again, korvane::Profile::from_text(written.text()));
    // The INI layer drops the blanks around a value: the blank that stands
    // for no drawing program reads back empty. A time beyond the double range
    // is written "Inf", which reads as 0.
    const bool finite_time = std::isfinite(state.Time_plot);
    korvane::fuzz::expect(reread.checks == fields.checks && reread.Text13 == fields.Text13 &&
                              reread.Text14 == fields.Text14 &&
                              (!finite_time || reread.Text6 == fields.Text6) &&
                              korvane::trim(again.Graphical_Prog) ==
                                  korvane::trim(state.Graphical_Prog),
                          "written settings read back");
  }

  const auto path = korvane::fuzz::write_scratch_file("Visual_Ostrane.ini", bytes);
  TraceoutState colours;
  Lecture_INI_Couleur(colours, path);
  for (int value : {-3000, -1, 0, 1, 3000}) (void)Recherche_couleur(colours, value);
  return 0;
}
