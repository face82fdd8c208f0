#include "kv16/velocity/segment_fit.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr ChartColour kCurveBlue = 0xFF0000;
constexpr ChartColour kExtensionRed = 0x0000FF;

double vector_value(const std::vector<OptionalNumber>& values, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < values.size()
             ? value_of(values[static_cast<std::size_t>(index)])
             : 0.0;
}

int16_t clamp_receiver(int16_t r, int16_t nb_geophones) {
  if (r < 1) r = 1;
  if (r > nb_geophones) r = nb_geophones;
  return r;
}

// The receiver run reaches across the shot (or touches it at a line end).
// None when a one-receiver run lies away from the shot.
std::optional<bool> straddles(const ProjectModel& model, int r1, int r2, double sp,
                              double line_length) {
  bool flag = false;
  const int ng = model.Nb_Geophones;
  const double sp_whole = korvane::whole_part(sp);
  if (r1 == r2) {
    if (r1 < ng && Receiver_Distance(model, r1) < sp_whole &&
        sp_whole < Receiver_Distance(model, r1 + 1)) {
      flag = true;
    } else if (Receiver_Distance(model, r1 - 1) < sp_whole &&
               sp_whole < Receiver_Distance(model, r1)) {
      flag = true;
    } else if (sp == 0 && r1 == 1) {
      flag = true;
    } else if (r2 == ng && korvane::nearest(sp) == korvane::nearest(line_length)) {
      flag = true;
    } else {
      return std::nullopt;
    }
  }
  if (sp >= 0 && sp_whole <= korvane::nearest(line_length)) {
    if (Receiver_Distance(model, r1) < sp && sp < Receiver_Distance(model, r2)) flag = true;
    if (sp == 0 && r1 == 1 && r2 == 1) flag = true;
    if (r1 == ng && r2 == ng && korvane::nearest(sp) == korvane::nearest(line_length)) {
      flag = true;
    }
  }
  return flag;
}

