#pragma once
// What the record picture shows besides the traces: the time-scale labels of
// `echelle3`, the shot mark between the two receivers that enclose the shot,
// and the travel-time curves of the other shots taken from Picks.
//
// Coordinates are those of record_geometry.h: x in user units of `ecran`
// (trace k's axis at 2000 x k + 1001), y the sample number; dt in
// microseconds, times in milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/record/trace_geometry.h"

namespace kv16 {

struct TimeLabel {
  double sample = 0;  // where the label's time falls, fractional sample
  int time_ms = 0;
  std::string text;   // the time followed by "ms": "100ms"
  bool operator==(const TimeLabel&) const = default;
};

// The labels of the time scale for the samples first..last: every 100 ms
// when the window spans more than 500 ms, else every 50 ms, each at its real
// time (never at 0 ms). Empty for dt <= 0 or an empty window.
std::vector<TimeLabel> time_scale_labels(int first_sample, int last_sample, int dt_us);

// The receivers of the record on screen.
struct RecordOnScreen {
  int first_trace = 0;  // the window, traces in the SU file
  int last_trace = 0;
  int record = 0;       // Current_Record: the shot and pick-grid column
  int channels = 0;     // Channels_Per_Record
  int dt_us = 0;
};

// x of the shot mark: halfway between the axes of the window's two traces
// whose receivers r and r + 1 satisfy distance(r) <= shot position <
// distance(r + 1). No value when the shot lies outside the window's
// receivers or the project has no such shot.
std::optional<double> shot_mark_x(const ProjectModel& model, const RecordOnScreen& screen);

// One pick of another shot drawn on the record: a circle at (x, sample),
// joined to the previous mark of the same shot when `joined`, and, when
// `to_shot_time_zero`, followed by a line to (x + 1000, 0): time 0 halfway
// to the next trace, where the shot lies.
struct PickMark {
  double x = 0;
  double sample = 0;
  bool joined = false;
  bool to_shot_time_zero = false;
  bool operator==(const PickMark&) const = default;
};
struct ShotPickCurve {
  int shot = 0;
  RgbColour colour = 0;
  std::vector<PickMark> marks;
};

// Radius of a pick circle, horizontal user units (7 % of the band).
inline constexpr double kPickCircleRadius = 140;

// The curves of the other shots on the record: shot `only_shot` when it is
// > 0, else every shot; the record's own shot is always left out (its picks
// are the traces' red marks). Trace k of the window takes the pick of
// receiver receiver_of_trace(k, record, channels); traces outside 1 ..
// Nb_Geophones and picks <= 0 are skipped (a gap is bridged by the next
// joined line). Current_Record is never changed.
std::vector<ShotPickCurve> other_shot_curves(const ProjectModel& model,
                                             const RecordOnScreen& screen, int only_shot);

}  // namespace kv16
