#pragma once
// The windows of conversion, by name, and how they are opened.
//
// Each window folder registers its windows once at start-up through its
// register_<folder>_windows(WindowRegistry&) (hub_windows.h for this folder),
// called from main.cpp; the start window opens them with show(name) and never
// includes their classes.
//
// What every window of conversion keeps to:
// - a top-level QWidget whose object name is the window's name ("Convert",
//   "reversex"), its load step in its constructor;
// - handlers named control_event (Command1_Click), the only places that read
//   and write the program-wide state (conversion_state.h);
// - file choices through platform/dialogs.h with its own title, filter and
//   proposed name, starting in Current_Folder (hub_boxes.h file_dialog);
// - a korvane::WaitCursor while it works; Seismic Unix tools only through
//   Run_SU_Batch (su_batch.h), success reported only after it succeeded;
// - no call into another window: windows meet through the state only.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace conversion {

// What closing a window does: kHide keeps it (the next show() brings it back
// as it was), kUnload destroys it (the next show() builds it again and so
// reruns its load step).
enum class OnClose { kHide, kUnload };

struct WindowEntry {
  QString name;
  std::function<std::unique_ptr<QWidget>()> factory;
  OnClose on_close = OnClose::kHide;
};

class WindowRegistry {
 public:
  WindowRegistry() = default;
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;
  // Destroys the windows still open.
  ~WindowRegistry();

  // Adds a window; a second entry of the same name replaces the first (its
  // open window is destroyed).
  void add(WindowEntry entry);
  bool contains(const QString& name) const;

  // Shows the window modeless, without an owner: built on first use (or again
  // after an unload), brought to the front when open. nullptr for a name never
  // added or a factory that gives nothing.
  QWidget* show(const QString& name);

  // The window as it now exists (open or hidden), or nullptr.
  QWidget* find(const QString& name) const;

  // Tools of the start window that are a step rather than a window (the
  // pick edit, the archiving): `run` is called on each use.
  void add_tool(const QString& name, std::function<void()> run);
  bool has_tool(const QString& name) const;
  // Runs the tool; false for a name never added.
  bool run_tool(const QString& name);

 private:
  struct Slot {
    WindowEntry entry;
    QPointer<QWidget> window;
  };
  Slot* slot(const QString& name);
  const Slot* slot(const QString& name) const;
  static bool alive(const Slot& slot);

  std::vector<Slot> slots_;
  std::vector<std::pair<QString, std::function<void()>>> tools_;
};

}  // namespace conversion
