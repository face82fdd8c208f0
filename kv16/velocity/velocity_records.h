#pragma once
// Where the interpretation windows store a measured layer: the side of the
// shot a branch lies on, by the rule of the window that measured it, and the
// one checked store of a velocity and an intercept time into the shot's
// layer record (Velocity_A/B, Intercept_A/B). Core, no Qt.

#include <cstdint>
#include <optional>
#include <string>

#include "kv16/project/project_model.h"

namespace kv16 {

// Slope_Code values: the branch on the left of its shot (times rising to the
// left) is side A, the one on its right side B; both for a shot at or
// beyond an end of the line.
inline constexpr int16_t kSideA = 1;
inline constexpr int16_t kSideB = 24;
inline constexpr int16_t kBothSides = 36;

// The apparent velocity window's indicator: side A when the shot lies beyond
// the first receiver of the range, else side B.
int16_t Regression_Side(const ProjectModel& model, int16_t shot, int16_t first_receiver);

// The layer record's side: A when the shot lies beyond both receivers, B
// before both, both sides between them or at or beyond an end of the line;
// `previous` when the shot stands on one of the two receivers. The
// receivers are clamped to the spread first.
int16_t Record_Side(const ProjectModel& model, int16_t shot, int16_t r1, int16_t r2,
                    int16_t previous);

// The two-point line's side, both ends in one unit (distance along the line,
// ms): A when the time rises towards the left, B when it rises to the right,
// `previous` for a vertical or horizontal line; both sides for a shot at or
// beyond an end of the line whatever the line.
int16_t Two_Point_Side(double x1, double t1, double x2, double t2, double shot_position,
                       double line_length, int16_t previous);

struct LayerRecord {
  int shot = 0;
  int layer = 0;  // 1 .. 5
  // Rounded to the nearest, halves to even; 0 clears the layer's velocity
  // (no velocity), anything else must be 1 to 32767.
  double velocity = 0;
  // The intercept time of the refractor on top of the layer, ms; not stored
  // for layer 1, nor when none (a window that measures velocities only
  // leaves the intercepts as they are).
  std::optional<double> intercept = 0.0;
  int16_t side = 0;  // kSideA, kSideB or kBothSides
};

// Why a record cannot be stored; none when it can.
std::optional<std::string> Check_Layer_Record(const ProjectModel& model, const LayerRecord& record);

// Stores the record on its side (side A first for both); false, with nothing
// changed, when Check_Layer_Record refuses it.
bool Store_Layer_Record(ProjectModel& model, const LayerRecord& record);

}  // namespace kv16
