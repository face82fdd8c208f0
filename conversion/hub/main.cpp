// conversion: field records of many seismographs into SU files, and the SU
// and SEG-Y tools. It takes no command line; it opens on its start window,
// whose closing ends the program.
#include <QApplication>

#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/hub_windows.h"
#include "conversion/hub/start_window.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/importers_windows.h"
#include "conversion/importers/mode_converter_window.h"
#include "conversion/suutil/suutil_windows.h"
#include "platform/dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  korvane::set_program_title(QString::fromUtf8(
      conversion::kProgramTitle.data(), static_cast<qsizetype>(conversion::kProgramTitle.size())));
  conversion::WindowRegistry windows;
  conversion::register_hub_windows(windows);
  conversion::register_importers_windows(windows);
  conversion::register_suutil_windows(windows);
  conversion::register_convert_windows(windows);
  conversion::Utility start(windows);
  start.show();
  return app.exec();
}
