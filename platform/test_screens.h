#pragma once
// The two screens of the window-placement tests (test main
// korvane::qt_screens_test_main): a large one and, to its right and lower
// down, a small one, each wholly available (no task bar), in pixels at 96
// dots per inch.

#include <QRect>

namespace korvane::testing {

inline constexpr QRect kLargeScreen{0, 0, 1600, 1000};
inline constexpr QRect kSmallScreen{1600, 100, 1024, 768};

}  // namespace korvane::testing
