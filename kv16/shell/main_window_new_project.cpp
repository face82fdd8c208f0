// The main window's side of the new-project wizard (kv16/project/
// new_project_wizard.h) and of the project-file entries "Old KV4 to KV5" and
// "Time pick scale or shift" (kv16/project/project_file_tools.h): what they
// borrow of the frame and its pages, given once, and their entries.

#include <QAction>
#include <QTabWidget>

#include <optional>
#include <string>

#include "kv16/project/new_project_wizard.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file_tools.h"
#include "kv16/record/record_load.h"
#include "kv16/record/record_page.h"
#include "kv16/sections/profile_panel.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/receiver_geometry.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"

namespace kv16 {

using korvane::qs;

void MainWindow::build_project_commands() {
  NewProjectHooks hooks;
  hooks.start_fieldconv = [this] { Start_Fieldconv(); };
  hooks.may_discard_changes = [this] { return may_discard_changes(); };
  hooks.clear_views = [this] {
    travel_->clear_chart();
    record_->clear_picture();
    pick_grid_->clear_grid();
  };
  hooks.choose_su_file = []() -> std::optional<std::string> {
    // The record page's own dialog for a new SU file.
    korvane::FileDialogOptions dialog;
    dialog.title = qs(kLoadDialogTitle);
    dialog.filter = qs(kLoadDialogFilter);
    dialog.file_name = "*.SU";
    dialog.initial_folder = qs(project_model().Project_Dir);
    const auto chosen = korvane::open_file_dialog(dialog);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen->toStdString();
  };
  hooks.load_su_file = [this](const std::string& path) { return record_->Load_SU_File(path); };
  hooks.project_created = [this] { session_.mark_created(); };
  hooks.show_project_values = [this] {
    parameters_->affiche_remark_grid();
    parameters_->show_project_values();
    profile_->show_project_values();
  };
  hooks.set_explosion_depth_text = [this](const QString& text) {
    profile_->set_explosion_depth_text(text);
  };
  hooks.update_receiver_elevations = [](ProjectModel& model) { Update_Receiver_Elevations(model); };
  hooks.fill_pick_grid = [this] { pick_grid_->fill(project_model()); };
  hooks.show_record_name = [this](const std::string& path) { record_->show_record_name(path); };
  hooks.show_traces = [this](const QString& first, const QString& last) {
    record_->show_traces(first, last);
  };
  hooks.show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  hooks.save_project_as = [this] { return Save_Project_As(); };
  hooks.redraw_travel_times = [this] { redraw_travel_time_views(); };
  hooks.set_chart_cursor = [this](Qt::CursorShape shape) { travel_->set_chart_cursor(shape); };
  new_project_ = new NewProjectWizard(std::move(hooks), this);

  ProjectFileToolsHooks tools;
  tools.may_discard_changes = [this] { return may_discard_changes(); };
  tools.open_project = [this](const std::string& path) { return open_and_display_project(path); };
  tools.redraw_travel_times = [this] { redraw_travel_time_views(); };
  project_tools_ = new ProjectFileTools(std::move(tools), this);
  const std::pair<const char*, void (ProjectFileTools::*)()> entries[] = {
      {"KV57", &ProjectFileTools::KV57_Click},
      {"shiftFBP", &ProjectFileTools::shiftFBP_Click},
  };
  for (const auto& [name, slot] : entries) {
    QAction* item = action(name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    connect(item, &QAction::triggered, project_tools_, slot);
  }
}

void MainWindow::New_Project_From_SU() {
  new_project_->New_Project_From_SU();
}

}  // namespace kv16
