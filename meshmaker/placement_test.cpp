// The XYZ window opens inside the screen wherever the window system puts
// it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include "meshmaker/xyz_window.h"
#include "platform/test_screens.h"

namespace meshmaker {
namespace {

TEST(MeshmakerPlacement, TheXyzWindowOpensInsideTheScreen) {
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    XyzWindow window;
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "meshmaker"));
  }
}

}  // namespace
}  // namespace meshmaker
