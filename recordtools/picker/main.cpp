// picker: first-break picking and trace editing on SEG-2 films. It takes no
// arguments; the program ends only through its quit question.
#include <QApplication>
#include <clocale>

#include "platform/dialogs.h"
#include "recordtools/picker/picker_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Numbers in files are read and written with "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  korvane::set_program_title(picker::kPickerCaption);
  picker::TPointeur window;
  window.showMaximized();
  return app.exec();
}
