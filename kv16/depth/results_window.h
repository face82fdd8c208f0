#pragma once
// The results window `resu`: per shot inside the line its station, X, Y,
// Z, layer velocities and thicknesses (results_grid.h); "Save grid" writes
// the results CSV beside the project, "Enter XYZ data" takes X, Y and Z from
// a station XYZ file by station. The grid's selection goes to the
// clipboard with Ctrl+C (or Ctrl+X, which leaves the cells as they are),
// comes back with Ctrl+V, and drags out as tab-separated text.

#include <QDialog>
#include <functional>
#include <string>

#include "platform/dialogs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kv16 {

class ResultsWindow : public QDialog {
  Q_OBJECT

 public:
  // `date_text`: today's date as the main window writes it.
  explicit ResultsWindow(std::function<std::string()> date_text, QWidget* parent = nullptr);

  // Runs at every showing: the grid from the project model of the moment.
  void Form_Load();
  // The grid's key-down: Ctrl+C / Ctrl+X copy, Ctrl+V pastes. True when
  // the key was one of them.
  bool resultat_grid_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  QTableWidget* grid() { return resultat_grid_; }

 public slots:
  void Command1_Click();  // "Save grid"
  void Command2_Click();  // "Enter XYZ data"

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<std::string()> date_text_;
  // The results CSV this window saved in this run, saved again unasked; an
  // older file of that name is asked about first.
  korvane::ReplaceConsent saved_;
  QTableWidget* resultat_grid_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QLabel* Label1_ = nullptr;
};

// The selected block of `grid` as clip text: cells joined by tabs, rows by
// carriage returns; and the reverse, from the current cell on.
QString Selection_Clip_Text(const QTableWidget& grid);
void Paste_Clip_Text(QTableWidget& grid, const QString& text);

}  // namespace kv16
