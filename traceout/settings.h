#pragma once
// traceout's settings file "TRACEOUT2.ini" (settings folder), section
// Draw_Parameter: the drawing program, the layout values and the check boxes.
//
// Values are texts. Numbers are written in the plain form ("2000", "1.5"),
// check boxes as "0", "1" or "2"; a check-box value that is none of these
// reads as 0 (cleared). The drawing program's path is read whole; the other
// values are cut to 49 bytes, as the settings have always been read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/profile.h"
#include "shared/result.h"
#include "traceout/traceout_state.h"

namespace traceout {

inline constexpr std::string_view kSettingsFileName = "TRACEOUT2.ini";
inline constexpr std::string_view kSettingsSection = "Draw_Parameter";

// Check-box values: 0 cleared, 1 checked, 2 greyed.
struct SettingsChecks {
  std::int16_t egal = 1;
  std::int16_t fold = 0;
  std::int16_t inverse = 0;
  std::int16_t topo = 0;
  std::int16_t time = 0;
  std::int16_t dead = 0;
  std::int16_t velocity = 0;
  std::int16_t crop = 0;
  bool operator==(const SettingsChecks&) const = default;
};

// The fields the settings fill, as texts for the window to set (their change
// rules then round Text4 to Text7 and Text10).
struct SettingsFields {
  std::string Text4;   // plot width, mm: Large_plot / 56.7
  std::string Text5;   // profile height, mm: Haut_plot / 56.7
  std::string Text6;   // total time, ms
  std::string Text7;   // time-line spacing, ms
  std::string Text10;  // label spacing
  std::string Text12;  // trace size factor
  std::string Text13;  // Orient1
  std::string Text14;  // Orient2
  SettingsChecks checks;
};

// settings_file("TRACEOUT2.ini").
std::filesystem::path settings_path();

// Lecture_Parametres: the seventeen keys into the state (Graphical_Prog,
// Large_plot, Enlarge, Haut_plot, Time_plot, Time_Line, Label_Spacing) and
// the fields; a missing key gives its default.
SettingsFields Lecture_Parametres(TraceoutState& state, const korvane::Profile& profile);

// Ecriture_Parametres: the seventeen keys from the state, the side labels
// and the check boxes, in the order the settings have always been written.
// A key that cannot be written is skipped; the first failure is returned.
korvane::Status Ecriture_Parametres(const TraceoutState& state, std::string_view text13,
                                    std::string_view text14, const SettingsChecks& checks,
                                    korvane::Profile& profile);

}  // namespace traceout
