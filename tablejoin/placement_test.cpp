// The main window opens inside the screen wherever the window system puts
// it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include "platform/test_screens.h"
#include "tablejoin/join_window.h"

namespace tablejoin {
namespace {

TEST(TablejoinPlacement, TheMainWindowOpensInsideTheScreen) {
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    Add window;
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "tablejoin"));
  }
}

}  // namespace
}  // namespace tablejoin
