#include "kv16/project/program_state.h"

namespace kv16 {

ProjectModel& project_model() {
  static ProjectModel model;
  return model;
}

Settings& settings() {
  static Settings values;
  return values;
}

DisplayState& display_state() {
  static DisplayState state;
  return state;
}

InterpretationState& interpretation_state() {
  static InterpretationState state;
  return state;
}

SU_Context& su_context() {
  static SU_Context context;
  return context;
}

ProjectSavedNotice after_project_saved(std::string_view project_file, DisplayState& display) {
  ProjectSavedNotice notice;
  notice.caption = std::string(kApp_Title) + " [" + std::string(project_file) + "]";
  if (display.Mode_Affichage == "BUILD" || display.Mode_Affichage == "CORRECT") {
    notice.message = "File: " + std::string(project_file) + " has been recorded";
  }
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  return notice;
}

}  // namespace kv16
