// traceout: an SU file laid out, previewed and printed as a seismic section.
// The command line, when given, names the SU file (its arguments are joined
// by blanks, so a path with blanks may come unquoted).
#include <QApplication>
#include <QStringList>

#include "platform/dialogs.h"
#include "traceout/parameters_window.h"
#include "traceout/traceout_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  korvane::set_program_title(QString::fromUtf8(traceout::kMessageTitle));
  QStringList items;
  for (int i = 1; i < argc; ++i) items << QString::fromLocal8Bit(argv[i]);
  traceout::Parameters window(traceout::state());
  window.Form_Load(items.join(QLatin1Char(' ')));
  window.show();
  return app.exec();
}
