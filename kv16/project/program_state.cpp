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

std::string project_caption(std::string_view project_file) {
  std::size_t start = 0;
  std::size_t characters = 0;
  for (std::size_t i = project_file.size(); i > 0 && characters < 35; --i) {
    const auto byte = static_cast<unsigned char>(project_file[i - 1]);
    if ((byte & 0xC0) != 0x80) {
      ++characters;
      start = i - 1;
    }
  }
  return std::string(kApp_Title) + "  [" + std::string(project_file.substr(start)) + "]";
}

ProjectSavedNotice after_project_saved(std::string_view project_file, DisplayState& display) {
  ProjectSavedNotice notice;
  // The caption keeps the form it has once the project is open.
  notice.caption = project_caption(project_file);
  if (display.Mode_Affichage == "BUILD" || display.Mode_Affichage == "CORRECT") {
    notice.message = "File: " + std::string(project_file) + " has been recorded";
  }
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  return notice;
}

}  // namespace kv16
