#pragma once
// The theoretical travel-time window `Theoric_F` ("Korvane Theoric travel
// time", class TheoricWindow): the travel times of a ground of up to five flat
// layers for one shot, drawn over the measured curves as dash-dot-dot lines. It
// stores nothing and keeps its values to itself; Clear redraws the chart.

#include <QDialog>

#include <array>
#include <optional>

#include "kv16/velocity/theoretical_model.h"
#include "kv16/velocity/velocity_window_hooks.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv16 {

class TheoricWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TheoricWindow(VelocityWindowHooks hooks, QWidget* parent = nullptr);

  // The design values (the window's load after its close box).
  void reset();

  QLineEdit* shot_box() const { return Text1_; }    // Text1
  QLineEdit* depth_box() const { return Text2_; }   // Text2
  QLineEdit* velocity(int k) const { return Text4_[static_cast<std::size_t>(k)]; }   // Text4(k)
  QLineEdit* thickness(int k) const { return Text3_[static_cast<std::size_t>(k)]; }  // Text3(k)
  QLineEdit* depth(int k) const { return Text5_[static_cast<std::size_t>(k)]; }      // Text5(k)
  QRadioButton* colour_option(int n) const;  // Option1 .. Option3
  // The model of the last Draw.
  const std::optional<TheoreticalModel>& last_model() const { return last_; }

 public slots:
  void Command2_Click();  // Draw
  void Command3_Click();  // Clear
  void Command1_Click();  // Exit
  void Text3_Change();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  VelocityWindowHooks hooks_;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  std::array<QLineEdit*, 5> Text4_{};
  std::array<QLineEdit*, 4> Text3_{};
  std::array<QLineEdit*, 4> Text5_{};
  QRadioButton* Option_[3] = {};
  std::optional<TheoreticalModel> last_;
};

}  // namespace kv16
