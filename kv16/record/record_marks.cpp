#include "kv16/record/record_marks.h"

#include <cmath>

#include "kv16/record/record_geometry.h"
#include "kv16/traveltime/curve_colours.h"

namespace kv16 {

namespace {

// Distance of receiver r along the line; no value outside the table.
std::optional<double> receiver_distance(const ProjectModel& model, int receiver) {
  if (receiver < 1 || receiver > model.Nb_Geophones) return std::nullopt;
  if (!model.Receiver_Table.contains(receiver_row::kDistance, receiver)) return std::nullopt;
  return model.Receiver_Table(receiver_row::kDistance, receiver);
}

}  // namespace

std::vector<TimeLabel> time_scale_labels(int first_sample, int last_sample, int dt_us) {
  std::vector<TimeLabel> labels;
  if (dt_us <= 0 || last_sample <= first_sample) return labels;
  const double span_ms = static_cast<double>(last_sample - first_sample) * dt_us / 1000.0;
  const int every_ms = span_ms > 500 ? 100 : 50;
  const double first_ms = sample_time_ms(first_sample, dt_us);
  const double last_ms = sample_time_ms(last_sample, dt_us);
  const int first_label = std::max(1, static_cast<int>(std::ceil(first_ms / every_ms)));
  for (int n = first_label; static_cast<double>(n) * every_ms <= last_ms; ++n) {
    const int t = n * every_ms;
    labels.push_back({.sample = time_sample(t, dt_us), .time_ms = t,
                      .text = std::to_string(t) + "ms"});
  }
  return labels;
}

std::optional<double> shot_mark_x(const ProjectModel& model, const RecordOnScreen& screen) {
  const std::optional<double> shot = shot_position(model, screen.record);
  if (!shot) return std::nullopt;
  for (int k = screen.first_trace; k < screen.last_trace; ++k) {
    const int r = receiver_of_trace(k, screen.record, screen.channels);
    const std::optional<double> here = receiver_distance(model, r);
    const std::optional<double> next = receiver_distance(model, r + 1);
    if (here && next && *here <= *shot && *shot < *next) {
      return (trace_axis_x(k) + trace_axis_x(k + 1)) / 2;
    }
  }
  return std::nullopt;
}

std::vector<ShotPickCurve> other_shot_curves(const ProjectModel& model,
                                             const RecordOnScreen& screen, int only_shot) {
  std::vector<ShotPickCurve> curves;
  const int first_shot = only_shot > 0 ? only_shot : 1;
  const int last_shot = only_shot > 0 ? std::min<int>(only_shot, model.Nb_Shots) : model.Nb_Shots;
  for (int j = first_shot; j <= last_shot; ++j) {
    if (j == screen.record) continue;
    ShotPickCurve curve{.shot = j, .colour = Shot_Curve_Color(j, model.Nb_Shots), .marks = {}};
    const std::optional<double> shot = shot_position(model, j);
    bool joined = false;
    for (int k = screen.first_trace; k <= screen.last_trace; ++k) {
      const int r = receiver_of_trace(k, screen.record, screen.channels);
      if (r < 1 || r > model.Nb_Geophones || !model.Picks.contains(j, r)) continue;
      const double pick = model.Picks(j, r);
      if (pick <= 0) continue;
      PickMark mark{.x = trace_axis_x(k), .sample = time_sample(pick, screen.dt_us),
                    .joined = joined, .to_shot_time_zero = false};
      const std::optional<double> here = receiver_distance(model, r);
      const std::optional<double> next = receiver_distance(model, r + 1);
      mark.to_shot_time_zero = shot && here && next && *here < *shot && *shot < *next;
      curve.marks.push_back(mark);
      joined = true;
    }
    if (!curve.marks.empty()) curves.push_back(std::move(curve));
  }
  return curves;
}

}  // namespace kv16
