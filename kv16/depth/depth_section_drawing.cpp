#include "kv16/depth/depth_section_drawing.h"

#include <optional>
#include <string>

#include "kv16/depth/depth_section.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

double ask_elevation(const char* prompt) {
  const std::optional<QString> answer =
      korvane::input_box(prompt, " Seismic profile", qs(korvane::number_text(0)));
  return korvane::leading_number(answer.value_or(QString()).toStdString());
}

// The elevations the user gave at the last drawing, and for which project.
struct ElevationAnswers {
  std::string project = {};
  std::optional<double> max = {};
  std::optional<double> min = {};
};
ElevationAnswers& last_answers() {
  static ElevationAnswers answers;
  return answers;
}

}  // namespace

void Draw_Seismic_Profile(const SectionPictures& pictures, SectionDraw why) {
  DisplayState& display = display_state();
  const ProjectModel& model = project_model();
  if (!(value_of(model.Line_Length) > 0)) {
    korvane::message_box("Seismic profile Error ");
    return;
  }
  display.Zoom_Time = 1;
  display.Zoom_Distance = 1;
  if (pictures.hide_3d) pictures.hide_3d();
  if (pictures.show_section_tab) pictures.show_section_tab();
  if (pictures.dromo1 != nullptr) pictures.dromo1->cls();
  display.Dromo_State = 2;
  if (pictures.set_cursor) pictures.set_cursor(Qt::WaitCursor);

  SectionElevations elevations = Section_Elevations(model);
  ElevationAnswers& answers = last_answers();
  if (answers.project != model.Project_File) answers = {.project = model.Project_File};
  const bool reuse = why == SectionDraw::kResize;
  if (elevations.max == 0) {
    if (!reuse || !answers.max) answers.max = ask_elevation("Maximum profile elevation");
    elevations.max = *answers.max;
  }
  if (elevations.min == 0) {
    if (!reuse || !answers.min) answers.min = ask_elevation("Minimum profile elevation");
    elevations.min = *answers.min;
  }
  if (pictures.set_elevation_texts) {
    pictures.set_elevation_texts(qs(korvane::plain_text(elevations.max)),
                                 qs(korvane::plain_text(elevations.min)),
                                 qs(korvane::plain_text(elevations.max - elevations.min)));
  }
  const SectionInputs inputs{.mode = display.Mode_Affichage,
                             .elevations = elevations,
                             .metres = settings().Length_Unit == "meters",
                             .hscroll = display.HScroll_Value,
                             .vscroll = display.VScroll_Value};
  const SectionPlan plan = Plan_Seismic_Profile(model, inputs, interpretation_state());
  if (plan.error) {
    korvane::message_box(qs(*plan.error));
    if (pictures.set_cursor) pictures.set_cursor(Qt::CrossCursor);
    return;
  }
  if (plan.elevation_warning) {
    korvane::message_box("Impossible, elevation difference is more than 90 meters !", Buttons::kOk,
                         Icon::kCritical, app_title());
  }
  if (!plan.geometry_message.empty()) {
    korvane::message_box(qs(plan.geometry_message), Buttons::kOk, Icon::kExclamation, app_title());
  }
  display.Section_Scale = 1;
  display.Profile_Elevation_Max = plan.max;
  display.Profile_Elevation_Min = plan.min;
  display.Section_Z_Factor = plan.factor;
  if (pictures.echelle != nullptr) play_chart_ops(*pictures.echelle, plan.echelle);
  if (pictures.dromo1 != nullptr) play_chart_ops(*pictures.dromo1, plan.dromo1);
  if (pictures.update) pictures.update();
  if (pictures.set_cursor) pictures.set_cursor(Qt::CrossCursor);
}

}  // namespace kv16
