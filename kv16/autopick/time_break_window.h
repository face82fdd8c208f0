#pragma once
// The time-break correction window `Erase_TT` (class EraseTTWindow): the user
// chooses a shot, moves its travel-time curve up or down on the chart until it
// fits the other shots, and saves: the shot's picks (pick grid, Picks, the
// `fbp` words) and the samples of its traces move by the same whole number of
// samples.
//
// The window works on the program-wide project model and display state; the
// main window hands it its chart, its pick grid and the procedures that
// belong to the main window (redraw, Save As, record display), since no
// window calls another's procedures.

#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korvane {
class Canvas;
}

namespace kv16 {

// What the main window lends the window. None is owned; empty hooks do nothing.
struct EraseTTHooks {
  korvane::Canvas* dromo = nullptr;  // the travel-time chart
  QTableWidget* buildgrid = nullptr;  // the pick grid (row g, column s: pick of g for shot s, ms)
  std::function<void()> draw_travel_times;
  // Asks where the project is saved and writes it; false when the user
  // cancelled or the file could not be written.
  std::function<bool()> save_project_as;
  std::function<void()> display_field_record;
  // Repaints the chart's widget after a move.
  std::function<void()> chart_changed;
};

// The shot and shifts of the moves, shared by the moves of one open window.
struct TranslationState {
  int Fixed_Shot_Left = 0;         // shot being corrected
  int Previous_Fixed_Shot = 0;     // shot of the previous move
  double Translation_Left = 0;     // shift of the current move, ms
  double Previous_Translation = 0;  // shift at which the curve is drawn now, ms
};

class EraseTTWindow : public QWidget {
  Q_OBJECT

 public:
  explicit EraseTTWindow(EraseTTHooks hooks, QWidget* parent = nullptr);

  const TranslationState& translation() const { return state_; }

 public slots:
  // Fills the shot list with " 1" .. Nb_Shots; the main window calls it each
  // time it shows the window.
  void Form_Load();
  // Shows the chosen shot's curve moved by the shift in Text1.
  void Move_TT();
  // Applies the shift in Text1 to the chosen shot.
  void Save_TT_Translation();
  void Command1_Click();  // d - 0.25
  void Command2_Click();  // d + 0.25
  void Command5_Click();  // d - 2
  void Command6_Click();  // d + 2
  void Command3_Click();  // save
  void Command4_Click();  // help
  void Text1_DblClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void step(double ms);

  EraseTTHooks hooks_;
  TranslationState state_;
  QComboBox* Combo1_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command5_ = nullptr;
  QPushButton* Command6_ = nullptr;
  QCheckBox* Check1_ = nullptr;
};

// The help text of Command4.
QString erase_tt_help_text();

}  // namespace kv16
