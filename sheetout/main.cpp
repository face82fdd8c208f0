// sheetout: lays out, previews and prints a project's travel-time curves and
// depth sections. `sheetout PROJECT.KV5` opens that project (kv16's print
// entry starts it so); without one the window opens empty.
#include <QApplication>

#include <string>
#include <vector>

#include "sheetout/parameters_window.h"
#include "sheetout/sheetout_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("sheetout");
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  sheetout::ParametersWindow window(sheetout::state());
  window.Form_Load(args);
  window.show();
  return QApplication::exec();
}