// The velocity between the two fitted end times, none when they are equal.
std::optional<double> velocity_between(double d1, double d2, double t1, double t2) {
  if (t2 - t1 == 0) return std::nullopt;
  const double v = Floored_Velocity(1000.0 * (d2 - d1) / (t2 - t1));
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

double Pick_Time(const ProjectModel& model, int shot, int receiver) {
  return model.Picks.contains(shot, receiver) ? static_cast<double>(model.Picks(shot, receiver))
                                              : 0.0;
}

double Receiver_Distance(const ProjectModel& model, int receiver) {
  return static_cast<double>(model.Receiver_Table(receiver_row::kDistance, receiver));
}

double Floored_Velocity(double quotient) {
  return std::fabs(korvane::whole_part(quotient));
}

double Cut_Plain_Correlation(double correlation) {
  if (!std::isfinite(correlation)) return correlation;
  // Below 1E-04 the text takes the exponent form; its first five
  // characters "0.000" read 0.
  if (std::fabs(correlation) < 1e-4) return 0;
  return korvane::leading_number(korvane::plain_text(correlation).substr(0, 5));
}

SegmentFitView Segment_Fit_View_Of(const DisplayState& display, const Settings& settings) {
  SegmentFitView view;
  view.mode = display.Mode_Affichage;
  view.time_factor = display.Time_Factor;
  view.dromo_state = display.Dromo_State;
  view.zoom_distance = display.Zoom_Distance;
  view.color_by_velocity = settings.Color_By_Velocity;
  view.classes = &settings.velocity_classes;
  view.curve.hold_curve_color = display.Hold_Curve_Color;
  view.curve.last_labelled_shot = display.Last_Labelled_Shot;
  return view;
}

std::optional<bool> Segment_Across_Shot(const ProjectModel& model, int16_t shot, int16_t r1,
                                        int16_t r2) {
  const double line_length = value_of(model.Line_Length);
  return straddles(model, r1, r2, vector_value(model.Shot_Position, shot), line_length);
}

SegmentFitResult Fit_Segment_Velocity(const ProjectModel& model, int16_t shot, int16_t r1,
                                      int16_t r2, std::string_view pick_target,
                                      SegmentFitView& view, std::span<const int16_t> left_out) {
  const auto usable = [&](int receiver, double t) {
    if (!(t > 0)) return false;
    for (const int16_t out : left_out)
      if (out == receiver) return false;
    return true;
  };
  SegmentFitResult out;
  const int16_t ng = model.Nb_Geophones;
  r1 = clamp_receiver(r1, ng);
  r2 = clamp_receiver(r2, ng);
  if (r1 > r2) std::swap(r1, r2);
  out.first = r1;
  out.last = r2;

  if (shot < 1 || shot > model.Nb_Shots || ng < 1) {
    out.message =
        InterpretationMessage{"Wrong Shot number", MessagePlace::kBox, MessageIcon::kError, true};
    return out;
  }
  const double line_length = value_of(model.Line_Length);
  if (!(line_length > 0) || !std::isfinite(line_length)) {
    out.message = InterpretationMessage{"Impossible calculation...", MessagePlace::kBox};
    return out;
  }
  if (view.time_factor == 0) view.time_factor = 1;
  const double tf = view.time_factor;
  const double sp = vector_value(model.Shot_Position, shot);
  const auto chart_x = [&](double distance) { return distance * 96.0 / line_length; };
  const double xs = chart_x(sp);
  const double x1 = chart_x(Receiver_Distance(model, r1));
  const double x2 = chart_x(Receiver_Distance(model, r2));

  const std::optional<bool> across = straddles(model, r1, r2, sp, line_length);
  if (!across) {
    out.message = InterpretationMessage{
        "Impossible: Wrong receivers " + korvane::plain_text(r1) + "," + korvane::plain_text(r2),
        MessagePlace::kQuickLabel};
    return out;
  }

  const bool quick = view.mode == "quick";
  double m = 0;  // ms per chart unit
  double b = 0;  // ms at chart x 0
  double t1 = 0;
  double t2 = 0;
  if (pick_target == "V1A" || pick_target == "V1B") {
    out.method = FitMethod::kThroughShot;
    double sxx = 0, stt = 0, sxt = 0;
    for (int i = r1; i <= r2; ++i) {
      const double t = Pick_Time(model, shot, i);
      if (!usable(i, t)) continue;
      const double x = chart_x(Receiver_Distance(model, i)) - xs;
      sxx += x * x;
      stt += t * t;
      sxt += x * t;
    }
    if (sxx != 0) m = sxt / sxx;
    if (sxx > 0 && stt > 0) {
      out.correlation = Cut_Plain_Correlation(std::fabs(sxt / std::sqrt(sxx * stt)));
    }
    t1 = std::fabs(m * (x1 - xs));
    t2 = std::fabs(m * (x2 - xs));
    out.velocity =
        velocity_between(Receiver_Distance(model, r1), Receiver_Distance(model, r2), t1, t2);
    out.intercept_time = 0;
  } else if (*across) {
    out.method = FitMethod::kAcrossShot;
    double p1 = Pick_Time(model, shot, r1);
    double p2 = Pick_Time(model, shot, r2);
    const double depth = vector_value(model.Shot_Depth, shot);
    const double d1 = std::hypot(depth, sp - Receiver_Distance(model, r1));
    const double d2 = std::hypot(depth, sp - Receiver_Distance(model, r2));
    if (!(p1 > 0)) {
      out.message =
          InterpretationMessage{"Impossible...", MessagePlace::kBox, MessageIcon::kError, true};
      return out;
    }
    if (!(p2 > 0)) p2 = p1;
    const double u1 = korvane::whole_part(d1 / (p1 / 1000.0));
    const double u2 = korvane::whole_part(d2 / (p2 / 1000.0));
    const double v = korvane::whole_part((u1 + u2) / 2.0);
    if (std::isfinite(v)) out.velocity = v;
    out.intercept_time = 0;
  } else {
    out.method = FitMethod::kLeastSquares;
    int n = 0;
    double sx = 0, st = 0, sxx = 0, sxt = 0;
    for (int i = r1; i <= r2; ++i) {
      const double t = Pick_Time(model, shot, i);
      if (!usable(i, t)) continue;
      const double x = chart_x(Receiver_Distance(model, i));
      ++n;
      sx += x;
      st += t;
      sxx += x * x;
      sxt += x * t;
    }
    if (n == 0) {
      out.message = InterpretationMessage{"Impossible calculation...",
                                          quick ? MessagePlace::kQuickLabel : MessagePlace::kBox};
      return out;
    }
    const double mx = sx / n;
    const double mt = st / n;
    double cxt = 0, cxx = 0, ctt = 0;
    for (int i = r1; i <= r2; ++i) {
      const double t = Pick_Time(model, shot, i);
      if (!usable(i, t)) continue;
      const double x = chart_x(Receiver_Distance(model, i));
      cxt += (t - mt) * (x - mx);
      cxx += (x - mx) * (x - mx);
      ctt += (t - mt) * (t - mt);
    }
    if (cxx > 0 && ctt > 0) {
      out.correlation = Cut_Plain_Correlation(std::fabs(cxt / std::sqrt(ctt * cxx)));
    }
    const double denominator = sxx - sx * sx / n;
    if (denominator != 0) m = (sxt - sx * st / n) / denominator;
    if (!std::isfinite(m)) m = 0;
    b = st / n - sx * m / n;
    t1 = b + m * x1;
    t2 = b + m * x2;
    out.velocity =
        velocity_between(Receiver_Distance(model, r1), Receiver_Distance(model, r2), t1, t2);
    double at = xs;
    if (sp == 0 || sp < 0) at = 0.0001;
    if (sp > line_length) at = 96;
    out.intercept_time = b + m * at;
  }

  out.intercept_time = korvane::whole_part(out.intercept_time * 10.0) / 10.0;

  out.scales_first = view.dromo_state == 0;
  view.curve.colour = kCurveBlue;
  const ShotCurveOptions curve{.shot = shot,
                               .shift = 0,
                               .time_factor = tf,
                               .line_length = line_length,
                               .zoom_distance = view.zoom_distance,
                               .color_by_velocity = view.color_by_velocity && view.classes,
                               .mode_is_dromo = view.mode == "DROMO",
                               .classes = view.classes};
  out.ops = Plan_Shot_Curve(model, curve, view.curve);
  if (*out.method == FitMethod::kAcrossShot) return out;

  out.ops.push_back({.kind = ChartOpKind::kLine,
                     .x1 = x1,
                     .y1 = t1 / tf,
                     .x2 = x2,
                     .y2 = t2 / tf,
                     .colour = kChartBlack});
  double ts = b + m * xs;
  if (ts < 0 || ts / tf > 100 || b == 0) ts = 0;
  if (m != 0) {
    const double from_x = m > 0 ? x1 : x2;
    const double from_t = m > 0 ? t1 : t2;
    out.ops.push_back({.kind = ChartOpKind::kLine,
                       .x1 = from_x,
                       .y1 = from_t / tf,
                       .x2 = xs,
                       .y2 = ts / tf,
                       .colour = kExtensionRed,
                       .style = ChartLineStyle::kDot});
  }
  return out;
}

}  // namespace kv16
