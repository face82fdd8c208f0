#include "kv16/traveltime/chart_scales.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"

namespace kv16 {

namespace {

float receiver_value(const ProjectModel& model, int row, int receiver) {
  return model.Receiver_Table.contains(row, receiver) ? model.Receiver_Table(row, receiver) : 0.0f;
}

// Receivers visited by the axis: every one up to 24, every second up to 48,
// every fourth beyond.
int receiver_step(int nb_geophones) {
  if (nb_geophones <= 24) return 1;
  if (nb_geophones <= 48) return 2;
  return 4;
}

ChartOp point(double x, double y, ChartColour colour) {
  return {.kind = ChartOpKind::kPoint, .x1 = x, .y1 = y, .colour = colour};
}

ChartOp text(double x, double y, std::string label) {
  return {.kind = ChartOpKind::kText, .x1 = x, .y1 = y, .text = std::move(label)};
}

ChartOp line(double x1, double y1, double x2, double y2, ChartColour colour) {
  return {.kind = ChartOpKind::kLine, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour};
}

ChartOp scale(const ScaleCorners& corners) {
  return {.kind = ChartOpKind::kScale,
          .x1 = corners.x1,
          .y1 = corners.y1,
          .x2 = corners.x2,
          .y2 = corners.y2};
}

}  // namespace

std::optional<double> Receiver_Position(const ProjectModel& model, int receiver) {
  const double length = value_of(model.Line_Length);
  if (length == 0 || !std::isfinite(length)) return std::nullopt;
  if (!model.Receiver_Table.contains(receiver_row::kDistance, receiver)) return std::nullopt;
  return static_cast<double>(receiver_value(model, receiver_row::kDistance, receiver)) *
         (96.0 / length);
}

double Max_Pick_Time_Of(const ProjectModel& model) {
  double max_pick = 0;
  for (int shot = 1; shot <= model.Nb_Shots; ++shot) {
    for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
      if (!model.Picks.contains(shot, receiver)) continue;
      const double pick = model.Picks(shot, receiver);
      if (pick > max_pick) max_pick = pick;
    }
  }
  return max_pick;
}

double Time_Factor_For(double max_pick_time) {
  if (max_pick_time < 50) return 0.5;
  if (max_pick_time <= 100) return 1;
  if (max_pick_time <= 150) return 1.5;
  if (max_pick_time <= 200) return 2;
  if (max_pick_time <= 300) return 3;
  if (max_pick_time <= 500) return 5;
  return 10;
}

TimeScale Time_Scale_Factor(const ProjectModel& model) {
  const double max_pick = Max_Pick_Time_Of(model);
  return {.max_pick_time = max_pick, .time_factor = Time_Factor_For(max_pick)};
}

ChartScales Chart_Scales(const ChartView& view) {
  const double v = view.vscroll;
  const double h = view.hscroll;
  const double zoom_time = view.zoom_time == 0 ? 1 : view.zoom_time;
  const double zoom_distance = view.zoom_distance == 0 ? 1 : view.zoom_distance;
  const double t = korvane::nearest(v + 100.0 / zoom_time);
  const double x = korvane::nearest(h + 96.0 / zoom_distance);
  ChartScales scales;
  scales.echelle_x = {.x1 = h, .y1 = 0, .x2 = x, .y2 = 10};
  if (view.zero_on_top) {
    scales.dromo = {.x1 = h, .y1 = v, .x2 = x, .y2 = t};
    scales.echelle_y = {.x1 = 0, .y1 = v + 1, .x2 = 10, .y2 = t - 1};
  } else {
    scales.dromo = {.x1 = h, .y1 = t, .x2 = x, .y2 = v};
    scales.echelle_y = {.x1 = 0, .y1 = t + 1, .x2 = 10, .y2 = v - 1};
  }
  return scales;
}

std::string Unit_Letter(std::string_view length_unit) {
  return length_unit == "meters" ? "m" : "f";
}

