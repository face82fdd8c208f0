// The main window's side of the SU header tools: each window is built once,
// on first use, and shown from the Utility menu.

#include "kv16/shell/main_window.h"
#include <QAction>

#include "kv16/suheader/header_window.h"
#include "kv16/suheader/renumber_window.h"

namespace kv16 {

suheader::HeaderWindow* MainWindow::header_window() {
  if (Header_ == nullptr) Header_ = new suheader::HeaderWindow(this);
  return Header_;
}

void MainWindow::headerx_Click() {
  suheader::HeaderWindow* window = header_window();
  std::optional<QRect> multi_screen;
  if (action("MultiScreen")->isChecked()) multi_screen = frameGeometry();
  window->Form_Load(multi_screen);
  window->exec();
}

suheader::UpdateFldrWindow* MainWindow::update_fldr_window() {
  if (Update_FLDR_ == nullptr) Update_FLDR_ = new suheader::UpdateFldrWindow(this);
  return Update_FLDR_;
}

void MainWindow::Fldrec_Click() {
  suheader::UpdateFldrWindow* window = update_fldr_window();
  window->reset();
  window->exec();
}

}  // namespace kv16
