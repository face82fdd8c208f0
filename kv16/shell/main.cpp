// kv16: the main program of the suite. `kv16 [PROJECT.KV5]` opens that
// project; without one the splash window offers the choices.
#include <QApplication>

#include <string>
#include <vector>

#include "kv16/shell/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kv16");
  QApplication::setApplicationDisplayName("Korvane V.17 ");
  kv16::StartOptions options;
  for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
  kv16::MainWindow window;
  window.Form_Load(options);
  if (window.end_requested()) return 0;
  return QApplication::exec();
}
