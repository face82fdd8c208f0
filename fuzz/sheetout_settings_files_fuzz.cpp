// sheetout's settings read from the settings folder: KV5PRINT2.ini and
// Korvan32.INI read as Lecture_INI reads their texts; a missing file gives
// the defaults, a file that cannot be read the defaults and its error.
// Input: a byte of options (bits 0 and 1: each file is there; bits 2 and 3:
// a folder stands in its place), then the two files cut at the first NUL.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/project/settings_file.h"
#include "sheetout/settings.h"

namespace {

bool same(const sheetout::SettingsTexts& a, const sheetout::SettingsTexts& b) {
  return a.Left_Margin == b.Left_Margin && a.Upper_Margin == b.Upper_Margin && a.Text8 == b.Text8 &&
         a.Text9 == b.Text9 && a.Text4 == b.Text4 && a.Text5 == b.Text5 && a.Text6 == b.Text6 &&
         a.Text7 == b.Text7 && a.Text17 == b.Text17 && a.vertical == b.vertical;
}

bool same(const sheetout::SheetoutState& a, const sheetout::SheetoutState& b) {
  return a.Drawing_Program == b.Drawing_Program && a.Plot_Width_Twips == b.Plot_Width_Twips &&
         a.Plot_Height_Twips == b.Plot_Height_Twips && a.Time_To_Draw == b.Time_To_Draw &&
         a.Time_Line_Step == b.Time_Line_Step && a.Circle_Angle == b.Circle_Angle &&
         a.Orient_Left == b.Orient_Left && a.Orient_Right == b.Orient_Right &&
         a.TT_Color == b.TT_Color && a.Length_Unit == b.Length_Unit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const uint8_t options = fields.byte();
  const auto parts = korvane::fuzz::split_once(fields.rest(), std::string_view("\0", 1));
  const auto folder = korvane::fuzz::fresh_folder("settings");
  setenv("KORVANE_WINDIR", folder.c_str(), 1);

  // Each file: there with its text, a folder in its place, or missing.
  const std::string_view texts[] = {parts.head, parts.tail};
  const std::string names[] = {std::string(sheetout::kSettingsFileName),
                               std::string(kv16::kSettingsFileName)};
  korvane::Profile profiles[2];
  bool readable = true;
  for (int k = 0; k < 2; ++k) {
    if (options & (4 << k)) {
      std::filesystem::create_directory(folder / names[k]);
      readable = false;
    } else if (options & (1 << k)) {
      korvane::fuzz::write_file(folder / names[k], texts[k]);
      profiles[k] = korvane::Profile::from_text(texts[k]);
    }
  }

  sheetout::SheetoutState state;
  const auto read = sheetout::read_settings_files(state);
  sheetout::SheetoutState expected_state;
  const sheetout::SettingsTexts expected =
      sheetout::Lecture_INI(profiles[0], profiles[1], expected_state);
  expect(read.has_value() == readable, "only a file that cannot be read is an error");
  expect(same(state, expected_state), "the files give the state their texts give");
  if (read) expect(same(*read, expected), "and the field texts");
  return 0;
}
