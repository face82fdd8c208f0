#include "kv16/traveltime/travel_time_chart.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/curve_colours.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/shot_curve.h"
#include "platform/dialogs.h"

namespace kv16 {

namespace {

bool no_project_chosen(const std::string& project_file) {
  std::string upper = project_file;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper == "*.KV5";
}

bool shot_shown(const DisplayState& display, int shot) {
  if (display.Display_All_Shots) return true;
  const auto index = static_cast<std::size_t>(shot);
  return index >= display.Hidden_Shots.size() || !display.Hidden_Shots[index];
}

}  // namespace

void Draw_Dromo_Scales(korvane::Canvas& dromo, const TravelTimeViews& views,
                       const ProjectModel& model, DisplayState& display, const Settings& settings) {
  const ChartView view{.hscroll = display.HScroll_Value,
                       .vscroll = display.VScroll_Value,
                       .zoom_distance = display.Zoom_Distance,
                       .zoom_time = display.Zoom_Time,
                       .zero_on_top = display.Zero_On_Top};
  const ScalesDrawing drawing = Plan_Dromo_Scales(model, view, settings.Length_Unit);
  play_chart_ops(dromo, drawing.dromo);
  if (views.echelle_x != nullptr) play_chart_ops(*views.echelle_x, drawing.echelle_x);
  if (views.echelle_y != nullptr) play_chart_ops(*views.echelle_y, drawing.echelle_y);
  display.Max_Pick_Time = drawing.time_scale.max_pick_time;
  display.Time_Factor = drawing.time_scale.time_factor;
  // The chart was cleared: no end label stands on it any more.
  display.Last_Labelled_Shot = 0;
  display.Dromo_State = 1;
}

void Draw_Shot_Curve(korvane::Canvas& dromo, const ProjectModel& model, DisplayState& display,
                     const Settings& settings, int16_t shot, uint32_t& colour, double shift,
                     double& time_factor, double line_length) {
  if (no_project_chosen(model.Project_File)) return;
  if (shot < 1 || shot > model.Nb_Shots) {
    korvane::message_box(
        "Wrong Shot number", korvane::Buttons::kOk, korvane::Icon::kCritical,
        QString::fromUtf8(kApp_Title.data(), static_cast<qsizetype>(kApp_Title.size())));
    return;
  }
  if (time_factor == 0) time_factor = 1;
  if (display.Dromo_State == 0) Draw_Dromo_Scales(dromo, {}, model, display, settings);
  play_chart_ops(dromo, Plan_Display_Shot_Curve(model, display, settings, shot, colour, shift,
                                                time_factor, line_length));
}

void Draw_Travel_Times(korvane::Canvas& dromo, const TravelTimeViews& views,
                       const ProjectModel& model, DisplayState& display, const Settings& settings) {
  if (display.Dromo_State == 2) {
    dromo.cls();
    display.Dromo_State = 0;
  }
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  Draw_Dromo_Scales(dromo, views, model, display, settings);
  const double line_length = value_of(model.Line_Length);
  for (int16_t shot = 1; shot <= model.Nb_Shots; ++shot) {
    if (!shot_shown(display, shot)) continue;
    display.Curve_Color = Shot_Curve_Color(shot, model.Nb_Shots);
    Draw_Shot_Curve(dromo, model, display, settings, shot, display.Curve_Color, 0,
                    display.Time_Factor, line_length);
  }
  if (views.buildgrid != nullptr) Fill_Buildgrid(*views.buildgrid, model);
}

void Draw_Travel_Times(korvane::Canvas& dromo, const ProjectModel& model, DisplayState& display,
                       const Settings& settings) {
  Draw_Travel_Times(dromo, TravelTimeViews{}, model, display, settings);
}

}  // namespace kv16
