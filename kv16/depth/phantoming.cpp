#include "kv16/depth/phantoming.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"

namespace kv16 {

namespace {

int16_t shot_number(std::string_view text) {
  const double value = korvane::nearest(korvane::leading_number(text));
  if (!std::isfinite(value)) return 0;
  return static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
}

double position_of(const ProjectModel& model, int shot) {
  if (shot < 0 || static_cast<std::size_t>(shot) >= model.Shot_Position.size()) return 0;
  return value_of(model.Shot_Position[static_cast<std::size_t>(shot)]);
}

}  // namespace

PhantomPair Correct_Phantom_Pair(std::string_view fixed_text, std::string_view moving_text,
                                 int nb_shots) {
  PhantomPair pair{.fixed = shot_number(fixed_text), .moving = shot_number(moving_text)};
  const auto last = static_cast<int16_t>(std::max(nb_shots, 1));
  if (pair.fixed < 1) pair.fixed = 1, ++pair.corrections;
  if (pair.moving < 1) pair.moving = 1, ++pair.corrections;
  if (pair.fixed > last) pair.fixed = last, ++pair.corrections;
  if (pair.moving > last) pair.moving = last, ++pair.corrections;
  return pair;
}

PhantomMove Plan_Phantom_Move(PhantomState& state, const PhantomPair& pair, int scroll_value) {
  PhantomMove move;
  state.Fixed_Shot_Left = pair.fixed;
  state.Moving_Shot_Left = pair.moving;
  move.pair_changed =
      pair.fixed != state.Previous_Fixed_Shot || pair.moving != state.Previous_Moving_Shot;
  if (move.pair_changed) {
    // Another pair starts from no shift; its curve is drawn once.
    state.Previous_Translation = 0;
    state.Translation_Left = 0;
  } else {
    state.Translation_Left = std::clamp(scroll_value, kPhantomScrollMin, kPhantomScrollMax) / 10.0;
    move.erase_at = state.Previous_Translation;
  }
  state.Previous_Fixed_Shot = pair.fixed;
  state.Previous_Moving_Shot = pair.moving;
  move.draw_at = state.Translation_Left;
  state.Previous_Translation = state.Translation_Left;
  return move;
}

std::optional<int16_t> Phantom_Slope(const ProjectModel& model, int fixed, int moving) {
  const double f = position_of(model, fixed);
  const double m = position_of(model, moving);
  if (f > m) return kSlopeRight;
  if (f < m) return kSlopeLeft;
  return std::nullopt;
}

std::optional<std::string> Phantom_Save_Refusal(const PhantomSave& save, int nb_shots) {
  const double n = save.intercept_number;
  if (n == 0 || n != std::floor(n) || n < 1 || n > kRefractors)
    return "Intercept Time number missing...";
  if (save.slope_code == 0) return "Slope missing...";
  if (save.intercept_time == 0) return "Intercept Time missing...";
  if (save.shot < 1 || save.shot > nb_shots) return "Shot number missing...";
  return std::nullopt;
}

std::string Phantom_Confirmation(const PhantomSave& save) {
  using korvane::number_text;
  return "Data for Shot number " + number_text(save.shot) + "\r\n" + "Intercept number        " +
         number_text(save.intercept_number) + "\r\n" + "Intercept time (ms)    " +
         number_text(save.intercept_time) + "\r\n" + "Slope inclination from receiver " +
         number_text(save.slope_code) + "\r\n" + "OK to save Data ";
}

void Store_Phantom_Intercept(ProjectModel& model, const PhantomSave& save) {
  const int shot = static_cast<int>(save.shot);
  const int n = static_cast<int>(save.intercept_number);
  if (!model.Intercept_A.contains(shot, n) || !model.Intercept_B.contains(shot, n)) return;
  const double position = position_of(model, shot);
  const double length = model.Line_Length.value_or(0);
  if (position <= 0 || position >= length) {
    model.Intercept_A(shot, n) = save.intercept_time;
    model.Intercept_B(shot, n) = save.intercept_time;
  } else if (save.slope_code == kSlopeLeft) {
    model.Intercept_A(shot, n) = save.intercept_time;
  } else if (save.slope_code == kSlopeRight) {
    model.Intercept_B(shot, n) = save.intercept_time;
  }
}

}  // namespace kv16
