#pragma once
// Drawing the field record onto the platform canvas of `ecran` and its time
// scale onto `echelle3`. The geometry comes from the core (trace_geometry.h,
// record_marks.h); this file only reads the record's traces from the SU file
// and hands the shapes to the canvas, one polyline per wiggle and one polygon
// per lobe.

#include <QPointF>

#include <filesystem>
#include <optional>
#include <vector>

#include "kv16/record/record_marks.h"
#include "kv16/record/trace_geometry.h"
#include "platform/canvas.h"
#include "shared/result.h"

namespace kv16 {

// Everything one drawing of the record needs. Traces are numbered from 1 in
// the SU file, samples from 1.
struct RecordDrawRequest {
  std::filesystem::path su_file = {};
  int first_trace = 0;
  int last_trace = 0;
  int first_sample = 1;  // the window; both already in 1..ns
  int last_sample = 1;
  int sample_step = 1;
  int dt_us = 0;
  DisplayMode mode = DisplayMode::kVariableArea;
  double gain = 1;
  int polarity = 1;
  bool clip = false;
  bool equalise = false;
  // Draw over the old picture and keep its scale ("Overdraw records").
  bool overdraw = false;
  // Size factor of window column c (trace first_trace + c); columns beyond
  // the vector's end draw at size 1.
  std::vector<double> size_factors = {};
  // x of the red shot mark; none when the shot is not in the window.
  std::optional<double> shot_mark_x = std::nullopt;
};

// Half-length of a pick mark, user units either side of the axis.
inline constexpr double kPickMarkHalf = 750;

// Draws records, keeping its buffers from one record to the next, so that
// stepping through a line allocates nothing once the first record is drawn.
class RecordDrawer {
 public:
  // Clears `canvas` (unless overdraw), sets its scale and draws the window's
  // traces with their pick marks and the shot mark. The SU file is opened
  // read-only and only the window's traces are read. kOutOfRange when the
  // window leaves the file's traces; the file's own errors.
  korvane::Status draw_traces(korvane::Canvas& canvas, const RecordDrawRequest& request);

  // The travel-time curves of other shots, over the traces.
  static void draw_pick_curves(korvane::Canvas& canvas, const std::vector<ShotPickCurve>& curves);

  // Clears `scale` and draws the time labels of the samples first..last.
  static void draw_time_scale(korvane::Canvas& scale, int first_sample, int last_sample,
                              int dt_us);

 private:
  void draw_shapes(korvane::Canvas& canvas, const TraceColours& colours);

  TraceShapes shapes_;
  std::vector<QPointF> points_;
};

}  // namespace kv16
