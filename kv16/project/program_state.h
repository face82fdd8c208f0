#pragma once
// The program-wide state of kv16: one project model, one set of settings and
// one display and interpretation state for the whole run, each reached
// through its accessor. Windows read and write them directly; computations
// take the pieces they need by reference, so that tests build their own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"

namespace kv16 {

// The program title: the main window's caption and the title of its message
// boxes.
inline constexpr std::string_view kApp_Title = "Korvane 16.5";

// What the travel-time chart and the interpretation windows share.
struct DisplayState {
  // Interaction mode of the travel-time chart ("DROMO", "quick", "Velocity",
  // "BUILD", ...), compared with its exact letter case.
  std::string Mode_Affichage = "DROMO";
  // Where the mouse was last pressed on the travel-time chart, chart units;
  // 0 when no press is pending.
  double Mouse_Down_X = 0;
  double Mouse_Down_Y = 0;
  // Side of the branch being recorded: 1 side A, 24 side B, 36 both, 0 none.
  int16_t Slope_Code = 0;
  // The shot shown in the interpretation windows (1-based; 0 before any).
  int16_t Current_Shot = 0;

  // --- Travel-time chart -------------------------------------------------
  // Time-axis factor: a time t ms is drawn at height t / Time_Factor (0.5,
  // 1, 1.5, 2, 3, 5 or 10), set from Max_Pick_Time (ms, greatest pick) by
  // every frame drawing and project opening.
  double Time_Factor = 1;
  double Max_Pick_Time = 0;
  // 0 nothing drawn on the chart, 1 frame and scales drawn, 2 a depth
  // section drawn over it.
  int16_t Dromo_State = 0;
  // Enlargement factors of distance and time (1 = none), reset on opening.
  double Zoom_Distance = 1;
  double Zoom_Time = 1;
  // Values of the chart's scroll bars HScroll1 and VScroll1, chart units.
  int HScroll_Value = 0;
  int VScroll_Value = 0;
  // Check mark of the menu entry "Zero time on top" (time grows downward).
  bool Zero_On_Top = false;
  // 1 while the second travel-time window is open.
  int16_t Travel_Time_2_Open = 0;
  // Check box "Display all shot": every shot is drawn whatever the marks.
  bool Display_All_Shots = true;
  // (shot, 0 unused): true when the shot strip marks the shot hidden (its
  // cell red). Shots beyond the vector's end are shown.
  std::vector<bool> Hidden_Shots;
  // Colour of the last curve segment drawn (0x00BBGGRR).
  uint32_t Curve_Color = 0;
  // When set, the next velocity colouring of a segment is skipped once.
  bool Hold_Curve_Color = false;
  // The shot whose number was last written at the end of its curve; 0 none.
  int16_t Last_Labelled_Shot = 0;

