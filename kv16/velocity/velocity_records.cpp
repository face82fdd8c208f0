#include "kv16/velocity/velocity_records.h"

#include <cmath>
#include <cstddef>

#include "shared/numbers.h"

namespace kv16 {

namespace {

double distance(const ProjectModel& model, int receiver) {
  if (receiver < 1) receiver = 1;
  if (receiver > model.Nb_Geophones) receiver = model.Nb_Geophones;
  return static_cast<double>(model.Receiver_Table(receiver_row::kDistance, receiver));
}

}  // namespace

int16_t Regression_Side(const ProjectModel& model, int16_t shot, int16_t first_receiver) {
  return shot_position_or_zero(model, shot) > distance(model, first_receiver) ? kSideA : kSideB;
}

int16_t Record_Side(const ProjectModel& model, int16_t shot, int16_t r1, int16_t r2,
                    int16_t previous) {
  const double xs = shot_position_or_zero(model, shot);
  const double d1 = distance(model, r1);
  const double d2 = distance(model, r2);
  const double line_length = value_of(model.Line_Length);
  int16_t side = previous;
  if (xs > d1 && xs > d2) side = kSideA;
  if (xs < d1 && xs < d2) side = kSideB;
  if ((d1 < xs && xs < d2) || (d2 < xs && xs < d1)) side = kBothSides;
  if (xs <= 0 || xs >= line_length) side = kBothSides;
  return side;
}

int16_t Two_Point_Side(double x1, double t1, double x2, double t2, double shot_position,
                       double line_length, int16_t previous) {
  int16_t side = previous;
  if (x1 != x2 && t1 != t2) {
    // The time rises towards the left: the branch left of its shot.
    const bool rises_left = (x1 > x2) == (t1 < t2);
    side = rises_left ? kSideA : kSideB;
  }
  if (shot_position <= 0 || shot_position >= line_length) side = kBothSides;
  return side;
}

std::optional<std::string> Check_Layer_Record(const ProjectModel& model,
                                              const LayerRecord& record) {
  if (record.shot < 1 || record.shot > model.Nb_Shots ||
      !model.Velocity_A.contains(record.shot, 1)) {
    return "Wrong Shot number ...";
  }
  if (record.layer < 1 || record.layer > 5) return "Layer number missing (1 to 5)...";
  const std::optional<int16_t> v = korvane::to_int16(record.velocity);
  if (!v || *v < 0) return "Velocity out of range (1 to 32767)...";
  if (record.side != kSideA && record.side != kSideB && record.side != kBothSides) {
    return "No side for this branch: choose the receivers or draw the line again...";
  }
  if (record.layer > 1 && record.intercept && !std::isfinite(*record.intercept))
    return "Intercept time missing...";
  return std::nullopt;
}

bool Store_Layer_Record(ProjectModel& model, const LayerRecord& record) {
  if (Check_Layer_Record(model, record)) return false;
  const int16_t v = *korvane::to_int16(record.velocity);
  const auto store = [&](Array2D<int16_t>& velocity, Array2D<OptionalNumber>& intercept) {
    velocity(record.shot, record.layer) = v;
    if (record.layer > 1 && record.intercept)
      intercept(record.shot, record.layer - 1) = *record.intercept;
  };
  if (record.side == kSideA || record.side == kBothSides) {
    store(model.Velocity_A, model.Intercept_A);
  }
  if (record.side == kSideB || record.side == kBothSides) {
    store(model.Velocity_B, model.Intercept_B);
  }
  return true;
}

}  // namespace kv16
