#pragma once
// The ABC depth window `ABCGridF` ("ABC Grid", class AbcGridWindow): the
// receiver grid (intercept times, delay, layer velocities and depths under
// every receiver) and the shot grid (each shot's two-sided layer record), the
// layer count, the two sources of the receivers' values (interpolation from the
// shots, or the grid as edited) and the depth computation (abc_receivers.h).
// Delay times of 0 are repaired from their neighbours for the computation only;
// the grid marks them, and only a save writes them into the project.

#include <QDialog>
#include <functional>

#include "kv16/depth/abc_receivers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kv16 {

// What the main window lends the window; an empty hook does nothing.
struct AbcFrameHooks {
  // The explosion depth of the "Profile parameters" page (Text23).
  std::function<double()> explosion_depth;
  std::function<bool()> write_project;
  // The coloured section's grid source (Combo4) and the page to show.
  std::function<void(const QString&)> set_grid_source;
  std::function<void(int)> show_tab;
  std::function<void(Qt::CursorShape)> set_chart_cursor;
  std::function<bool()> multi_screen;
  std::function<QRect()> main_geometry;
};

// ABC_Option: where the next computation takes the receivers' values.
inline constexpr int kAbcInterpolation = 999;
inline constexpr int kAbcGridValues = 0;

class AbcGridWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AbcGridWindow(AbcFrameHooks hooks, QWidget* parent = nullptr);

  // Runs at every opening: caption, mode "ABC", the proposed layer count
  // and both grids filled from the project.
  void Form_Load();
  int abc_option() const { return abc_option_; }

 public slots:
  void CalculBt_Click();
  void SaveBt_Click();
  void Command1_Click();
  void Option1_Click();
  void Option2_Click();
  void ABCGrid_Click();
  void ABCGrid_KeyPress();
  void ABCGrid2_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill_ABC_Grids();
  GridTexts receiver_grid_texts() const;

  AbcFrameHooks hooks_;
  QTableWidget* ABCGrid_ = nullptr;
  QTableWidget* ABCGrid2_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QRadioButton* Option1_ = nullptr;
  QRadioButton* Option2_ = nullptr;
  QPushButton* CalculBt_ = nullptr;
  QPushButton* SaveBt_ = nullptr;
  QPushButton* Command1_ = nullptr;
  int abc_option_ = kAbcInterpolation;
  RepairedDelays delays_;
};

}  // namespace kv16
