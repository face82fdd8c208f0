// tablejoin: joins the results tables of several lines into one profile.
#include <QApplication>

#include "tablejoin/join_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tablejoin::Add window;
  window.show();
  return app.exec();
}
