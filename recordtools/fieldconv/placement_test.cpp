// The converter's window opens inside the screen wherever the window system
// puts it, on the large and on the small test screen.
#include <gtest/gtest.h>

#include "platform/test_screens.h"
#include "recordtools/fieldconv/fieldconv_window.h"

namespace fieldconv {
namespace {

TEST(FieldconvPlacement, TheConverterWindowOpensInsideTheScreen) {
  for (const korvane::testing::SystemPlace& place : korvane::testing::kSystemPlaces) {
    SCOPED_TRACE(place.name);
    TForm1 window;
    EXPECT_TRUE(korvane::testing::opens_inside(window, place, "fieldconv"));
  }
}

}  // namespace
}  // namespace fieldconv
