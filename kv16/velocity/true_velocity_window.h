#pragma once
// The true velocity window `SpeedF2` ("True Velocity Calculation", class
// SpeedF2Window): the true velocity of a refractor from two shots fired from
// opposite sides of a stretch of receivers (the regression of their time
// differences), drawn on the chart with both curves; Save stores it as one
// layer's velocity on both sides of a range of shots. Colouring by velocity is
// held off while it is open. The frame sets the mode "Velocity" before showing
// it.

#include "kv16/velocity/receiver_range_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv16 {

class SpeedF2Window : public ReceiverRangeWindow {
  Q_OBJECT

 public:
  explicit SpeedF2Window(VelocityWindowHooks hooks, QWidget* parent = nullptr);

  // Load: placement, colouring by velocity held off, the lists and boxes.
  void Form_Load();

  QComboBox* first_shot() const { return Combo1_; }
  QComboBox* last_shot() const { return Combo2_; }
  QComboBox* layer_box() const { return Combo5_; }
  QLineEdit* velocity_box() const { return Text1_; }
  QLineEdit* unit_box() const { return Text5_; }
  QLineEdit* from_shot() const { return Text7_; }
  QLineEdit* to_shot() const { return Text8_; }
  QLabel* correlation_picture() const { return Picture2_; }
  QPushButton* compute_button() const { return Command2_; }
  QPushButton* save_button() const { return Command3_; }

 public slots:
  void Command2_Click();  // Compute
  void Command3_Click();  // Save

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo2_ = nullptr;
  QComboBox* Combo5_ = nullptr;
  // Eliminated_: Text6, Text10 .. Text13.
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text5_ = nullptr;
  QLineEdit* Text7_ = nullptr;
  QLineEdit* Text8_ = nullptr;
  QLabel* Picture2_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
};

}  // namespace kv16
