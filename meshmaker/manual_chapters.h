#pragma once
// The chapters of meshmaker's manual (manual/XYZ_edit.rtf, the main window's
// "Info" tab): one a window of the program, headed by its title bar, in the
// manual's order; manual_test.cpp checks them against the windows.
#include <string_view>

namespace meshmaker {

inline constexpr std::string_view kManualChapters[] = {
    "Ostrane XYZ Editor 1.0",  // XyzWindow, the main window
    "BMP/JPG Map background",  // ScanMapWindow, from "BMP background"
};

}  // namespace meshmaker
