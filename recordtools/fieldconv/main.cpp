// fieldconv: joins SEG-2 field files into one SU file. The optional argument
// is the folder the file browser starts in.
#include <QApplication>

#include "platform/dialogs.h"
#include "recordtools/fieldconv/fieldconv_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  korvane::set_program_title("SEG2 TO SU CONVERTER");
  fieldconv::TForm1Options options;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) options.start_folder = arguments.at(1);
  fieldconv::TForm1 window(options);
  window.show();
  return app.exec();
}
