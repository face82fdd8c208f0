// sheetout's settings: any KV5PRINT2.ini and Korvan32.INI give the page
// values (the input cut in two at the first NUL byte), and what was read,
// written back, reads the same.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "sheetout/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sheetout;
  const auto parts = korvane::fuzz::split_once(korvane::fuzz::as_text(data, size),
                                               std::string_view("\0", 1));
  const korvane::Profile own = korvane::Profile::from_text(parts.head);
  const korvane::Profile korvan32 = korvane::Profile::from_text(parts.tail);
  SheetoutState state;
  const SettingsTexts texts = Lecture_INI(own, korvan32, state);

  korvane::Profile written;
  if (!std::isfinite(texts.Left_Margin) || !std::isfinite(texts.Upper_Margin)) return 0;
  if (Ecriture_INI(written, state, texts.Left_Margin, texts.Upper_Margin).has_value()) {
    SheetoutState again;
    const SettingsTexts reread =
        Lecture_INI(korvane::Profile::from_text(written.text()), korvan32, again);
    // An angle beyond the double range is written "Inf", which reads as 0.
    const bool finite = texts.Text17.find("Inf") == std::string::npos &&
                        texts.Text17.find("NaN") == std::string::npos;
    korvane::fuzz::expect((!finite || reread.Text17 == texts.Text17) && reread.vertical == texts.vertical,
                          "written settings read back");
  }
  return 0;
}
