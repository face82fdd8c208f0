// The "Travel Time" page in mode "quick": the quick interpretation's layer
// limits picked up, shown and dropped on the chart.
#include "kv16/project/program_state.h"
#include "kv16/traveltime/quick_markers.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "platform/canvas_widget.h"

namespace kv16 {

namespace {

QuickInputs quick_inputs(ChartClients& clients, double x) {
  return {.x = x, .shot = clients.quick_shot(), .layer_count = clients.quick_layer_count()};
}

}  // namespace

void TravelTimePage::quick_press(double x) {
  const QuickOutcome out =
      Quick_Press(project_model(), display_state(), quick_inputs(clients(), x));
  if (!out.ops.empty()) {
    play_chart_ops(Dromo_->canvas(), out.ops);
    Dromo_->update();
  }
}

void TravelTimePage::quick_move(double x) {
  const QuickOutcome out = Quick_Move(project_model(), display_state(), x);
  if (out.ops.empty()) return;
  play_chart_ops(Dromo_->canvas(), out.ops);
  if (out.cursor == QuickCursor::kSizeAll) Dromo_->setCursor(Qt::SizeAllCursor);
  Dromo_->update();
}

void TravelTimePage::quick_release(double x) {
  const ProjectModel& model = project_model();
  DisplayState& display = display_state();
  const QuickOutcome out = Quick_Release(model, display, quick_inputs(clients(), x));
  korvane::Canvas& chart = Dromo_->canvas();
  if (out.redraw_frame) {
    TravelTimeViews views;
    views.echelle_x = &EchelleX_->canvas();
    views.echelle_y = &EchelleY_->canvas();
    Draw_Dromo_Scales(chart, views, model, display, settings());
    EchelleX_->update();
    EchelleY_->update();
  }
  if (out.curve_shot) {
    uint32_t colour = kQuickCurveColour;
    double time_factor = display.Time_Factor;
    Draw_Shot_Curve(chart, model, display, settings(), *out.curve_shot, colour, 0, time_factor,
                    value_of(model.Line_Length));
  }
  play_chart_ops(chart, out.ops);
  Dromo_->update();
  if (out.side != QuickSide::kNone) clients().set_quick_side(out.side);
  if (out.recompute && quick_segment_velocities_) quick_segment_velocities_();
  if (out.show_window) clients().show_quick();
}

}  // namespace kv16
