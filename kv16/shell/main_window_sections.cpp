// The frame's part of the coloured velocity section: the display lives in
// kv16/sections; the frame lends it its guarded project write and its tabs.

#include <QTabWidget>

#include "kv16/project/program_state.h"
#include "kv16/sections/section_display.h"
#include "kv16/shell/main_window.h"

namespace kv16 {

void MainWindow::build_sections() {
  SectionFrameHooks hooks;
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  section_display_ = new SectionDisplay(*parameters_, *section_, std::move(hooks), this);
}

}  // namespace kv16
