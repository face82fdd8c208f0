#pragma once
// Phantoming (core, no Qt): a moving shot's travel-time curve is shifted onto
// a fixed shot's branch, the intercept time read there is stored as one of
// the fixed shot's intercept times, on the side of the branch.
//
// Shifts are in chart time units (Time_Factor ms each; a positive shift moves
// the curve down); times in ms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// The pair of shots and the shifts of the phantoming window, kept while the
// program runs.
struct PhantomState {
  int16_t Fixed_Shot_Left = 0;
  int16_t Moving_Shot_Left = 0;
  // The pair of the last shift; (0, 0) before the first.
  int16_t Previous_Fixed_Shot = 0;
  int16_t Previous_Moving_Shot = 0;
  double Translation_Left = 0;      // current shift
  double Previous_Translation = 0;  // shift at which the moving curve is drawn now
};

// The scroll bar of the shift: value / 10 is the shift.
inline constexpr int kPhantomScrollMin = -1000;
inline constexpr int kPhantomScrollMax = 1500;
inline constexpr int kPhantomScrollSmall = 2;
inline constexpr int kPhantomScrollLarge = 50;

// Side codes of the branch.
inline constexpr int16_t kSlopeLeft = 1;    // side A
inline constexpr int16_t kSlopeRight = 24;  // side B

inline constexpr std::string_view kWrongShotMessage = "Wrong shot Number";

// The shot numbers of the two boxes corrected into 1 .. Nb_Shots, with one
// "Wrong shot Number" per correction.
struct PhantomPair {
  int16_t fixed = 1;
  int16_t moving = 1;
  int corrections = 0;
};
PhantomPair Correct_Phantom_Pair(std::string_view fixed_text, std::string_view moving_text,
                                 int nb_shots);

// What one shift draws: the moving curve erased at the old shift (none after
// a change of pair, whose previous curve belongs to the other shot and stays)
// and drawn at the new one; `state` takes the pair and shifts.
struct PhantomMove {
  bool pair_changed = false;
  std::optional<double> erase_at = {};
  double draw_at = 0;
};
PhantomMove Plan_Phantom_Move(PhantomState& state, const PhantomPair& pair, int scroll_value);

// The side of the fixed shot's branch that the moving shot gives: side B when
// the fixed shot lies right of the moving one, side A when left, none when
// they stand together.
std::optional<int16_t> Phantom_Slope(const ProjectModel& model, int fixed, int moving);

// What Save reads from the window.
struct PhantomSave {
  double intercept_time = 0;  // ms
  double shot = 0;            // fixed shot box, rounded to a whole number
  double intercept_number = 0;
  int16_t slope_code = 0;
};

// The refusal of a save, or none: a missing intercept number (also one that
// is not 1, 2, 3 or 4), side, time, or a shot outside 1 .. Nb_Shots.
std::optional<std::string> Phantom_Save_Refusal(const PhantomSave& save, int nb_shots);

// The confirmation question.
std::string Phantom_Confirmation(const PhantomSave& save);

// Stores the time: both sides for a shot at or beyond a line end, else the
// side of the slope code. Call only after Phantom_Save_Refusal gave none.
void Store_Phantom_Intercept(ProjectModel& model, const PhantomSave& save);

}  // namespace kv16
