#pragma once
// sheetout's settings: its own file "KV5PRINT2.ini" (page margins, drawing
// program, plot size, times, orientation words, arc angle, the sixteen
// travel-time colours), read and written, and the language and length unit
// that it only reads from kv16's Korvan32.INI.

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/profile.h"
#include "shared/result.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

inline constexpr std::string_view kSettingsFileName = "KV5PRINT2.ini";

// What reading hands the window: the margins for the preview and the field
// texts whose change rules then apply them.
struct SettingsTexts {
  double Left_Margin = 2268;   // twips
  double Upper_Margin = 2268;  // twips
  std::string Text8;           // left margin, mm
  std::string Text9;           // upper margin, mm
  std::string Text4;           // plot width, mm
  std::string Text5;           // plot height, mm
  std::string Text6;           // total time to draw
  std::string Text7;           // time line step
  std::string Text17;          // circle angle
  int16_t vertical = 0;        // the check box "vertical"
};

// Lecture_INI: reads sheetout's keys from `own` into `state` (Drawing_Program
// and Project_Dir whole, the other values cut to 49 bytes; numbers by their
// leading number, 0 when there is none; colours rounded to 32 bits, a value
// beyond that keeping its default), then Langue and Units from `korvan32`.
SettingsTexts Lecture_INI(const korvane::Profile& own, const korvane::Profile& korvan32,
                          SheetoutState& state);

// Ecriture_INI: writes sheetout's keys into `own` in their order, numbers in
// the plain form and colours in the signed form (" 69782"); other keys and
// lines stay. A key the file cannot hold is skipped and the others written;
// the first such failure is given back.
korvane::Status Ecriture_INI(korvane::Profile& own, const SheetoutState& state, double left_margin,
                             double upper_margin);

// The same on the files of the settings folder. Reading: missing files give
// the defaults; a file that cannot be read gives the defaults too, and its
// error. Writing keeps the file as it was when it cannot be read or saved.
korvane::Result<SettingsTexts> read_settings_files(SheetoutState& state);
korvane::Status write_settings_file(const SheetoutState& state, double left_margin,
                                    double upper_margin);

}  // namespace sheetout
