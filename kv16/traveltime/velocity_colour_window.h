#pragma once
// The velocity colour window `Color_Cx` ("Velocity color", class ColorCx): the
// five upper velocity limits and the six class colours that colour the
// travel-time curves by velocity. Its buttons write straight into the program's
// velocity classes (the settings write them at shut-down); "OK /Display"
// redraws the chart.

#include <QDialog>

#include <array>
#include <functional>

#include "kv16/project/settings_file.h"

class QLineEdit;
class QPushButton;
class QLabel;

namespace kv16 {

class ColorCx : public QDialog {
  Q_OBJECT

 public:
  // `classes` outlives the window; `redraw` draws the travel times again.
  ColorCx(VelocityClasses& classes, std::function<void()> redraw, QWidget* parent = nullptr);

  // Colour box k (1 .. 6): the colour dialog, from the class's colour.
  void Picture_Click(int k);
  // "OK /Display": the limits checked and stored together, then the redraw.
  void Command1_Click();
  // "Load default": the built-in limits and colours, not drawn yet.
  void Command2_Click();

 private:
  void show_classes();

  VelocityClasses& classes_;
  std::function<void()> redraw_;
  std::array<QLineEdit*, 5> Text1_{};
  std::array<QPushButton*, 7> Picture_{};  // 1 .. 6
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
};

}  // namespace kv16
