#include "kv16/traveltime/second_chart.h"

#include <cmath>

#include "kv16/traveltime/chart_cursor.h"
#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/curve_colours.h"
#include "kv16/traveltime/shot_curve.h"
#include "shared/numbers.h"

namespace kv16 {

ChartOps Plan_Dromo2(const ProjectModel& model, DisplayState& display, const Settings& settings,
                     int displayed_shot) {
  const ChartView view{.hscroll = display.HScroll_Value,
                       .vscroll = display.VScroll_Value,
                       .zoom_distance = display.Zoom_Distance,
                       .zoom_time = display.Zoom_Time,
                       .zero_on_top = display.Zero_On_Top};
  ChartOps ops = Plan_Dromo_Scales(model, view, settings.Length_Unit).dromo;
  const double line_length = value_of(model.Line_Length);
  const double time_factor = display.Time_Factor == 0 ? 1 : display.Time_Factor;
  // The chart starts cleared, with no end label on it: the main chart's last
  // labelled shot is not this one's.
  ShotCurveState state{.hold_curve_color = display.Hold_Curve_Color, .last_labelled_shot = 0};
  for (int shot = 1; shot <= model.Nb_Shots; ++shot) {
    state.colour = Shot_Curve_Color(shot, model.Nb_Shots);
    const ShotCurveOptions options{.shot = shot,
                                   .shift = 0,
                                   .time_factor = time_factor,
                                   .line_length = line_length,
                                   .zoom_distance = display.Zoom_Distance,
                                   .color_by_velocity = settings.Color_By_Velocity,
                                   .mode_is_dromo = display.Mode_Affichage == "DROMO",
                                   .classes = &settings.velocity_classes};
    ChartOps curve = Plan_Shot_Curve(model, options, state);
    for (ChartOp& op : curve) op.width = shot == displayed_shot ? 2 : 1;
    ops.insert(ops.end(), curve.begin(), curve.end());
  }
  display.Curve_Color = state.colour;
  display.Hold_Curve_Color = state.hold_curve_color;
  return ops;
}

std::string Dromo2_Readout(const ProjectModel& model, double time_factor, double x, double y) {
  const double distance = Cursor_Distance_At(value_of(model.Line_Length), x, false);
  const double time = korvane::nearest(y * time_factor);
  return "Geophone:" + korvane::number_text(Receiver_At(model, x)) +
         "  Time: " + korvane::number_text(time) +
         "ms Distance:" + korvane::number_text(std::floor(distance * 10) / 10);
}

}  // namespace kv16
