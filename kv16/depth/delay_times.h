#pragma once
// Delay times under every receiver from two pairs of shots (core, no Qt):
// on each side of the line an end shot stays fixed and the offset shot
// beyond it is shifted in time until its curve fits the end shot's far from
// that shot; the delay of a receiver is then the sum of its two arrival
// times less the total (reciprocal) time between the end shots.
//
// Chart units as on the travel-time chart: x 0..96 along the line, a time
// t ms at height t / time_factor; a shift is in chart time units, so a shift
// of s moves a curve s × time_factor ms earlier.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"
#include "kv16/traveltime/receiver_geometry.h"

namespace kv16 {

// The scroll bars of the delay window: VScroll1 and VScroll2 shift a moving
// shot by v × 0.25 chart units (v from -100 to 250), VScroll3 puts the
// total-time line at 100 - v × 0.25 (v from 0 to 400).
inline constexpr int kShiftScrollMin = -100;
inline constexpr int kShiftScrollMax = 250;
inline constexpr int kTotalScrollMin = 0;
inline constexpr int kTotalScrollMax = 400;
inline constexpr double kScrollStep = 0.25;

double Shift_Of_Scroll(int value);
double Total_Time_Line_Of_Scroll(int value);
// The total time at a line height: cut down to hundredths of a ms.
double Total_Time_Of_Line(double line_y, double time_factor);
// The VScroll3 value whose line lies nearest `total_time` ms (within the
// bar's range), so that the window starts from the project's total time.
int Total_Scroll_Of_Time(double total_time, double time_factor);

// The two pairs of shots and their shifts (chart time units).
struct DelayPairs {
  int fixed_left = 2;
  int moving_left = 1;
  int fixed_right = 0;
  int moving_right = 0;
  double translation_left = 0;
  double translation_right = 0;
};

// Where the end shots' own first breaks replace the offset shots' (the
// "bedrock portion" question): receivers first .. last use both end shots,
// receivers up to `first` the left offset and the right end shot, from
// `last` on the left end shot and the right offset, applied in that order.
struct EndShotRule {
  int first = 1;
  int last = 1;
};
// The rule from the two answers (their numbers, nearest whole), each out of
// 1 .. nb_geophones replaced by 1 and nb_geophones respectively.
EndShotRule End_Shot_Rule(double first_answer, double last_answer, int nb_geophones);

// A refusal of the computation and its text.
struct DelayRefusal {
  std::string text;
};

// One receiver's result.
struct ReceiverDelay {
  int receiver = 0;
  double x = 0;            // chart x
  double sum = 0;          // tL + tR - T, ms (before cutting)
  bool has_delay = false;  // false: a pick the rule needs is missing
};

struct DelayResult {
  std::optional<DelayRefusal> refusal;  // nothing was computed
  std::vector<ReceiverDelay> receivers;
  // Receivers left without a delay because a pick their rule needs is
  // missing.
  std::vector<int> without_pick;
};

// "Delay Computel": for every receiver, the delay time into
// Receiver_Table row 1 (the sum cut down to tenths when above 0, else 0)
// and the shifted offset times into GRM_Table rows 1 and 2 (Tay, Tbx;
// negative ones as 0). A receiver that lacks a pick its rule needs gets
// row 1 = 0 and empty GRM rows. A receiver at the position of both fixed
// shots is skipped. Refused, with nothing written, when a shot number lies
// outside 1 .. Nb_Shots, the line has no length or the total time is not
// above 0 (every delay would carry the whole total time).
DelayResult Compute_Delay_Times(ProjectModel& model, const DelayPairs& pairs,
                                const std::optional<EndShotRule>& rule, double total_time,
                                double time_factor);

// The magenta circles (radius 0.3) at (x, sum / time_factor) with the sum
// rounded to a whole ms, in signed form, at their centre; receivers without
// a delay get none.
ChartOps Plan_Delay_Marks(const DelayResult& result, double time_factor);

// The exclusive-or line of the total time at height `line_y` across the
// chart (drawing it twice erases it).
ChartOp Total_Time_Line_Op(double line_y);

// The "Intercept" column of the pick grid (column Nb_Shots + 3): every
// receiver's delay time, "##00.0".
std::vector<GridCellText> Delay_Cell_Texts(const ProjectModel& model);

// The receiver where a third layer ends (row 5 above 0, the next receiver's
// 0): the ABC method wants the same layer count under every receiver. None
// when there is no such receiver.
std::optional<int> Layer_Count_Break(const ProjectModel& model);

}  // namespace kv16
