#pragma once
// The program-wide values of traceout: the SU file being laid out, the
// section's layout values and the amplitude palette. traceout keeps one
// instance behind traceout::state(); computations take a reference, so tests
// build their own.
//
// Conventions: traces are numbered from 1 as in the SU file; page lengths are
// twips (56.7 a millimetre) from the paper's top-left corner; times are
// milliseconds unless the name says microseconds; colours 0x00BBGGRR.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace traceout {

// Title of traceout's message boxes, also the running page text's middle.
inline constexpr const char* kMessageTitle = "Ostrane Traceout 2.0";

struct TraceoutState {
  // --- The SU file -----------------------------------------------------------
  std::string SU_File;
  std::string SU_Folder;  // folder of SU_File, ending in "/"; empty for none
  std::int32_t Trace_Count = 0;
  std::int32_t Nb_Samples = 0;
  std::int16_t Sample_Interval = 0;  // dt, microseconds
  // Samples of the trace being drawn, index 0 for sample 1.
  std::vector<float> Trace_Samples;

  // --- Display ---------------------------------------------------------------
  // "normal", "wiggle", "area", "color" or "grey"; empty until a type is
  // chosen, which the section drawing reads as "normal".
  std::string Display_Type;
  // Amplitude palette, entries 1 to 16 at indexes 0 to 15.
  std::array<std::int32_t, 16> Couleur_Amplitude = {};
  // Largest |sample| of the reference trace.
  float Max_Amplitude = 0;
  // Largest deflection of a trace, twips (Trace_Spacing / 1.6).
  float Clip_Width = 0;

  // --- The section of the last layout ----------------------------------------
  std::int32_t First_Trace = 0;
  std::int32_t Last_Trace = 0;
  std::int32_t Samples_To_Draw = 0;
  std::int32_t First_Sample = 0;  // first sample drawn of the current trace
  double Trace_Spacing = 0;       // twips between trace centres
  double Left_Margin = 0;         // twips, the page's left margin

  // --- Settings (TRACEOUT2.ini), refreshed by each layout ---------------------
  std::string Graphical_Prog = " ";
  double Large_plot = 2000;  // plot width, twips
  double Haut_plot = 2000;   // profile height, twips
  double Time_plot = 0;      // total time to draw, ms
  double Time_Line = 100;    // time-line spacing, ms
  double Label_Spacing = 5;  // traces between labels
  double Enlarge = 1;        // trace size factor

  // --- This session only --------------------------------------------------------
  // The velocity model chosen for an SU file that has none beside it, by the
  // SU file's path: the next layouts of that file take it without asking.
  std::map<std::string, std::filesystem::path> Chosen_Velocity_Files;
};

// traceout's one instance.
TraceoutState& state();

// A message for the window to show, in the order the core gives them; every
// one carries kMessageTitle.
enum class NoticeIcon { kInformation, kExclamation, kCritical };
struct Notice {
  std::string text;
  NoticeIcon icon = NoticeIcon::kInformation;
  bool operator==(const Notice&) const = default;
};
using NoticeFn = std::function<void(const Notice&)>;

}  // namespace traceout
