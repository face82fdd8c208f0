#pragma once
// The two menu entries of kv16 that work on whole project files: "Old KV4
// to KV5" (File menu, KV57), which converts an older file into a new one
// and leaves the open project alone (kv4_file.h), and "Time pick scale or
// shift" (Utility menu, shiftFBP), which opens the chosen project as every
// open does and scales or shifts its picks in memory (pick_scaling.h; the
// user saves them). The frame builds the class once, gives it what it
// borrows of the frame and connects the two entries to its slots.

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace kv16 {

struct ProjectFileToolsHooks {
  // Asks about the open project's unsaved changes; false when the user
  // cancelled (nothing is opened then).
  std::function<bool()> may_discard_changes;
  // The frame's whole opening of the project at the path: model, caption,
  // boxes, labels and record. False, its message shown, when it was refused
  // or failed; the open project then stays as it was.
  std::function<bool(const std::string&)> open_project;
  // Draws the travel-time views again.
  std::function<void()> redraw_travel_times;
};

class ProjectFileTools : public QObject {
  Q_OBJECT

 public:
  // The dialogs belong to `frame`.
  ProjectFileTools(ProjectFileToolsHooks hooks, QWidget* frame);

 public slots:
  // "Old KV4 to KV5": the old file, the new name (the save dialog asks
  // before it replaces a file), the conversion; the open project and its
  // file are untouched, only Project_Dir moves to the old file's folder.
  void KV57_Click();
  // "Time pick scale or shift": which of the two, the project (opened
  // whole, or not at all), the factor or the time, then the picks and the
  // travel-time views. "0" at either question ends it; at the second the
  // chosen project stays open, unchanged.
  void shiftFBP_Click();

 private:
  ProjectFileToolsHooks hooks_;
};

}  // namespace kv16
