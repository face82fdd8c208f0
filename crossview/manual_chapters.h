#pragma once
// The chapters of crossview's manual (manual/crossview.rtf, the "How to draw
// profiles" tab): one a window of the program, headed by its title bar;
// each tab of the window is a section. manual_test.cpp checks them.
#include <string_view>

namespace crossview {

inline constexpr std::string_view kManualChapters[] = {"Seismic profile drawing 1.2"};

}  // namespace crossview
