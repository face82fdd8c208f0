#pragma once
// The "First break times" page of kv16's main window: the pick grid
// `Buildgrid`, where the user reads and types the picks in ms. The page's
// other half, the line's profile, belongs to the sections and is placed
// beside the grid by the frame.

#include <QWidget>

class QTableWidget;

namespace kv16 {

struct ProjectModel;

class PickGridPage : public QWidget {
  Q_OBJECT

 public:
  explicit PickGridPage(QWidget* parent = nullptr);

  // The grid, for the chart that refills it after the curves and the
  // windows that edit the picks.
  QTableWidget* grid() { return Buildgrid_; }
  // Fills the grid from `model`, its change handler quiet.
  void fill(const ProjectModel& model);
  // Leaves one empty cell, its change handler quiet.
  void clear_grid();
  // Widens the grid, within `page_width`, to show its columns up to the
  // elevation column whole.
  void fit_width(int page_width);

  // A cell edited: the grid's picks go into the project.
  void Buildgrid_Change(int row, int column);

 private:
  QTableWidget* Buildgrid_ = nullptr;
};

}  // namespace kv16
