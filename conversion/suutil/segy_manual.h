#pragma once
// The chapters of the SEG-Y window's manual (manual/seg.rtf, its "SEG-Y
// info" tab): the window itself, by its title bar; each tab of the window
// is a section of it. manual_test.cpp (conversion/hub) checks them.
#include <string_view>

namespace conversion {

inline constexpr std::string_view kSegyManualChapters[] = {"SEG-Y to SU"};

}  // namespace conversion
