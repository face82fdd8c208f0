// meshmaker: reads, checks and edits XYZ point files. Its command line, the
// arguments joined by blanks, is the path of an XYZ file to offer; without
// one the file dialog opens at once. Closing the window ends the program.
#include <QApplication>
#include <QStringList>

#include "meshmaker/xyz_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  meshmaker::XyzWindow window(arguments.join(' '));
  window.Form_Load();
  window.show();
  return app.exec();
}
