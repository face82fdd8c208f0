#include "conversion/hub/window_registry.h"

#include <utility>

#include "platform/window_helpers.h"

namespace conversion {

WindowRegistry::~WindowRegistry() {
  for (Slot& s : slots_) delete s.window.data();
}

void WindowRegistry::add(WindowEntry entry) {
  if (Slot* existing = slot(entry.name)) {
    delete existing->window.data();
    existing->entry = std::move(entry);
    return;
  }
  slots_.push_back(Slot{std::move(entry), {}});
}

bool WindowRegistry::contains(const QString& name) const {
  return slot(name) != nullptr;
}

bool WindowRegistry::alive(const Slot& s) {
  if (s.window.isNull()) return false;
  // Qt clears WA_DeleteOnClose when a close it accepted has scheduled the
  // deletion: such a window is already unloaded.
  return s.entry.on_close == OnClose::kHide || s.window->testAttribute(Qt::WA_DeleteOnClose);
}

QWidget* WindowRegistry::show(const QString& name) {
  Slot* s = slot(name);
  if (s == nullptr) return nullptr;
  if (!alive(*s)) {
    s->window.clear();
    if (!s->entry.factory) return nullptr;
    std::unique_ptr<QWidget> made = s->entry.factory();
    if (!made) return nullptr;
    QWidget* window = made.release();
    window->setParent(nullptr);
    window->setWindowFlag(Qt::Window, true);
    if (window->objectName().isEmpty()) window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose, s->entry.on_close == OnClose::kUnload);
    // Every window of the program opens inside the screen, whatever size
    // it gives itself.
    korvane::keep_on_screen(window);
    s->window = window;
  }
  QWidget* window = s->window.data();
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

QWidget* WindowRegistry::find(const QString& name) const {
  const Slot* s = slot(name);
  return s != nullptr && alive(*s) ? s->window.data() : nullptr;
}

void WindowRegistry::add_tool(const QString& name, std::function<void()> run) {
  for (auto& [tool, action] : tools_) {
    if (tool == name) {
      action = std::move(run);
      return;
    }
  }
  tools_.emplace_back(name, std::move(run));
}

bool WindowRegistry::has_tool(const QString& name) const {
  for (const auto& [tool, action] : tools_) {
    if (tool == name) return static_cast<bool>(action);
  }
  return false;
}

bool WindowRegistry::run_tool(const QString& name) {
  for (const auto& [tool, action] : tools_) {
    if (tool == name && action) {
      // A copy: the tool may add or replace tools while it runs.
      const std::function<void()> run = action;
      run();
      return true;
    }
  }
  return false;
}

WindowRegistry::Slot* WindowRegistry::slot(const QString& name) {
  for (Slot& s : slots_) {
    if (s.entry.name == name) return &s;
  }
  return nullptr;
}

const WindowRegistry::Slot* WindowRegistry::slot(const QString& name) const {
  for (const Slot& s : slots_) {
    if (s.entry.name == name) return &s;
  }
  return nullptr;
}

}  // namespace conversion
