#pragma once
// What the two velocity windows over a stretch of receivers share, the
// apparent velocity window `SpeedF` and the true velocity window `SpeedF2`:
// the first and last receiver boxes Combo3 and Combo4 that the chart's
// clicks fill, the receivers left out of the fit (Check1 and its boxes,
// shown while it is checked) and the windows' hooks.

#include <QDialog>

#include <cstddef>
#include <string_view>
#include <vector>

#include "kv16/velocity/velocity_window_hooks.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kv16 {

// Whether a receiver the chart writes into Combo3 or Combo4 reaches the
// box's listeners (SpeedF takes it quietly, SpeedF2 as if typed).
enum class ClickSignals { kBlocked, kSent };

class ReceiverRangeWindow : public QDialog {
 public:
  QComboBox* first_receiver() const { return Combo3_; }
  QComboBox* last_receiver() const { return Combo4_; }
  QCheckBox* eliminate_check() const { return Check1_; }
  QLineEdit* eliminated(int k) const { return Eliminated_[static_cast<std::size_t>(k)]; }

  // The chart's click: a receiver into Combo3 or Combo4; false for another
  // control or a closed window.
  bool write_field(std::string_view control, const QString& text);

 protected:
  // The window makes the controls; `eliminated_boxes`: how many receivers it
  // can leave out.
  ReceiverRangeWindow(VelocityWindowHooks hooks, std::size_t eliminated_boxes, ClickSignals clicks,
                      QWidget* parent);
  // The boxes of the receivers left out, shown while Check1 is checked.
  void show_eliminated();

  VelocityWindowHooks hooks_;
  QComboBox* Combo3_ = nullptr;
  QComboBox* Combo4_ = nullptr;
  QCheckBox* Check1_ = nullptr;
  std::vector<QLineEdit*> Eliminated_;

 private:
  ClickSignals clicks_;
};

}  // namespace kv16
