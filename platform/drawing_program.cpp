#include "platform/drawing_program.h"

#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/file_tests.h"

namespace korvane {

namespace {

void unable_to_start(const QString& title, const QString& path) {
  message_box(QStringLiteral("Unable to shell application:") + path, Buttons::kOk,
              Icon::kExclamation, title);
}

}  // namespace

void launch_drawing_program(const QString& title, QString& stored_path) {
  if (stored_path.size() < 5) {
    message_box(QStringLiteral("You must locate your program"), Buttons::kOk, Icon::kInformation,
                title);
    const std::optional<QString> chosen =
        open_file_dialog({.title = QStringLiteral("Graphical tool selection"), .must_exist = true});
    if (!chosen) return;
    if (!is_executable_file(chosen->toStdString())) {
      unable_to_start(title, *chosen);
      return;
    }
    stored_path = *chosen;
  }
  if (!start_program(stored_path)) {
    unable_to_start(title, stored_path);
    stored_path.clear();
  }
}

}  // namespace korvane
