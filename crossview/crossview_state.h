#pragma once
// crossview's program-wide values and the boxes of its window that the
// drawing and the computations read. The core works on these texts and
// colours as the window holds them; the window copies its controls in and
// out (crossview_windows), so that every rule here runs headless.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/csv_text.h"
#include "shared/page_document.h"

namespace crossview {

using korvane::PageColour;

inline constexpr const char* kMsgTitle = "Korvane Seismic Profile 1.1";
inline constexpr const char* kCaption = "Seismic profile drawing 1.2";
inline constexpr int kColourCount = 16;

// One selected station of the profile, in file order.
struct ProfileEntry {
  int32_t station = 0;
  double x = 0, y = 0, z = 0;
  int32_t v1 = 0;
  double e1 = 0;
  int32_t v2 = 0;
  double e2 = 0;
  int32_t v3 = 0;
  double e3 = 0;
  int32_t v4 = 0;
  double distance = 0;  // along the profile from the first selected station, metres
};

// The parameter boxes, check boxes and colour boxes, with their design values.
struct Boxes {
  std::string Text1;                                   // CSV path
  std::string Text2 = "10";                            // datum level
  std::string Text3 = "8";                             // font size
  std::string Text4 = "200";                           // velocity step (shown only)
  std::string Text5 = "200";                           // profile length, mm
  std::string Text6 = "100";                           // profile height, mm
  std::string Text7 = "5";                             // last layer thickness
  std::string Text8 = "3";                             // log width, mm
  std::string Text10 = "Seismic refraction profiles";  // plot title
  std::string Text11 = "300";                          // min velocity
  std::string Text12 = "3500";                         // max velocity
  std::string Text13 = "1000";                         // vertical scale
  std::string Text14 = "250";                          // horizontal scale
  std::string Text16 = "40";                           // PR distance
  std::string Text17 = "90";                           // station label angle
  std::string Text18;                                  // reference-point file
  std::string font_name = "Arial";                     // ListePolices2
  PageColour Text9 = 0x800000;                         // topographic line colour
  PageColour Text15 = 255;                             // correlation line colour
  bool Check1 = true;                                  // colour scale
  bool Check2 = true;                                  // topo line
  bool Check3 = true;                                  // velocity labels
  bool Check4 = true;                                  // elevation lines
  bool Check5 = true;                                  // correlation lines
  bool Check6 = true;                                  // scale text
  bool Check7 = true;                                  // station names
  bool Check8 = true;                                  // fill
  bool Check9 = true;                                  // border
  bool Check10 = false;                                // velocity inside the log
  bool Check11 = false;                                // log to base
  // Text101 .. Text116: background colour and text (class label).
  std::array<PageColour, kColourCount> colours{};
  std::array<std::string, kColourCount> labels{};
  // Text117 .. Text119 and their red, green, blue boxes Text120 .. Text128.
  std::array<PageColour, 3> anchors{};
  std::array<std::string, 3> anchor_texts{};
  std::array<std::array<std::string, 3>, 3> components{};
};

struct CrossviewState {
  std::string CSV_Path;
  std::string CSV_File_Name;
  std::string Data_Folder;
  std::string PR_File;
  int32_t Station_Count = 0;
  int32_t File_First_Station = 0;
  int32_t First_Station = 0;  // 0: no profile loaded
  int32_t Last_Station = 0;
  int32_t Grid_Rows = 0;
  // The selected stations; entries past these up to Grid_Rows read as 0.
  std::vector<ProfileEntry> Profile_Data;
  double Max_Thickness = 0;
  double Profile_Length = 0;
  double Datum_Level = 0;
  double Echelle_X = 0;
  double Echelle_Z = 0;
  double Profile_Bottom = 9999;
  double Profile_Height = 0;
  // DataGrid's cells as the table was loaded (row 0: headings).
  std::vector<korvane::CsvRow> grid;
  Boxes boxes;
  korvane::PageMargins margins{1134, 1134, 1134, 1134};
};

// The leading number of a box's text.
double value_of(const std::string& text);

// Every occurrence of `find` replaced, searching on from one character after
// each replacement's start in the changed text, so a match that the
// replacement moves onto that position is not seen (a blank by nothing
// leaves one of two blanks, two of four). An empty `find` changes nothing.
void Remplace_Chaine(std::string& text, const std::string& find, const std::string& replacement);

// The text padded on the left with blanks to 5 characters.
std::string pad5(const std::string& text);

}  // namespace crossview
