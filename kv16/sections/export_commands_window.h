#pragma once
// The dialogues of the text exports of a line: the delay results CSV, the
// tomography pick file, the PLOTREFA and SeisOpt2D files, the depth file and
// the two depth reports. Each command asks its questions through
// platform/dialogs, has the file's bytes made by the core
// (kv16/sections/export_*.h) and writes them atomically; the spreadsheet or
// the text editor is opened only on a file that was written.
//
// The open project is only read: the exports that start from a project file
// read it into a project object of their own, so the project in memory (and
// the file the next save writes) is never replaced.

#include <functional>
#include <string>

#include "kv16/project/project_model.h"

namespace kv16 {

// What the exports need of the main window's other pages, wired by the frame.
struct ExportHooks {
  // The text of geophone `receiver`'s distance and elevation cells of the
  // pick grid, as they stand on screen. Empty hooks read "".
  std::function<std::string(int receiver)> distance_cell;
  std::function<std::string(int receiver)> elevation_cell;
  // Clears the travel-time chart and draws shot `shot` of `model` on it (the
  // tomography export shows each shot it asks about). Empty: nothing drawn.
  std::function<void(const ProjectModel& model, int shot)> show_shot;
};

class ExportCommands {
 public:
  // `open_project`: the project in memory, read only; it must outlive this.
  ExportCommands(const ProjectModel& open_project, ExportHooks hooks);

  // "Delay Depth computations" and the toolbar's "abc".
  void Record_Delay_Result();
  // "KV5 to Rayfract ASCII".
  void Rayfract_Click();
  // "KV5  to PLOTREFA".
  void PLOTREFA_CNV_Click();
  // "KV5 to SeisOpt 2D".
  void optim_Click();
  // "Distance - Depth ASCII file".
  void MnuDepthFile_Click();
  // "Depth at shot point".
  void Z_shot_Click();
  // "Delay time".
  void DT_Click();

 private:
  const ProjectModel& project_;
  ExportHooks hooks_;
};

}  // namespace kv16