std::vector<ReceiverTick> Receiver_Ticks(const ProjectModel& model) {
  std::vector<ReceiverTick> ticks;
  const int nb = model.Nb_Geophones;
  const int step = receiver_step(nb);
  // Beyond 48 receivers only one visited receiver in `every` is labelled.
  const int every = nb > 48 ? std::max(1, nb / 24 - 1) : 1;
  const double length = value_of(model.Line_Length);
  int visited = 0;
  for (int receiver = 1; receiver <= nb; receiver += step, ++visited) {
    if (visited % every != 0) continue;
    const std::optional<double> x = Receiver_Position(model, receiver);
    if (!x) continue;
    ReceiverTick tick{.receiver = receiver, .x = *x};
    if (nb <= 48) {
      const double distance = receiver_value(model, receiver_row::kDistance, receiver);
      const double shown =
          nb > 24 ? std::floor(distance) : std::floor(korvane::as_single(distance * 10)) / 10;
      tick.number_label = korvane::number_text(receiver);
      tick.distance_label = korvane::number_text(shown);
      if (receiver == 1) {
        tick.number_label = "g=" + tick.number_label;
        tick.distance_label = "m=" + tick.distance_label;
      }
    } else {
      tick.number_label = korvane::number_text(receiver);
      tick.distance_label = korvane::number_text(std::floor(length * *x / 96));
    }
    ticks.push_back(std::move(tick));
  }
  return ticks;
}

std::vector<TimeTick> Time_Ticks(double time_factor) {
  std::vector<TimeTick> ticks;
  if (!(time_factor > 0)) return ticks;
  const double a = korvane::nearest(10 * time_factor);
  const double b = korvane::nearest(99 * time_factor);
  if (!(a > 0)) return ticks;
  for (double t = a; t <= b; t += a) {
    std::string label = korvane::number_text(t) + " ms";
    if (t < 100) label = "  " + label;
    ticks.push_back({.time = t, .y = t / time_factor, .label = std::move(label)});
  }
  return ticks;
}

ScalesDrawing Plan_Dromo_Scales(const ProjectModel& model, const ChartView& view,
                                std::string_view length_unit) {
  ScalesDrawing drawing;
  const std::string unit = Unit_Letter(length_unit);
  for (ChartOps* ops : {&drawing.dromo, &drawing.echelle_x, &drawing.echelle_y}) {
    ops->push_back({.kind = ChartOpKind::kFontSize, .size = 8});
    ops->push_back({.kind = ChartOpKind::kClear});
  }
  const ChartScales scales = Chart_Scales(view);
  drawing.dromo.push_back(scale(scales.dromo));
  drawing.echelle_y.push_back(scale(scales.echelle_y));
  drawing.echelle_x.push_back(scale(scales.echelle_x));

  drawing.dromo.push_back({.kind = ChartOpKind::kFilledBox,
                           .x1 = 0,
                           .y1 = 100,
                           .x2 = 96,
                           .y2 = 0,
                           .colour = kChartWhite});
  drawing.dromo.push_back(
      {.kind = ChartOpKind::kBox, .x1 = 0, .y1 = 100, .x2 = 96, .y2 = 0, .colour = kChartBlack});

  for (const ReceiverTick& tick : Receiver_Ticks(model)) {
    drawing.dromo.push_back(line(tick.x, 0, tick.x, 100, kChartLightGrey));
    drawing.echelle_x.push_back(point(tick.x - 1, 1, kChartStripAnchor));
    drawing.echelle_x.push_back(text(tick.x - 1, 1, tick.number_label));
    drawing.echelle_x.push_back(point(tick.x - 1, 5, kChartStripAnchor));
    drawing.echelle_x.push_back(text(tick.x - 1, 5, tick.distance_label));
  }

  drawing.time_scale = Time_Scale_Factor(model);
  for (const TimeTick& tick : Time_Ticks(drawing.time_scale.time_factor)) {
    drawing.dromo.push_back(line(0, tick.y, 96, tick.y, kChartLightGrey));
    drawing.echelle_y.push_back(point(1, tick.y + 2, kChartLightCyan));
    drawing.echelle_y.push_back(text(1, tick.y + 2, tick.label));
  }

  const struct {
    double x;
    double y;
    std::string label;
  } unit_texts[] = {{-5, 100, " ms"}, {96, -5, unit}, {-3.5, -1, "0"}};
  for (const auto& unit_text : unit_texts) {
    drawing.dromo.push_back(point(unit_text.x, unit_text.y, kChartLightCyan));
    drawing.dromo.push_back(text(unit_text.x, unit_text.y, unit_text.label));
  }
  drawing.dromo.push_back(
      {.kind = ChartOpKind::kBox, .x1 = 0, .y1 = 100, .x2 = 96, .y2 = 0, .colour = kChartBlack});
  return drawing;
}

}  // namespace kv16