  // --- Cursor and lines on the travel-time chart -------------------------
  // Set at every move, press and release over the chart: the factor that
  // turns chart y into ms, the distance (length units, hundredths), the time
  // (whole ms) and the receiver at the cursor.
  double Mouse_Time_Factor = 1;
  double Cursor_Distance = 0;
  int16_t Cursor_Time = 0;
  int16_t Cursor_Station = 0;
  // Start of the line being drawn: distance (whole length units) and time
  // (whole ms); its end, chart units rounded (0 after a completed release).
  int16_t Line_X1 = 0;
  int16_t Line_Y1 = 0;
  int16_t Line_X2 = 0;
  int16_t Line_Y2 = 0;
  // A press in mode "DROMO" arms that mode's rubber line.
  bool Line_Armed = false;
  // Shift (chart units) and key step of the line the keys adjust; every
  // press resets them to 0, 0 and 1.
  double Line_Offset_X = 0;
  double Line_Offset_Y = 0;
  double Dromo_Magnify = 1;
  // 1 while the velocity ruler follows the cursor; where it was last drawn
  // ((0, 0): not yet).
  int16_t Velocity_Ruler_On = 0;
  double Ruler_Last_X = 0;
  double Ruler_Last_Y = 0;
  // Not 0 while a pick is selected on the chart: moves do nothing.
  int16_t Pick_Selected = 0;
  // 1 or more while a quick-interpretation limit is dragged in mode "quick":
  // 1 a limit of row 1 of Quick_Markers, 2 one of row 2.
  int16_t Quick_Drag = 0;
  // Layer limits of the quick interpretation, chart x: row 1 the left set
  // (the only one for a shot at an end of the line), row 2 the right set;
  // column m is limit m (1 .. 4). Row 0 and column 0 are not used.
  std::array<std::array<double, 5>, 3> Quick_Markers{};
  // The column of the limit being moved; kept after the release.
  int16_t Quick_Marker = 0;
  // The shot whose curve the chart drew last for an interpretation window.
  int16_t Dromo_Shot = 0;
  // x and y of the last press on the chart, chart units, not rounded: the
  // pick edit compares its release with them, and the depth window takes
  // the intercept time of a drawn line from them and the release.
  double Drag_X1 = 0;
  double Drag_X2 = 0;
  // The end of the last two-point line, in the units of Line_X1 / Line_Y1
  // (length units and whole ms); kept after the release's reset so that the
  // two-point window's side test sees both ends of the line.
  double Line_End_Distance = 0;
  int16_t Line_End_Time = 0;
  // The pick a double click selected (with Pick_Selected).
  int16_t Selected_Shot = 0;
  int16_t Selected_Receiver = 0;

  // --- Profile and sections -----------------------------------------------
  // Top and bottom elevation of the line profile, the depth section and the
  // coloured section: the line's extremes after every drawing of the
  // profile, the computed or typed range of the "Profile parameters" page,
  // and the range of every drawing of the depth section.
  double Profile_Elevation_Max = 0;
  double Profile_Elevation_Min = 0;
  // Set by every drawing of the depth section: the vertical factor F (a
  // depth d spans d / F picture units) and the scale of its arcs (1).
  double Section_Z_Factor = 1;
  double Section_Scale = 1;
};

// What the interpretation windows share with the chart: the depth-window
// field the next click fills, the velocity window's active receiver box and
// the results of the velocity fits.
struct InterpretationState {
  // "V1A" .. "V5B", "IT1A" .. "IT4B", "CD1A" .. "CD4B"; empty: none.
  std::string Pick_Target;
  // 1 when the "from Receiver" box of the apparent-velocity window was
  // touched last, 0 when its "to" box was.
  int16_t Speed_From_Active = 1;
  double Velocity_Result = 0;
  double Intercept_Time = 0;
  double Correlation = 0;

  // --- The layered model under the current shot --------------------------
  // Layer count of the shot (2 to 5 in use).
  int16_t Nb_Layers = 0;
  // True layer velocities of the last computation, length unit per second.
  double V1 = 0, V2 = 0, V3 = 0, V4 = 0, V5 = 0;
  // Thicknesses of layers 1 to 4 under the shot; Z1 includes half the shot
  // depth.
  double Z1 = 0, Z2 = 0, Z3 = 0, Z4 = 0;
  // Mean intercept times of refractors 1 to 4, seconds.
  double IT1 = 0, IT2 = 0, IT3 = 0, IT4 = 0;
  // Mean critical (crossover) distances of refractors 1 to 4, length unit.
  double CD1 = 0, CD2 = 0, CD3 = 0, CD4 = 0;
  // Half the depth of the shot below the ground surface.
  double Explosion_Depth = 0;
  // "YES" after the true-velocity computation refused the velocities; the
  // depth computation that reads it sets it back to "NO".
  std::string Velocity_Error = "NO";
  // "PARTIE": the next store of the depth window leaves the thicknesses
  // alone (and empties this); anything else is a full store.
  std::string Store_Mode;
  // (j, k), 1 <= j < k <= 5: the critical angle in radians at the top of
  // layer k seen from layer j, and the time in seconds that layer j adds to
  // the intercept time of refractor k - 1. No value where no angle exists
  // (no velocity, or a deeper velocity not above the upper one). Entries a
  // computation does not write keep their values; never reset, never saved.
  std::array<std::array<std::optional<double>, 6>, 6> Critical_Angles{};
  std::array<std::array<std::optional<double>, 6>, 6> Layer_Time_Terms{};

