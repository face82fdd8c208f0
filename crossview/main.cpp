// crossview: draws a profile page from a results table.
#include <QApplication>
#include <string>

#include "crossview/profile_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The whole command line is one path, blanks included.
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  crossview::Main window(command_line);
  window.show();
  return app.exec();
}
