#pragma once
// What the mouse and the keys do on the record picture `ecran` and its time
// scale `echelle3`, worked out without touching a window or a file: which
// action a press, a move and a release start in each mode, where a pick
// belongs, and what a zoom, a time window or a spectrum rectangle selects.
//
// Coordinates (those of the record drawing): on `ecran` trace k of the SU
// file owns x from 2000 k to 2000 (k + 1); y is the sample number, sample s
// standing for s x dt / 1000 ms. `echelle3` shares y. Traces and records are
// numbered from 1; dt is in microseconds, times in milliseconds.
//
// One rule ties a trace to the project wherever the record is shown whole,
// zoomed or cut: trace n of record r is receiver receiver_of_trace(n, r,
// channels) = n - (r - 1) x channels (record_geometry.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/record/pick_write.h"

namespace kv16 {

// The record on screen, as the main window holds it.
struct RecordWindow {
  int64_t first_trace = 0;  // Text9: first displayed trace, in the SU file
  int64_t last_trace = 0;   // Text10: last displayed trace
  int record = 0;           // HScroll2: the record on display
  int channels = 0;         // Channels_Per_Record
  int dt_us = 0;            // Sample_Interval
  int ns = 0;               // Nb_Samples
};

// The modes that a press is tested against, in this order.
struct RecordModes {
  bool breakfind_open = false;   // the automatic-picking window is open
  bool spectrum_select = false;  // a spectrum rectangle is armed
  bool zoom_select = false;      // a zoom rectangle is armed (button "Z")
  bool reverse_traces = false;   // Check16 "Reverse picked traces"
  bool plain() const {
    return !breakfind_open && !spectrum_select && !zoom_select && !reverse_traces;
  }
};

enum class Button { kLeft, kRight, kOther };

enum class PressAction {
  kBreakfindTime,    // the pressed time goes to the automatic-picking window
  kRectangleStart,   // first corner of a spectrum or zoom rectangle
  kReversePolarity,  // the pressed trace (or channel) changes polarity
  kPick,             // a hand pick
  kKillQuestion,     // "Kill trace" asked: Yes kills, No picks
};
PressAction press_action(const RecordModes& modes, Button button);

enum class MoveAction {
  kReadout,       // only the time and trace read-out
  kSpectrumBand,  // the spectrum rectangle follows the pointer
  kZoomBand,      // the zoom rectangle follows the pointer
  kRepick,        // right drag: the trace under the pointer is picked again
};
// `rectangle_started`: a first corner was pressed. A right drag re-picks only
// in plain picking mode; while a rectangle is armed it draws the rectangle.
MoveAction move_action(const RecordModes& modes, bool right_held, bool rectangle_started);

enum class ReleaseAction { kNothing, kSpectrum, kZoom };
ReleaseAction release_action(const RecordModes& modes, bool rectangle_started);

// What the record's mouse handlers keep between events.
struct RecordMouseState {
  // First corner of a spectrum or zoom rectangle (Drag_X1, Drag_X2), user
  // units of `ecran`; valid while rectangle_started.
  double Drag_X1 = 0;
  double Drag_X2 = 0;
  bool rectangle_started = false;
  // The press on `echelle3` that starts a time window, samples.
  double Time_Press_Y = 0;
  bool time_window_started = false;
  // The trace under the pointer at the last press on `ecran`; 0 before any.
  int64_t Cursor_Trace = 0;
  // A spectrum rectangle is armed (menu "Frequency spectrum", toolbar).
  bool Spectrum_Select = false;
  // Milliseconds added to every press pick (menu "Time Shift").
  double Pick_Time_Shift = 0;
  // The last right-drag re-pick (trace, fbp word), so that a move within the
  // same sample row of the same trace writes nothing again.
  int64_t repick_trace = 0;
  int16_t repick_fbp = -1;
};

// --- Picks ----------------------------------------------------------------

// Multi-spread lines (Check2 "Multi spead profile"): picks go to the shot
// station and to the station of the receiver, counted from the station of
// the record's first active geophone.
struct MultiSpread {
  bool on = false;
  double shot_station = 0;   // Val(Text13)
  double first_station = 0;  // Val(Text18)
};

// Receiver of the trace within the record on display (the one rule above).
int receiver_in_record(int64_t trace, const RecordWindow& window);

// The cell of Picks a press on `trace` belongs to: (record, receiver), or on
// a multi-spread line (nearest(shot station), nearest(receiver + first
// station - 1)).
PickCell pick_cell(int64_t trace, const RecordWindow& window, const MultiSpread& multi);

// Time of a press pick at height y: y x dt / 1000 plus the hand-pick time
// shift (Pick_Time_Shift, ms).
double press_pick_time_ms(double y, int dt_us, double pick_time_shift_ms);
// Time of a right-drag re-pick: y x dt / 1000; the read-out's time, without
// the hand-pick time shift.
double repick_time_ms(double y, int dt_us);

// "Kill trace " and the receiver with sign space.
std::string kill_question(int receiver);

// The tool tip of `ecran`: the time cut to a tenth of a ms, with sign space,
// " ms   Trace: ", and the trace counted from the window's first, with sign
// space (" 12.5 ms   Trace:  3").
std::string readout_text(double x, double y, const RecordWindow& window);

// Text55 of the automatic-picking window: the pressed time cut to a tenth of
// a ms, with sign space.
std::string breakfind_time_text(double y, int dt_us);

// --- Polarity reversal ----------------------------------------------------

inline constexpr std::string_view kReverseQuestion =
    "Reverse polarity for all shots  (=0) or select a shot, press X to cancel";

// The traces reversed for an answer to kReverseQuestion: no value for "X" or
// "x" (cancel); for exactly "0" the pressed trace's receiver in every shot
// 1 to nb_shots (traces beyond the file's last are left out, the file never
// grows); for any other answer the pressed trace alone.
std::optional<std::vector<int64_t>> reverse_traces(std::string_view answer, int64_t pressed_trace,
                                                   const RecordWindow& window, int nb_shots,
                                                   int64_t trace_count);

// --- Rectangles -------------------------------------------------------------

// A press and a release on `ecran`, user units, in any order.
struct DragRect {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

inline constexpr int kSpectrumMaxTraces = 75;
inline constexpr std::string_view kSpectrumTooWide = "Maximum 75 traces";
inline constexpr std::string_view kSpectrumSamePoint = "Same point, impossible";
inline constexpr std::string_view kSpectrumImpossible = "Impossible";
inline constexpr std::string_view kSpectrumProgram = "freqview";

// What a spectrum rectangle starts.
struct SpectrumPlan {
  // A message shown before starting ("Maximum 75 traces": the span was cut).
  std::optional<std::string> note;
  // A message shown instead of starting; nothing is started.
  std::optional<std::string> refusal;
  int64_t first_trace = 0;  // in the SU file
  int64_t last_trace = 0;
  int first_sample = 0;
  int last_sample = 0;
  // The program's arguments, one item each: "f=<path>", "fpt=", "lpt=",
  // "ftr=", "ltr=" followed by their values without blanks.
  std::vector<std::string> arguments;
  // The information box once the program started.
  std::string started_text;
};
// The traces whose band holds the corners, kept inside the displayed
// window; a span of more than 75 traces beyond the first is cut to 75
// traces. Samples 1 to ns.
SpectrumPlan plan_spectrum(const DragRect& rect, const RecordWindow& window,
                           const std::string& su_file);
// " is missing" and "Unable to shell application:" boxes for the program path.
std::string spectrum_missing_text(const std::string& program_path);
std::string spectrum_failed_text(const std::string& program_path);

inline constexpr std::string_view kZoomOneTrace = "1 trace, display not Possible";

// What a zoom rectangle shows: the traces whose centre lies inside it.
struct ZoomPlan {
  bool refused = false;  // fewer than two traces: kZoomOneTrace, no zoom
  int64_t first_trace = 0;
  int64_t last_trace = 0;
  int first_sample = 0;
  int last_sample = 0;
};
ZoomPlan plan_zoom(const DragRect& rect, const RecordWindow& window);

// The samples selected by a press and a release at heights y on `echelle3`
// (or by a zoom rectangle): nearest samples, ordered, kept within 1 to ns
// (samples are numbered from 1; 0 stands for the whole trace elsewhere).
struct SampleWindow {
  int first_sample = 0;
  int last_sample = 0;
  bool operator==(const SampleWindow&) const = default;
};
SampleWindow time_window(double y_press, double y_release, int ns);

// --- Keys -----------------------------------------------------------------

enum class RecordKey { kGainUp, kGainDown, kNextRecord, kPreviousRecord };

// The gain after the plus or minus key: doubled or times 0.75, rounded to a
// tenth, and 0.001 when that is not positive.
double stepped_gain(double gain, RecordKey key);

// The record after the Right or Left arrow key: one further within 1 to
// nb_records, the same at either end.
int stepped_record(int record, int nb_records, RecordKey key);

}  // namespace kv16
