// The spectrum window opens inside the screen wherever the window system
// puts it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/test_screens.h"
#include "recordtools/freqview/freqview_state.h"
#include "recordtools/freqview/spectrum_window.h"
#include "recordtools/freqview/test_su_file.h"
#include "shared/test_support.h"

namespace freqview {
namespace {

TEST(FreqviewPlacement, TheSpectrumWindowOpensInsideTheScreen) {
  const korvane::test_support::TempFolder folder("freqview-placement");
  const std::string path = (folder / "line.su").string();
  korvane::test_support::write_file(
      path, test_files::su_file_bytes(24, 256, 500, [](int trace, int sample) {
        return static_cast<float>(std::sin(0.05 * trace * sample));
      }));
  FreqviewState state;
  state.command_line = {
      .su_path = path, .first_sample = 0, .last_sample = 255, .first_trace = 1, .last_trace = 24};
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    TMain window(state);
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "freqview"));
  }
}

}  // namespace
}  // namespace freqview
