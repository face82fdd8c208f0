#pragma once
// The program-wide values of sheetout: the project it prints, its own values
// of the page and the drawing, and its settings. sheetout keeps one instance
// behind sheetout::state(); computations take a reference, so tests build
// their own.
//
// Conventions (as the project model's): shots 1 to Nb_Shots and receivers 1
// to Nb_Geophones, element 0 unused; times in ms, lengths in the project's
// unit, page lengths in twips (56.7 a millimetre) or millimetres where the
// name says so; colours 0x00BBGGRR.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "shared/csv_text.h"

namespace sheetout {

// Title of sheetout's message boxes.
inline constexpr const char* kMessageTitle = "KORVANE Printer 2.3";

// Receiver_Table row 13 holds the horizontal distance of a receiver from the
// line origin (Distances_Horizontales); sheetout never reads kv16's E3 there.
inline constexpr int kHorizontalDistanceRow = 13;

// The default travel-time colours, Color1 to Color16 (dark red through pale
// red, then pale blue to dark blue). The middle two of that scale are near
// white and would not show on paper: colours 7 and 8 are dark green (32768)
// and purple (12583104) instead of 16514047 and 16775929.
inline constexpr std::array<std::uint32_t, 16> kDefaultTravelTimeColours = {
    69782,    71646,    2177022,  5662718,  10463743, 14278143, 32768,    12583104,
    16764095, 16689042, 16677722, 16662544, 14691841, 12592897, 11346689, 11084545};

struct SheetoutState {
  // --- The project -------------------------------------------------------
  kv16::ProjectModel project;
  // Largest pick of the project, ms.
  double Max_Pick_Time = 0;
  // First and last shot on the line itself, and the horizontal position of
  // the line shots (index 0 unused), from Distances_Horizontales.
  int16_t First_Line_Shot = 0;
  int16_t Last_Line_Shot = 0;
  std::vector<double> Shot_Horizontal_Position;
  // The results table (results CSV): row 0 the headings; empty without a CSV.
  std::vector<korvane::CsvRow> results;

  // --- Page and drawing ------------------------------------------------------
  int16_t Plot_Type = 0;    // 0 to 3 travel times, 4 to 7 depth sections
  int16_t Plot_Choice = 0;  // the list's selection
  bool Black_White = false;
  bool Color_By_Shot = false;
  double Y_Factor = 1;
  double Plot_Width_mm = 0;
  double Plot_Height_mm = 0;
  double XY_Ratio = 1;
  double Left_Margin_Twips = 0;
  double Max_Elevation = 0;
  double Min_Elevation = 0;
  double Y_Scale = 0;
  std::uint32_t Curve_Color = 0;
  std::uint32_t Shot_Mark_Color = 0;
  std::array<double, 6> Velocity_Limits = {};
  std::string Label_Text;
  std::string Method_Title;

  // --- Settings (KV5PRINT2.ini, and Korvan32.INI's language and unit) -------
  std::string Drawing_Program = " ";
  double Plot_Width_Twips = 2000;
  double Plot_Height_Twips = 2000;
  double Time_To_Draw = 0;
  double Time_Line_Step = 100;
  double Circle_Angle = 20;  // degrees, half opening of the depth arcs
  std::string Orient_Left = "West";
  std::string Orient_Right = "East";
  // TT_Color_1 .. TT_Color_16 at indexes 1 to 16; index 0 unused.
  std::array<std::uint32_t, 17> TT_Color = {};
  std::string Length_Unit = "meters";
  kv16::LanguageFlags language;

  SheetoutState();
};

// sheetout's one instance.
SheetoutState& state();

// A message for the window to show, in the order the core gives them.
enum class NoticeIcon { kNone, kInformation, kExclamation, kCritical };
struct Notice {
  std::string text;
  NoticeIcon icon = NoticeIcon::kNone;
  bool titled = false;  // carries kMessageTitle; otherwise the box's default title
  bool operator==(const Notice&) const = default;
};
using NoticeFn = std::function<void(const Notice&)>;

}  // namespace sheetout
