#pragma once
// The settings of picker, kept in PICKER.INI in the settings folder: read
// after every film that is read, written when the program quits.

#include <filesystem>

#include "shared/result.h"

namespace picker {

inline constexpr const char* kSettingsFileName = "PICKER.INI";

struct PickerSettings {
  int gain = 10;                  // [Tools] Gain
  bool zoom = false;              // [Tools] Zoom
  bool limited_area = false;      // [Tools] Limited_Area
  int polarity = 0;               // [Tools] Polarity: 0 None, 1 Positive, 2 Negative, 3 All
  int display = 2;                // [Options] Display: 1, 2, or 5 for "Fit in Window"
  int film_ratio = 2;             // [Options] Film_Ratio: 1 Each Trace, 2 All Film
  bool save_fbp_auto = false;     // [Options] Save_FBP_Auto
  bool save_film_auto = false;    // [Options] Save_Film_Auto
  bool kill_traces_auto = false;  // [Options] Kill_Traces_Auto
  int zoom_window_size = 1;       // [Options] Zoom_Window_Size: 0 Big, 1 Small
  int zoom_size = 2;              // [Options] Zoom_Size: 2 ... 10
  bool zoom_vertical_axe = true;  // [Options] Zoom_Vertical_Axe
};

// PICKER.INI in the settings folder.
std::filesystem::path settings_path();

// The settings in the file; missing keys (or a missing file) take the
// defaults above. Yes/no keys are integers, any value but 0 meaning yes.
PickerSettings read_settings(const std::filesystem::path& path);

// Writes the twelve keys in table order, keeping every other line.
korvane::Status write_settings(const std::filesystem::path& path, const PickerSettings& settings);

}  // namespace picker
