// The main window's entries of the text exports: File > "KV5 File
// conversion" and "Record Korvane data in ASCII files", Processing >
// "Distance - Depth ASCII file" and the toolbar's "abc". The dialogues are
// kv16/sections' ExportCommands; the frame gives them the pick grid's
// geometry cells and the travel-time chart.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "kv16/project/program_state.h"
#include "kv16/sections/export_commands_window.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/grid.h"

namespace kv16 {
ExportCommands MainWindow::export_commands() {
  ExportHooks hooks;
  hooks.distance_cell = [this](int receiver) {
    return korvane::grid_text(*pick_grid_->grid(), receiver, project_model().Nb_Shots + 1)
        .toStdString();
  };
  hooks.elevation_cell = [this](int receiver) {
    return korvane::grid_text(*pick_grid_->grid(), receiver, project_model().Nb_Shots + 2)
        .toStdString();
  };
  hooks.show_shot = [this](const ProjectModel& model, int shot) {
    DisplayState& display = display_state();
    travel_->clear_chart();
    uint32_t colour = 255;
    double time_factor = display.Time_Factor;
    Draw_Shot_Curve(travel_->chart(), model, display, settings(), static_cast<int16_t>(shot),
                    colour, 0, time_factor, value_of(model.Line_Length));
    travel_->update_chart();
  };
  return ExportCommands(project_model(), std::move(hooks));
}

void MainWindow::Record_Delay_Result() {
  export_commands().Record_Delay_Result();
}

void MainWindow::build_export_menus() {
  auto add = [this](QMenu* menu, const char* name, const char* caption, auto command) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    actions_[QString(name)] = entry;
    connect(entry, &QAction::triggered, this, [this, command] { (export_commands().*command)(); });
  };
  auto* file = menuBar()->findChild<QMenu*>("File_Menu");
  // Both submenus go after the file conversions, before the recent files.
  QAction* before = nullptr;
  const QList<QAction*> entries = file->actions();
  for (qsizetype k = 1; k < entries.size(); ++k) {
    if (entries[k]->objectName() == "F1_F") before = entries[k - 1];
  }
  auto* convert = new QMenu("KV5 File conversion", file);
  convert->setObjectName("Mnu_Convert");
  add(convert, "PLOTREFA_CNV", "KV5  to PLOTREFA", &ExportCommands::PLOTREFA_CNV_Click);
  add(convert, "optim", "KV5 to SeisOpt 2D", &ExportCommands::optim_Click);
  add(convert, "Rayfract", "KV5 to Rayfract ASCII", &ExportCommands::Rayfract_Click);
  auto* ascii = new QMenu("Record Korvane data in ASCII files", file);
  ascii->setObjectName("ASCII");
  add(ascii, "DT", "Delay time", &ExportCommands::DT_Click);
  add(ascii, "Z_shot", "Depth at shot point", &ExportCommands::Z_shot_Click);
  add(ascii, "Zfile", "Delay Depth computations", &ExportCommands::Record_Delay_Result);
  file->insertMenu(before, convert);
  file->insertMenu(before, ascii);

  auto* processing = menuBar()->findChild<QMenu*>("Processing_Menu");
  add(processing, "MnuDepthFile", "Distance - Depth ASCII file",
      &ExportCommands::MnuDepthFile_Click);
}

}  // namespace kv16
