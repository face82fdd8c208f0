#pragma once
// The true velocity of a refractor from two shots fired on opposite sides
// of a stretch of receivers (core, no Qt): the time difference of the two
// shots at each receiver, fitted by least squares against receiver
// position, changes by twice the distance over the refractor velocity.

#include <cstdint>
#include <optional>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"
#include "kv16/velocity/segment_fit.h"

namespace kv16 {

// Where the receivers used are marked: the travel-time chart, the printer,
// or nowhere (Print_Mode 0, any other, 2).
enum class MarkTarget { kChart, kPrinter, kNone };
MarkTarget Mark_Target_Of(int print_mode);

struct TrueVelocityInput {
  int16_t s1 = 1;
  int16_t s2 = 2;
  double r1 = 1;
  double r2 = 1;
  // Receivers to leave out, any number; 0 matches none.
  std::vector<int> left_out = {};
  double time_factor = 1;
  double zoom_distance = 1;
  MarkTarget marks = MarkTarget::kChart;
};

struct TrueVelocityResult {
  // In order: s1 <= s2, r1 <= r2.
  int16_t s1 = 0;
  int16_t s2 = 0;
  double r1 = 0;
  double r2 = 0;
  // Length units per second, even and never negative; none when the fitted
  // differences do not change over the stretch (no or one receiver used,
  // equal differences).
  std::optional<double> velocity;
  // |r| of the fit cut to three decimals; none when not computed.
  std::optional<double> correlation;
  // Heights of the fitted line at r1 and r2 on the marks' surface; none when
  // no receiver was used.
  std::optional<double> y1;
  std::optional<double> y2;
  int used = 0;  // receivers used
  // The marks (a point and a blue circle per receiver used), for the
  // surface of `marks`; empty for kNone.
  ChartOps marks;
  std::optional<InterpretationMessage> message;
};

TrueVelocityResult True_Velocity_Regression(const ProjectModel& model,
                                            const TrueVelocityInput& input);

// A correlation cut to the first five characters of its signed text
// (" .97531" -> .975, " 1" -> 1).
double Cut_Signed_Correlation(double correlation);

}  // namespace kv16
