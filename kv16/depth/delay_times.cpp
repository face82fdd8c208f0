#include "kv16/depth/delay_times.h"
#include "kv16/depth/shot_values.h"

#include <algorithm>
#include <cmath>

#include "kv16/traveltime/chart_scales.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr double kChartWidth = 96;
constexpr double kChartHeight = 100;
constexpr double kMarkRadius = 0.3;
constexpr ChartColour kMagenta = 0xFF00FF;

bool valid_shot(const ProjectModel& model, int shot) {
  return shot >= 1 && shot <= model.Nb_Shots;
}

// The pick of `shot` at receiver `receiver`, ms; none when not picked.
std::optional<double> pick(const ProjectModel& model, int shot, int receiver) {
  const float value = model.Picks(shot, receiver);
  if (!(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

double Shift_Of_Scroll(int value) {
  return std::clamp(value, kShiftScrollMin, kShiftScrollMax) * kScrollStep;
}

double Total_Time_Line_Of_Scroll(int value) {
  return kChartHeight - std::clamp(value, kTotalScrollMin, kTotalScrollMax) * kScrollStep;
}

double Total_Time_Of_Line(double line_y, double time_factor) {
  // The product is rounded to 9 digits first so that 0.3 × 100 is 30, not
  // 29.999...
  return korvane::cut_down_rounded(line_y * time_factor, 100, 1e9);
}

int Total_Scroll_Of_Time(double total_time, double time_factor) {
  if (!(time_factor > 0) || !(total_time > 0)) return kTotalScrollMin;
  const double value = (kChartHeight - total_time / time_factor) / kScrollStep;
  return static_cast<int>(
      std::clamp(std::round(value), double{kTotalScrollMin}, double{kTotalScrollMax}));
}

EndShotRule End_Shot_Rule(double first_answer, double last_answer, int nb_geophones) {
  EndShotRule rule;
  const double first = korvane::nearest(first_answer);
  const double last = korvane::nearest(last_answer);
  rule.first = (first < 1 || first > nb_geophones) ? 1 : static_cast<int>(first);
  rule.last = (last < 1 || last > nb_geophones) ? nb_geophones : static_cast<int>(last);
  return rule;
}

DelayResult Compute_Delay_Times(ProjectModel& model, const DelayPairs& pairs,
                                const std::optional<EndShotRule>& rule, double total_time,
                                double time_factor) {
  DelayResult out;
  for (const int shot :
       {pairs.fixed_left, pairs.moving_left, pairs.fixed_right, pairs.moving_right}) {
    if (!valid_shot(model, shot)) {
      out.refusal = DelayRefusal{"Impossible, wrong Shot number..."};
      return out;
    }
  }
  const double length = value_of(model.Line_Length);
  if (!(length > 0)) {
    out.refusal = DelayRefusal{"Bad file or no file loaded"};
    return out;
  }
  if (!(total_time > 0)) {
    out.refusal =
        DelayRefusal{"The total time is 0: move the total time line (reciprocal time) first."};
    return out;
  }
  const double factor = time_factor == 0 ? 1 : time_factor;
  const double fixed_left_at = shot_value(model.Shot_Position, pairs.fixed_left);
  const double fixed_right_at = shot_value(model.Shot_Position, pairs.fixed_right);

  for (int i = 1; i <= model.Nb_Geophones; ++i) {
    const std::optional<double> x = Receiver_Position(model, i);
    if (!x) continue;
    const double d = *x * length / kChartWidth;
    if (d == fixed_left_at && d == fixed_right_at) continue;

    // Each arrival time and whether it was picked.
    struct Arrival {
      double ms = 0;
      bool picked = false;
    };
    const auto arrival = [&](int shot, double shift) {
      const std::optional<double> p = pick(model, shot, i);
      return p ? Arrival{*p - shift * factor, true} : Arrival{};
    };
    const Arrival a_left = arrival(pairs.moving_left, pairs.translation_left);
    const Arrival a_right = arrival(pairs.moving_right, pairs.translation_right);
    Arrival left = a_left;
    Arrival right = a_right;
    if (rule) {
      if (i <= rule->first) right = arrival(pairs.fixed_right, 0);
      if (i >= rule->last) left = arrival(pairs.fixed_left, 0);
      if (rule->first <= i && i <= rule->last) {
        left = arrival(pairs.fixed_left, 0);
        right = arrival(pairs.fixed_right, 0);
      }
    }

    ReceiverDelay delay{.receiver = i, .x = *x};
    model.GRM_Table(grm_row::kTay, i) = std::nullopt;
    model.GRM_Table(grm_row::kTbx, i) = std::nullopt;
    model.Receiver_Table(receiver_row::kDelayTime, i) = 0;
    if (!left.picked || !right.picked) {
      out.without_pick.push_back(i);
      out.receivers.push_back(delay);
      continue;
    }
    delay.sum = left.ms + right.ms - total_time;
    delay.has_delay = true;
    if (delay.sum > 0) {
      model.Receiver_Table(receiver_row::kDelayTime, i) =
          static_cast<float>(korvane::cut_down_rounded(delay.sum, 10));
    }
    if (a_left.picked) model.GRM_Table(grm_row::kTay, i) = std::max(0.0, a_left.ms);
    if (a_right.picked) model.GRM_Table(grm_row::kTbx, i) = std::max(0.0, a_right.ms);
    out.receivers.push_back(delay);
  }
  return out;
}

ChartOps Plan_Delay_Marks(const DelayResult& result, double time_factor) {
  ChartOps ops;
  const double factor = time_factor == 0 ? 1 : time_factor;
  for (const ReceiverDelay& delay : result.receivers) {
    if (!delay.has_delay) continue;
    const double y = delay.sum / factor;
    ops.push_back({.kind = ChartOpKind::kCircle,
                   .x1 = delay.x,
                   .y1 = y,
                   .colour = kMagenta,
                   .size = kMarkRadius});
    ops.push_back({.kind = ChartOpKind::kText,
                   .x1 = delay.x,
                   .y1 = y,
                   .colour = kMagenta,
                   .text = korvane::number_text(korvane::nearest(delay.sum))});
  }
  return ops;
}

ChartOp Total_Time_Line_Op(double line_y) {
  return {.kind = ChartOpKind::kLine,
          .x1 = 0,
          .y1 = line_y,
          .x2 = kChartWidth,
          .y2 = line_y,
          .colour = kChartWhite,
          .layer = ChartLayer::kXor};
}

std::vector<GridCellText> Delay_Cell_Texts(const ProjectModel& model) {
  std::vector<GridCellText> cells;
  const int column = model.Nb_Shots + 3;
  for (int i = 1; i <= model.Nb_Geophones; ++i) {
    if (!model.Receiver_Table.contains(receiver_row::kDelayTime, i)) break;
    cells.push_back({i, column,
                     korvane::format_pattern_single(
                         model.Receiver_Table(receiver_row::kDelayTime, i), "##00.0")});
  }
  return cells;
}

std::optional<int> Layer_Count_Break(const ProjectModel& model) {
  for (int i = 1; i < model.Nb_Geophones; ++i) {
    if (model.Receiver_Table(receiver_row::kV3, i) > 0 &&
        model.Receiver_Table(receiver_row::kV3, i + 1) == 0) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace kv16
