// The main window opens inside the screen wherever the window system puts
// it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include "crossview/profile_window.h"
#include "platform/test_screens.h"

namespace crossview {
namespace {

TEST(CrossviewPlacement, TheMainWindowOpensInsideTheScreen) {
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    Main window;
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "crossview"));
  }
}

}  // namespace
}  // namespace crossview
