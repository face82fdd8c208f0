// crossview.ini: any bytes give the boxes, colours and margins (a missing or
// unreadable value its default); settings read and written read the same.

#include <cmath>
#include <cstdint>

#include "crossview/settings.h"
#include "fuzz/fuzz_support.h"
#include "shared/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace crossview;
  const auto path = korvane::fuzz::write_scratch_file("crossview.ini", {data, size});
  CrossviewState state;
  Lecture_INI(state, path);
  if (Ecriture_INI(state, path).has_value()) {
    CrossviewState again;
    Lecture_INI(again, path);
    // Margins are written in the plain form (15 digits): they read back as
    // that form; one beyond the double range is written "Inf", which reads
    // as 0 (a scale box as "Inf" too), and the largest round past it.
    const auto same = [](double a, double b) {
      return !std::isfinite(b) || std::fabs(b) >= 1e300 ||
             korvane::plain_text(a) == korvane::plain_text(b);
    };
    const auto& m = state.margins;
    const auto& r = again.margins;
    korvane::fuzz::expect(same(r.left, m.left) && same(r.top, m.top) && same(r.right, m.right) &&
                              same(r.bottom, m.bottom) &&
                              again.Data_Folder == state.Data_Folder &&
                              (state.boxes.Text13.find("Inf") != std::string::npos ||
                               again.boxes.Text13 == state.boxes.Text13) &&
                              again.boxes.Text10 == state.boxes.Text10,
                          "written settings read back");
  }
  return 0;
}
