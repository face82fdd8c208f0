#pragma once
// The layer record window `confirm` ("Record data", class ConfirmWindow): the
// shot, layer, intercept time and velocity the apparent velocity window
// measured, to be corrected and stored on the side of the shot the receivers
// give; OK Save stores them and writes the project, Cancel stores nothing.

#include <QDialog>

#include "kv16/velocity/velocity_window_hooks.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv16 {

class SpeedFWindow;

class ConfirmWindow : public QDialog {
  Q_OBJECT

 public:
  ConfirmWindow(SpeedFWindow& speed, VelocityWindowHooks hooks, QWidget* parent = nullptr);

  // Load: the boxes from the apparent velocity window.
  void Form_Load();

  QLineEdit* shot_box() const { return Text1_; }
  QLineEdit* layer_box() const { return Text2_; }
  QLineEdit* intercept_box() const { return Text3_; }
  QLineEdit* velocity_box() const { return Text4_; }
  QLabel* file_label() const { return Label5_; }

 public slots:
  void Command1_Click();  // OK Save
  void Command2_Click();  // Cancel

 private:
  SpeedFWindow& speed_;
  VelocityWindowHooks hooks_;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QLineEdit* Text4_ = nullptr;
  QLabel* Label3_ = nullptr;
  QLabel* Label5_ = nullptr;
};

}  // namespace kv16
