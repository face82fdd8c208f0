// The parameters window opens inside the screen wherever the window system
// puts it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include "platform/test_screens.h"
#include "sheetout/parameters_window.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {
namespace {

TEST(SheetoutPlacement, TheParametersWindowOpensInsideTheScreen) {
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    SheetoutState state;
    ParametersWindow window(state);
    window.Form_Load({});
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "sheetout"));
  }
}

}  // namespace
}  // namespace sheetout
