#include "kv16/record/record_mouse.h"

#include <algorithm>
#include <utility>

#include "kv16/record/record_geometry.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::nearest;
using korvane::number_text;
using korvane::plain_text;
using korvane::whole_part;

PressAction press_action(const RecordModes& modes, Button button) {
  if (modes.breakfind_open && button == Button::kRight) return PressAction::kBreakfindTime;
  if (modes.spectrum_select || modes.zoom_select) return PressAction::kRectangleStart;
  if (modes.reverse_traces) return PressAction::kReversePolarity;
  return button == Button::kRight ? PressAction::kKillQuestion : PressAction::kPick;
}

MoveAction move_action(const RecordModes& modes, bool right_held, bool rectangle_started) {
  if (modes.spectrum_select) {
    return rectangle_started ? MoveAction::kSpectrumBand : MoveAction::kReadout;
  }
  if (modes.zoom_select) return rectangle_started ? MoveAction::kZoomBand : MoveAction::kReadout;
  if (modes.plain() && right_held) return MoveAction::kRepick;
  return MoveAction::kReadout;
}

ReleaseAction release_action(const RecordModes& modes, bool rectangle_started) {
  if (!rectangle_started) return ReleaseAction::kNothing;
  if (modes.spectrum_select) return ReleaseAction::kSpectrum;
  if (modes.zoom_select) return ReleaseAction::kZoom;
  return ReleaseAction::kNothing;
}

int receiver_in_record(int64_t trace, const RecordWindow& window) {
  return receiver_of_trace(static_cast<int>(trace), window.record, window.channels);
}

PickCell pick_cell(int64_t trace, const RecordWindow& window, const MultiSpread& multi) {
  const int receiver = receiver_in_record(trace, window);
  if (!multi.on) return PickCell{.shot = window.record, .receiver = receiver};
  return PickCell{
      .shot = korvane::to_int32_or(multi.shot_station, 0),
      .receiver = korvane::to_int32_or(receiver + multi.first_station - 1, 0),
  };
}

double press_pick_time_ms(double y, int dt_us, double pick_time_shift_ms) {
  return y * dt_us / 1000.0 + pick_time_shift_ms;
}

double repick_time_ms(double y, int dt_us) {
  return y * dt_us / 1000.0;
}

std::string kill_question(int receiver) {
  return "Kill trace " + number_text(receiver);
}

std::string readout_text(double x, double y, const RecordWindow& window) {
  const double time = whole_part(10.0 * y * window.dt_us / 1000.0) / 10.0;
  const auto trace = static_cast<double>(trace_at_x(x) - window.first_trace + 1);
  return number_text(time) + " ms   Trace: " + number_text(trace);
}

std::string breakfind_time_text(double y, int dt_us) {
  return number_text(whole_part(y * dt_us / 100.0) / 10.0);
}

std::optional<std::vector<int64_t>> reverse_traces(std::string_view answer, int64_t pressed_trace,
                                                   const RecordWindow& window, int nb_shots,
                                                   int64_t trace_count) {
  if (answer == "X" || answer == "x") return std::nullopt;
  std::vector<int64_t> traces;
  if (answer != "0") {
    if (pressed_trace >= 1 && pressed_trace <= trace_count) traces.push_back(pressed_trace);
    return traces;
  }
  const int receiver = receiver_in_record(pressed_trace, window);
  if (receiver < 1 || window.channels < 1) return traces;
  for (int shot = 1; shot <= nb_shots; ++shot) {
    const int64_t trace = static_cast<int64_t>(window.channels) * (shot - 1) + receiver;
    if (trace <= trace_count) traces.push_back(trace);
  }
  return traces;
}

SpectrumPlan plan_spectrum(const DragRect& rect, const RecordWindow& window,
                           const std::string& su_file) {
  SpectrumPlan plan;
  if (window.ns < 1 || window.dt_us <= 0 || window.first_trace < 1 ||
      window.last_trace < window.first_trace) {
    plan.refusal = std::string(kSpectrumImpossible);
    return plan;
  }
  const auto inside = [&](int64_t trace) {
    return std::clamp(trace, window.first_trace, window.last_trace);
  };
  int64_t first = inside(trace_at_x(std::min(rect.x1, rect.x2)));
  int64_t last = inside(trace_at_x(std::max(rect.x1, rect.x2)));
  if (last - first > kSpectrumMaxTraces) {
    plan.note = std::string(kSpectrumTooWide);
    last = first + kSpectrumMaxTraces - 1;
  }
  const int top = korvane::to_int32_or(nearest(std::min(rect.y1, rect.y2)), 0);
  const int bottom = korvane::to_int32_or(nearest(std::max(rect.y1, rect.y2)), window.ns);
  plan.first_trace = first;
  plan.last_trace = last;
  plan.first_sample = std::clamp(top, 1, window.ns);
  plan.last_sample = std::clamp(bottom, 1, window.ns);
  if (plan.first_sample == plan.last_sample) {
    plan.refusal = std::string(kSpectrumSamePoint);
    return plan;
  }
  const auto text = [](int64_t n) { return plain_text(static_cast<double>(n)); };
  plan.arguments = {
      "f=" + su_file,
      "fpt=" + text(plan.first_sample),
      "lpt=" + text(plan.last_sample),
      "ftr=" + text(plan.first_trace),
      "ltr=" + text(plan.last_trace),
  };
  plan.started_text = " First Trace=" + text(first) + " Last Trace=" + text(last) +
                      " Start Time=" + number_text(plan.first_sample * window.dt_us / 1000.0) +
                      "ms End Time=" + number_text(plan.last_sample * window.dt_us / 1000.0) + "ms";
  return plan;
}

std::string spectrum_missing_text(const std::string& program_path) {
  return program_path + " is missing";
}

std::string spectrum_failed_text(const std::string& program_path) {
  return "Unable to shell application:" + program_path;
}

ZoomPlan plan_zoom(const DragRect& rect, const RecordWindow& window) {
  ZoomPlan plan;
  const auto centre_index = [](double x) { return static_cast<int64_t>(nearest(x / kTraceBand)); };
  int64_t first = centre_index(std::min(rect.x1, rect.x2));
  int64_t last = centre_index(std::max(rect.x1, rect.x2)) - 1;
  first = std::max(first, window.first_trace);
  last = std::min(last, window.last_trace);
  if (last <= first) {
    plan.refused = true;
    return plan;
  }
  plan.first_trace = first;
  plan.last_trace = last;
  const SampleWindow samples = time_window(rect.y1, rect.y2, window.ns);
  plan.first_sample = samples.first_sample;
  plan.last_sample = samples.last_sample;
  return plan;
}

SampleWindow time_window(double y_press, double y_release, int ns) {
  int first = korvane::to_int32_or(nearest(y_press), 0);
  int last = korvane::to_int32_or(nearest(y_release), ns);
  if (first > last) std::swap(first, last);
  const int end = std::max(ns, 1);
  return SampleWindow{.first_sample = std::clamp(first, 1, end),
                      .last_sample = std::clamp(last, 1, end)};
}

double stepped_gain(double gain, RecordKey key) {
  double g = gain * (key == RecordKey::kGainUp ? 2.0 : 0.75);
  g = nearest(10.0 * g) / 10.0;
  return g <= 0 ? 0.001 : g;
}

int stepped_record(int record, int nb_records, RecordKey key) {
  if (key == RecordKey::kNextRecord && record < nb_records) return record + 1;
  if (key == RecordKey::kPreviousRecord && record > 1) return record - 1;
  return record;
}

}  // namespace kv16
