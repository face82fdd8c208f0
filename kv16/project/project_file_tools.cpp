#include "kv16/project/project_file_tools.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <string>

#include "kv16/project/kv4_file.h"
#include "kv16/project/pick_scaling.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"

namespace kv16 {

using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

ProjectFileTools::ProjectFileTools(ProjectFileToolsHooks hooks, QWidget* frame)
    : QObject(frame), hooks_(std::move(hooks)) {
  setObjectName("ProjectFileTools");
}

void ProjectFileTools::KV57_Click() {
  ProjectModel& model = project_model();
  korvane::FileDialogOptions open;
  open.title = "Old Korvane file";
  open.filter = "KVe |*.kv4|";
  open.file_name = "*.kv4";
  open.initial_folder = qs(model.Project_Dir);
  const auto old_path = korvane::open_file_dialog(open);
  if (!old_path) return;
  const std::filesystem::path old_file = old_path->toStdString();
  model.Project_Dir = old_file.parent_path().string() + "/";
  korvane::FileDialogOptions save;
  save.title = "New Korvane file";
  save.filter = "KV5 |*.KV5|";
  save.file_name = qs(kv4_proposed_name(old_file.string()));
  save.initial_folder = qs(model.Project_Dir);
  const auto new_path = korvane::save_file_dialog(save);
  if (!new_path) return;
  const auto converted = Convert_Kv4_File(old_file, new_path->toStdString());
  if (!converted) {
    korvane::message_box(qs(converted.error().detail), Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  korvane::message_box(*new_path + " has been recorded", Buttons::kOk, Icon::kInformation,
                       app_title());
}

void ProjectFileTools::shiftFBP_Click() {
  const auto first = korvane::input_box(
      "Type 1 to scale all FBP time of a travel time, 2 to add/substract a value to all FBP, 0= "
      "Exit",
      app_title(), "0");
  if (!first) return;
  const auto how = pick_scaling_choice(first->toStdString());
  if (!how) return;
  if (!hooks_.may_discard_changes()) return;
  korvane::FileDialogOptions dialog;
  dialog.title = "Korvane File selection";
  dialog.filter = "File Korvane KV5 |*.KV5|File Korvane BAK |*.BAK|";
  dialog.file_name = "*.KV5";
  dialog.initial_folder = qs(project_model().Project_Dir);
  const auto chosen = korvane::open_file_dialog(dialog);
  if (!chosen) return;
  // The project is opened as every open does, or not at all: the model
  // never holds another project than the caption, the boxes and the record
  // show, so that the next Save writes the project on screen.
  if (!hooks_.open_project(chosen->toStdString())) return;
  const QString prompt =
      *how == PickScaling::kScale
          ? " Enter the factor to apply to all FBP"
          : " Enter the time (ms) to add or substract (negative value) to all FBP";
  const auto second = korvane::input_box(prompt, app_title(), "0");
  const auto value = pick_scaling_value(second ? second->toStdString() : std::string());
  if (!value) {
    hooks_.redraw_travel_times();
    return;
  }
  Scale_Picks(project_model(), *how, *value);
  hooks_.redraw_travel_times();
  korvane::message_box("FBP time updated, Save your new travel time", Buttons::kOk,
                       Icon::kInformation);
}

}  // namespace kv16
