#pragma once
// The apparent velocity window `SpeedF` ("Velocity calculation", class
// SpeedFWindow): the velocity, intercept time and correlation of one straight
// segment of a shot's curve between two receivers (typed, chosen, or clicked on
// the chart in mode "Vitesse"), some receivers left out, the fitted segment
// drawn over the curve. Save opens the layer record window `confirm`.

#include <cstdint>

#include "kv16/velocity/receiver_range_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv16 {

class SpeedFWindow : public ReceiverRangeWindow {
  Q_OBJECT

 public:
  explicit SpeedFWindow(VelocityWindowHooks hooks, QWidget* parent = nullptr);

  // Load: mode "Vitesse", placement, the lists, the first values, Save
  // disabled, the travel-time tab. The frame calls it before a showing that
  // is not already on screen.
  void Form_Load();

  QComboBox* shot_box() const { return Combo2_; }
  QComboBox* layer_box() const { return Combo1_; }
  QCheckBox* through_shot_check() const { return Check2_; }
  QCheckBox* all_shots_check() const { return Check3_; }
  QLineEdit* velocity_box() const { return Text4_; }
  QLineEdit* intercept_box() const { return Text5_; }
  QLineEdit* correlation_box() const { return Text6_; }
  QLabel* side_picture() const { return Picture2_; }
  QPushButton* compute_button() const { return Command5_; }
  QPushButton* save_button() const { return Command1_; }
  QPushButton* refresh_button() const { return Command2_; }
  QPushButton* quit_button() const { return Command3_; }

 public slots:
  void Command5_Click();  // Compute
  void Command1_Click();  // Save: the layer record window, modal
  void Command2_Click();  // Refresh
  void Command3_Click();  // Quit
  void Combo2_Click();
  void Combo1_Click();
  void Check1_Click();
  void Check2_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void plain_captions();
  // The layer record window's work on this window: item 0 of the layers.
  friend class ConfirmWindow;

  QComboBox* Combo2_ = nullptr;
  QComboBox* Combo1_ = nullptr;
  QCheckBox* Check2_ = nullptr;
  QCheckBox* Check3_ = nullptr;
  QLineEdit* Text4_ = nullptr;
  QLineEdit* Text5_ = nullptr;
  QLineEdit* Text6_ = nullptr;
  QLabel* Picture2_ = nullptr;
  QPushButton* Command5_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
};

}  // namespace kv16
