#pragma once
// The chapters of conversion's manual (manual/utility.rtf, shown on the start
// window's "Info" tab): one a window the start window opens, headed by the
// window's title bar (blanks around it removed), in the manual's order.
// manual_test.cpp opens each window from its entry and checks its title and
// the manual's headings against this table.
#include <string_view>

namespace conversion {

struct ManualChapter {
  std::string_view heading = {};  // the window's title bar
  std::string_view entry = {};  // the start window's control that opens it; empty: the start window
  std::string_view window = {};  // the window's name; empty: the start window
};

inline constexpr ManualChapter kManualChapters[] = {
    {.heading = "SU file utilities 1.2"},
    {.heading = "SEG-Y to SU", .entry = "Option2", .window = "SEGY"},
    {.heading = "Conversion SEG-D to SU", .entry = "Option13", .window = "Convert"},
    {.heading = "Conversion KGS Integers to SU", .entry = "Option3", .window = "Convert"},
    {.heading = "Conversion KGS-FPT to SU", .entry = "Option9", .window = "Convert"},
    {.heading = "ABEM mark 3 to SU", .entry = "Option5", .window = "abem"},
    {.heading = "Dolang to SU ver. 1.2", .entry = "Option6", .window = "DOLANG"},
    {.heading = "Ostrane Seismic file converter", .entry = "Option7", .window = "quorforme"},
    {.heading = "SEG_B to SU", .entry = "Option20", .window = "SEGB"},
    {.heading = "SEG-1 / ES-1225 to SU (min=2 records)", .entry = "Option4", .window = "es1225"},
    {.heading = "Bison 5000", .entry = "Option14", .window = "Bison"},
    {.heading = "Bison2 conversion using Bison2SU", .entry = "Option25", .window = "Bison2su"},
    {.heading = "OYO McSEIS 170 to SU conversion", .entry = "Option10", .window = "oyo"},
    {.heading = "Ambrogeo files", .entry = "Option19", .window = "Ambrogeo"},
    {.heading = "LCM-112", .entry = "Option16", .window = "pasi"},
    // One chapter for the two ASCII importers, which share their title.
    {.heading = "ASCII to SU", .entry = "Option23", .window = "XASCII2SU"},
    {.heading = "ASCII to SU", .entry = "Option23", .window = "ASCII2SU"},
    {.heading = "Add Seismic Unix files", .entry = "Commandp4", .window = "Add_SU_files"},
    {.heading = "SU File extraction", .entry = "Command12", .window = "Add_file"},
    {.heading = "Ostrane File spliter", .entry = "Commandp5", .window = "spliter"},
    {.heading = "Reverse channels", .entry = "Commandp12", .window = "reversex"},
    {.heading = "SU file utility", .entry = "Command9", .window = "rezize"},
};

}  // namespace conversion
