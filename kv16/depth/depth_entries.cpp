#include "kv16/depth/depth_entries.h"

#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

bool delay_times_present(const ProjectModel& model) {
  for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
    if (!model.Receiver_Table.contains(receiver_row::kDelayTime, receiver)) return false;
    if (model.Receiver_Table(receiver_row::kDelayTime, receiver) != 0) return true;
  }
  return false;
}

bool grm_times_present(const ProjectModel& model) {
  if (value_of(model.Total_Time) == 0) return false;
  for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
    if (model.GRM_Table.contains(grm_row::kTay, receiver) &&
        value_of(model.GRM_Table(grm_row::kTay, receiver)) != 0)
      return true;
  }
  return false;
}

double total_time_answer(const std::optional<std::string>& answer) {
  if (!answer) return 0;
  return korvane::leading_number(*answer);
}

namespace {

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr double kChartWidth = 96;

}  // namespace

std::vector<DelayMark> delay_overlay(const ProjectModel& model, double time_factor,
                                     double zoom_distance) {
  std::vector<DelayMark> marks;
  const double length = value_of(model.Line_Length);
  if (length == 0 || time_factor == 0 || zoom_distance == 0) return marks;
  struct Row {
    int row;
    std::uint32_t colour;
  };
  constexpr Row kReceiverRows[] = {{receiver_row::kIT1, kBlue},
                                   {receiver_row::kIT2, kMagenta},
                                   {receiver_row::kDelayTime, kGreen}};
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    if (!model.Receiver_Table.contains(receiver_row::kDistance, r)) break;
    const double x = model.Receiver_Table(receiver_row::kDistance, r) * kChartWidth / length;
    for (const Row& row : kReceiverRows) {
      const double y = model.Receiver_Table(row.row, r) / time_factor;
      if (y != 0) marks.push_back({x, y, row.colour, {0.2 / zoom_distance}});
    }
  }
  constexpr std::uint32_t kRefractorColours[kRefractors] = {kBlue, kMagenta, kGreen, kRed};
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    if (static_cast<std::size_t>(s) >= model.Shot_Position.size()) break;
    const double x =
        value_of(model.Shot_Position[static_cast<std::size_t>(s)]) * kChartWidth / length;
    for (int k = 1; k <= kRefractors; ++k) {
      const auto intercept = Mean_Intercept_Time(model, s, k);
      if (!intercept || *intercept == 0) continue;
      marks.push_back({x, *intercept / time_factor, kRefractorColours[k - 1], {0.1, 0.2, 0.3}});
    }
  }
  return marks;
}

}  // namespace kv16