  // --- The true-velocity window ------------------------------------------
  // Its two shots and the stretch of receivers (in order after a
  // computation), the receivers the fit leaves out (0: unused entry) and
  // the layer its save stores under.
  int16_t True_First_Shot = 0;
  int16_t True_Last_Shot = 0;
  double True_First_Receiver = 0;
  double True_Last_Receiver = 0;
  std::array<double, 5> Eliminated_Receivers{};
  int16_t True_Layer = 0;
  // Where the regressions draw: 0 the chart, 2 nowhere, any other value the
  // printer.
  int16_t Print_Mode = 0;
  // True while an interpretation window holds colouring by velocity off;
  // its unload turns the colouring on again.
  bool Color_Choice_Saved = false;
};

// The record on the Field Record tab: the geometry of the SU file read when
// it was loaded (kv16/record/record_load.h) and the window shown. Traces are
// numbered from 1 in the SU file, samples from 1; dt in microseconds.
struct SU_Context {
  // Samples per trace (ns of trace 1); 0 until an SU file has been read.
  int Nb_Samples = 0;
  // dt of trace 1, microseconds.
  int Sample_Interval = 0;
  // Whole traces in the file (floored).
  int64_t Trace_Count = 0;
  // Channels per record from the tracf words; 0 when they are unset.
  int Channels_Per_Record = 0;
  // Trace_Count div Channels_Per_Record.
  int Nb_Records = 0;
  // The trace window on screen (Text9, Text10) and its record (HScroll2),
  // copied by Display_Field_Record.
  int First_Trace = 0;
  int Last_Trace = 0;
  int Current_Record = 0;
  // The samples on screen; 0 means the whole trace (1 and ns).
  int Record_First_Sample = 0;
  int Record_Last_Sample = 0;
  // Drawing decimation: about one sample a pixel row, at least 1.
  int Sample_Step = 1;
  // Display gain (Text11), 1 when it was 0.
  double Trace_Gain = 1;
  // +1 or -1, applied to every sample drawn (the file is never changed);
  // the program starts with -1.
  int Polarity_Sign = -1;
  // 1 while a zoom rectangle is armed on the record.
  int Record_Zoom_Select = 0;
  // The window the unzoom returns to.
  int Unzoom_First_Trace = 0;
  int Unzoom_Last_Trace = 0;
  // Where automatic picking starts again; 0: the record's first trace.
  int Reference_Trace = 0;
};

ProjectModel& project_model();
Settings& settings();
DisplayState& display_state();
InterpretationState& interpretation_state();
SU_Context& su_context();

// The main window's caption with a project open, after it was opened and
// after every save alike: the program title, two blanks, "[", the last 35
// characters of the path (a UTF-8 character is never cut) and "]".
std::string project_caption(std::string_view project_file);

// What the main window shows after a project file has been written.
struct ProjectSavedNotice {
  std::string caption;                 // project_caption of the saved path
  std::optional<std::string> message;  // information box, in modes "BUILD" and "CORRECT" only
};

// The end of every save: the caption and message to show, and the chart's
// pending press and mode reset (Mouse_Down_X 0, Mode_Affichage "DROMO"), so
// that a window that saves and stays open sets its mode again. Call it after
// a successful Write_Project_File.
ProjectSavedNotice after_project_saved(std::string_view project_file, DisplayState& display);

}  // namespace kv16
