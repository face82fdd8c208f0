#pragma once
// The steering boxes of the XYZ window as plain data: their start lists, the
// column-role boxes for a column count, and the texts the window shows.
// No Qt here, so the rules are tested without a window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meshmaker {

inline constexpr std::string_view kProgramTitle = "Ostrane XYZ Editor 1.0";
// The answer of Filter_Key_Warn to every refused key, digits included.
inline constexpr std::string_view kRefusedKeyMessage = "Only integer value...";

// A box's list and the item selected at start (an index into it).
struct ComboList {
  std::vector<std::string_view> items;
  int selected;
};
ComboList factor_list();   // Combo2, Combo3: "1" ... "10000", "10"
ComboList spacing_list();  // Combo4: "1" ... "25", "5"
ComboList percent_list();  // Combo5: " 1%" ... "100%", "20%"
ComboList columns_list();  // Combo10: "4" ... "10", "4"

// What change_Nb_Col does to the four role boxes (station, X, Y, Z) for the
// value of the column-count box.
struct RoleBoxes {
  bool shown = false;
  // The new lists and selections (items "1".."N", selections 1, 2, 3, 4);
  // no value when the lists and selections stay as they were (a count of 4
  // or less, above 10, or not whole).
  std::optional<int32_t> refill_count{};
};
RoleBoxes change_Nb_Col(double count);

// Allowed keys of the window's numeric boxes (Backspace always passes).
inline constexpr std::string_view kGridKeys = ".0123456789";
inline constexpr std::string_view kFactorKeys = "01";
inline constexpr std::string_view kSpacingKeys = "0123456789";
// Text3 takes a minus too: its tool tip promises subtraction.
inline constexpr std::string_view kShiftKeys = "-.0123456789";
inline constexpr std::string_view kRatioKeys = ".0123456789";      // Text5
inline constexpr std::string_view kLineSizeKeys = "0123456789";    // Text4
inline constexpr std::string_view kDegreeStepKeys = "0123456789";  // Text13

// File dialog of the XYZ file: the start-up filter and Command1's.
inline constexpr std::string_view kStartupFilter = "File txt |*.TXT|CSV format |*.CSV|All|*.*|";
inline constexpr std::string_view kSelectFilter = "File txt |*.TXT|CSV|*.csv|All|*.*|";
inline constexpr std::string_view kFileDialogTitle = "XYZ File selection";

}  // namespace meshmaker
