#pragma once
// picker's help file. The program opens "KORVANE.HLP" at a context number
// (999, the main window's); here the suite's guide kv16.pdf stands in for it,
// opened at the page of the section of the context's window, which the
// guide's index kv16.chapters (page TAB heading) beside it names.

#include <array>
#include <filesystem>
#include <string>

namespace picker {

inline constexpr const char* kHelpFileName = "KORVANE.HLP";
inline constexpr int kMainHelpContext = 999;

// The titles of the windows picker opens, the main window's first: the guide
// has a section headed by each.
inline constexpr std::array<const char*, 9> kPickerWindowTitles = {
    "QuorPointer 1.1", "Kill Trace", "Inverser",       "Mute Y",      "Mute Poly",
    "Options - Zoom",  "Zoom",       "Check Pointing", "Informations"};

struct HelpPlace {
  std::filesystem::path document{};  // program folder/manual/kv16.pdf
  int page = 1;                      // 1 when the index or the section is missing
};

// Where the help of `context` is: the guide in the program folder's manual
// folder, at the page of the context's section (the main window's for 999
// and for a context of no window of its own).
HelpPlace help_place(const std::filesystem::path& program_folder, int context);

}  // namespace picker
