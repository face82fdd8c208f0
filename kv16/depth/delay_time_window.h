#pragma once
// The delay-time window `DelayF` ("Korvane Delay Time", class DelayWindow): the
// user lines the curve of each offset shot up with its end shot's by a scroll
// bar, moves the total-time line, and computes the delay time under every
// receiver (delay_times.h), marked on the travel-time chart and written into
// the pick grid's "Intercept" column; the ABC depth window follows on request.
//
// The window draws on the main window's chart and works on the program-wide
// project model and display state; the main window lends it the chart, the
// pick grid and what belongs to the frame.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace korvane {
class Canvas;
}

namespace kv16 {

// What the main window lends the window. None is owned; an empty hook does
// nothing (write_project then fails).
struct DelayFrameHooks {
  korvane::Canvas* dromo = nullptr;     // the travel-time chart
  QTableWidget* buildgrid = nullptr;    // the pick grid
  std::function<void()> chart_changed;  // repaints the chart
  std::function<void(int)> show_tab;
  // Text25 of the "Profile parameters" page: the project's total time.
  std::function<void(const QString&)> show_total_time;
  // The frame's guarded write of the project file.
  std::function<bool()> write_project;
  // Shows the ABC depth window over this one.
  std::function<void()> open_abc_window;
  // Checks "one color/ trace" and unchecks "color / velocity".
  std::function<void()> check_one_colour;
  // The "Multi screen" check mark and the frame's geometry, for placing the
  // window beside the main window.
  std::function<bool()> multi_screen;
  std::function<QRect()> main_geometry;
};

class DelayWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DelayWindow(DelayFrameHooks hooks, QWidget* parent = nullptr);

  // The load: the chart cleared, the shifts at 0, the total-time line at the
  // project's total time, the layer check. False when the window closed
  // itself (the user quit at the layer check, or no project is loaded).
  bool Form_Load();

  // The total time the computation uses, ms.
  double total_time() const { return total_time_; }

 public slots:
  void VScroll1_Change(int value);
  void VScroll2_Change(int value);
  void VScroll3_Change(int value);
  void Command2_Click();  // " Delay &Computel"
  void Command3_Click();  // "&Save"
  void Command4_Click();  // "&Depth compute"
  void Command5_Click();  // "C&ls"
  void Command6_Click();  // "Info"

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One pair's shift: the fixed shot in red, the moving one in yellow
  // (exclusive-or, erasing where it was drawn before).
  // `previous` is none while the moving curve is not on the chart.
  // `previous_shot` is the shot drawn there.
  void shift_pair(QLineEdit* fixed_box, QLineEdit* moving_box, double& translation,
                  std::optional<double>& previous, int& previous_shot, int value, bool right);
  void draw_total_time_line(double y);
  void show_total_time();
  void Form_Unload();
  bool save_project();

  DelayFrameHooks hooks_;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QLineEdit* Text4_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  QScrollBar* VScroll2_ = nullptr;
  QScrollBar* VScroll3_ = nullptr;
  QLabel* Picture1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command5_ = nullptr;
  QPushButton* Command6_ = nullptr;

  // Shifts (chart time units) and where each moving curve is drawn.
  double translation_left_ = 0;
  std::optional<double> previous_translation_;
  double translation_right_ = 0;
  std::optional<double> previous_translation_right_;
  int previous_moving_left_ = 0;
  int previous_moving_right_ = 0;
  // Height of the total-time line on the chart; none while none is drawn.
  std::optional<double> total_time_line_;
  double total_time_ = 0;
  bool unloaded_ = false;
};

}  // namespace kv16
