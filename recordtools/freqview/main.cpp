// freqview: the amplitude spectra of a window of SU traces, as kv16 names it
// on the command line ("f=", "fpt=", "lpt=", "ftr=", "ltr=").
#include <QApplication>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "recordtools/freqview/command_line.h"
#include "recordtools/freqview/freqview_state.h"
#include "recordtools/freqview/spectrum_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  korvane::set_program_title(freqview::kWindowCaption);
  const std::vector<std::string> items(argv + 1, argv + argc);
  auto line = freqview::parse_command_line(items);
  if (!line) {
    korvane::message_box(QString::fromUtf8(freqview::kUsageText.data(),
                                           static_cast<qsizetype>(freqview::kUsageText.size())),
                         korvane::Buttons::kOk, korvane::Icon::kInformation);
    return 1;
  }
  freqview::FreqviewState& state = freqview::freqview_state();
  state.command_line = std::move(*line);
  freqview::TMain window(state);
  window.show();
  window.DisplayBtnClick();
  return app.exec();
}
