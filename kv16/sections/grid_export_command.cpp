#include "kv16/sections/grid_export_command.h"

#include <QApplication>
#include <QGuiApplication>

#include <optional>
#include <string>
#include <utility>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/sections/grid_export.h"
#include "kv16/sections/grid_map_window.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "shared/file_tests.h"

namespace kv16 {

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

// The busy pointer while the file is read and gridded.
class BusyPointer {
 public:
  BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

QString map_title(const std::filesystem::path& grid_file, int16_t number) {
  const GridMethod method = grid_method_for(number);
  QString title = qs(grid_file.string()) + " - " + qs(grid_method_title(method));
  const std::string asked = prompt_method_name(number);
  if (asked != grid_method_title(method)) {
    title += asked.empty() ? QString(" (in place of method %1)").arg(number)
                           : QString(" (in place of %1=%2)").arg(number).arg(qs(asked));
  }
  return title;
}

}  // namespace

GridMapWindow* Surfer_Export(QWidget* parent) {
  const std::string project = project_model().Project_File;
  const std::filesystem::path data_name = Velocity_Data_File_Name(project);
  if (!Velocity_Data_File_Name_Valid(data_name)) {
    korvane::message_box("Not valid DAT file", Buttons::kOk, Icon::kCritical, app_title());
    return nullptr;
  }

  const std::optional<QString> reply =
      korvane::input_box(qs(kGriddingPrompt), app_title(), "2");
  const std::optional<int16_t> number = Gridding_Method_From_Reply(
      reply ? std::optional<std::string>(reply->toStdString()) : std::nullopt);
  if (!number) return nullptr;
  const MapKind kind = korvane::message_box(qs(kMapKindQuestion), Buttons::kYesNo, Icon::kNone,
                                            app_title()) == Answer::kYes
                           ? MapKind::kContour
                           : MapKind::kImage;

  // The chart step names the file in lower case, older projects kept the
  // project's case: either is found.
  const std::optional<std::filesystem::path> data = korvane::find_file_nocase(data_name);
  if (!data) {
    korvane::message_box(qs(data_name.string()) +
                             " : no velocity grid file. Display a coloured section first.",
                         Buttons::kOk, Icon::kExclamation, app_title());
    return nullptr;
  }
  std::optional<NodeGrid> grid;
  {
    BusyPointer busy;
    korvane::Result<VelocityGridData> read = Read_Velocity_Grid_File(*data);
    if (!read) {
      korvane::message_box(korvane::file_error_text(data->string(), read.error()), Buttons::kOk,
                           Icon::kCritical, app_title());
      return nullptr;
    }
    korvane::Result<NodeGrid> gridded = grid_velocities(read->points, grid_method_for(*number));
    if (!gridded) {
      korvane::message_box(korvane::file_error_text(data->string(), gridded.error()),
                           Buttons::kOk, Icon::kCritical, app_title());
      return nullptr;
    }
    grid = std::move(*gridded);
  }
  const std::filesystem::path grid_file = Grid_File_Name(*data);
  // A file of that name that the user keeps: the map is shown all the same.
  const korvane::Status written = korvane::confirm_replace(qs(grid_file.string()))
                                      ? Write_Dsaa_Grid(grid_file, *grid)
                                      : korvane::Status{};
  if (!written) {
    // The map is still shown; only the file for other programs is missing.
    korvane::message_box(korvane::file_error_text(grid_file.string(), written.error()),
                         Buttons::kOk, Icon::kCritical, app_title());
  }
  auto* window = new GridMapWindow(std::move(*grid), kind, map_title(grid_file, *number), parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->draw();
  return window;
}

}  // namespace kv16
