// The parameters window opens inside the screen wherever the window system
// puts it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include "platform/test_screens.h"
#include "traceout/parameters_window.h"

namespace traceout {
namespace {

TEST(TraceoutPlacement, TheParametersWindowOpensInsideTheScreen) {
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    TraceoutState state;
    Parameters window(state);
    window.Form_Load({});
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "traceout"));
  }
}

}  // namespace
}  // namespace traceout
