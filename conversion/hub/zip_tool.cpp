#include "conversion/hub/zip_tool.h"

#include <QStringList>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/zip_archive.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"

namespace conversion {

void Command5_Click(ConversionState& state) {
  korvane::FileDialogOptions options =
      file_dialog("LCM-1 file selection", "Record |*.SU|All files|*.*|", "*.SU", state);
  options.allow_multiple = true;
  const std::optional<QStringList> chosen = korvane::open_files_dialog(options);
  if (!chosen) return;
  const QString title = check_title();
  for (const QString& path : *chosen) {
    state.Input_Path = path.toStdString();
    korvane::Status zipped = [&] {
      const korvane::WaitCursor wait;
      return zip_file(state.Input_Path, zip_archive_name(state.Input_Path));
    }();
    if (zipped) {
      korvane::message_box(path + " has been zipped", korvane::Buttons::kOk,
                           korvane::Icon::kInformation, title);
    } else {
      korvane::message_box(
          path + " could not be zipped: " + QString::fromStdString(zipped.error().detail),
          korvane::Buttons::kOk, korvane::Icon::kCritical, title);
    }
  }
}

}  // namespace conversion
