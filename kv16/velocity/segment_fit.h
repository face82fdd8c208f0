#pragma once
// The apparent velocity and intercept time of one straight segment of a
// shot's travel-time curve (core, no Qt): a line through the shot point for
// the layer-1 fields, the mean of two slant-path velocities for a segment
// that reaches across the shot, or an ordinary least-squares line. The fit
// returns what it found and the chart steps that show it; the caller shows
// the message and plays the steps.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "kv16/traveltime/chart_ops.h"
#include "kv16/traveltime/shot_curve.h"

namespace kv16 {

// Where a message of the interpretation goes. kQuickLabel is the status
// label Label4 of the quick-interpretation window while that window is
// shown; when it is not, the calling window shows the text in a box, so
// that no complaint goes unseen.
enum class MessagePlace { kQuickLabel, kBox };
enum class MessageIcon { kNone, kError };

struct InterpretationMessage {
  std::string text;
  MessagePlace place = MessagePlace::kBox;
  MessageIcon icon = MessageIcon::kNone;
  // The box carries the program's title (kApp_Title); otherwise none.
  bool titled = false;
  bool operator==(const InterpretationMessage&) const = default;
};

enum class FitMethod {
  kThroughShot,   // A: least squares through the shot point ("V1A", "V1B")
  kAcrossShot,    // B: mean of the slant-path velocities to both ends
  kLeastSquares,  // C: ordinary least squares, extended to the shot
};

// What the fit draws with and how it reports.
struct SegmentFitView {
  // Mode_Affichage: "quick" sends "Impossible calculation..." to the quick
  // window's label; "DROMO" writes the shot's number at its curve's end.
  std::string mode = "DROMO";
  double time_factor = 1;  // ms per chart unit; 0 is taken as 1
  int16_t dromo_state = 1;
  double zoom_distance = 1;
  bool color_by_velocity = false;
  const VelocityClasses* classes = nullptr;  // needed when color_by_velocity
  ShotCurveState curve;                      // in and out, as the curve drawing keeps it
};

// The view of the program-wide chart state and settings.
SegmentFitView Segment_Fit_View_Of(const DisplayState& display, const Settings& settings);

struct SegmentFitResult {
  // The receivers clamped to 1 .. Nb_Geophones and put in order.
  int16_t first = 1;
  int16_t last = 1;
  // None when the fit stopped before choosing (wrong receivers).
  std::optional<FitMethod> method;
  // Length units per second, whole; none when it cannot be computed (no
  // pick, one pick, equal fitted times), and the caller then shows an empty
  // value.
  std::optional<double> velocity;
  // ms at the shot, rounded down to 0.1 ms; 0 when the fit stopped.
  double intercept_time = 0;
  // Method A: Sxt / sqrt(Sxx Stt) about the shot point; method C: the
  // absolute correlation coefficient; both cut to their first five
  // characters. None in method B and where it cannot be computed.
  std::optional<double> correlation;
  std::optional<InterpretationMessage> message;
  // Draw_Dromo_Scales first (the chart was empty), then `ops`: the shot's
  // curve in blue, the fitted segment in black, its dotted red extension.
  bool scales_first = false;
  ChartOps ops;
};

// Fits the picks (> 0) of `shot` over receivers r1 .. r2 for the field
// `pick_target` ("V1A" and "V1B" choose the line through the shot point).
// The receivers of `left_out` play no part in the least-squares fits.
SegmentFitResult Fit_Segment_Velocity(const ProjectModel& model, int16_t shot, int16_t r1,
                                      int16_t r2, std::string_view pick_target,
                                      SegmentFitView& view,
                                      std::span<const int16_t> left_out = {});

// Whether the receivers r1 <= r2 (within the spread) reach across the shot
// or touch it at an end of the line, as the fit decides between a segment
// through the shot and one beside it; none for a one-receiver run away from
// the shot.
std::optional<bool> Segment_Across_Shot(const ProjectModel& model, int16_t shot, int16_t r1,
                                        int16_t r2);

// The pick of a shot at a receiver (0 outside the table) and a receiver's
// distance along the line, as the fits read them.
double Pick_Time(const ProjectModel& model, int shot, int receiver);
double Receiver_Distance(const ProjectModel& model, int receiver);

// |floor(q)|: the signed quotient is rounded down before it is made
// positive, so -1234.5 gives 1235 and 1234.5 gives 1234.
double Floored_Velocity(double quotient);

// A correlation cut to the first five characters of its plain text
// (0.987654 -> 0.987, 98.7654 -> 98.76, 1 -> 1).
double Cut_Plain_Correlation(double correlation);

}  // namespace kv16
