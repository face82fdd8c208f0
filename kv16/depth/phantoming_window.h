#pragma once
// The phantoming window `FantomF` ("Shot Translation", class FantomWindow): a
// moving shot's curve is shifted with a scroll bar onto a fixed shot's branch,
// the intercept time is clicked on the chart (mode "Fantom") and saved as one
// of the fixed shot's intercept times. Modeless and topmost.

#include <QWidget>
#include <functional>

#include "kv16/depth/grm_chart_hooks.h"
#include "kv16/depth/phantoming.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kv16 {

struct FantomHooks {
  DepthChartHooks chart;
  // Writes the project file (the guarded write of the frame); false when it
  // was not written.
  std::function<bool()> write_project;
  // Whether "Multi screen" is checked: the window then opens over the main
  // window's right half.
  std::function<bool()> multi_screen;
};

class FantomWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FantomWindow(FantomHooks hooks, QWidget* parent = nullptr);

  // The load, each time the window opens: topmost, beside the main window
  // (`main`, its frame) when "Multi screen" is checked, colouring by
  // velocity held off, the shot lists, Text3 from the chart's cursor time.
  void Form_Load(const QRect& main);

  // The chart's "Fantom" press: the clicked time into Text3.
  bool write_field(std::string_view control, const QString& text);

  const PhantomState& state() const { return state_; }
  QScrollBar* shift_bar() const { return VScroll1_; }

 public slots:
  void VScroll1_Change();
  void Command2_Click();  // Save
  void Command6_Click();  // CLS

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PhantomState state_;
  FantomHooks hooks_;
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo2_ = nullptr;
  QComboBox* Combo3_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QRadioButton* Option1_ = nullptr;
  QRadioButton* Option2_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command6_ = nullptr;
};

}  // namespace kv16
