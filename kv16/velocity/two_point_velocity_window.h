#pragma once
// The two-point velocity window `SpeedF3` ("Velocity 2", class SpeedF3Window):
// records the apparent velocity and intercept time of a line the user draws on
// the travel-time chart (mode "Vitesse2"; the chart writes the line's velocity
// into Text2 and its time at the shot into Text4). Save stores them on the side
// the line gives, after a confirmation, and writes the project.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string_view>

#include "kv16/velocity/velocity_window_hooks.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv16 {

class SpeedF3Window : public QDialog {
  Q_OBJECT

 public:
  explicit SpeedF3Window(VelocityWindowHooks hooks, QWidget* parent = nullptr);

  // Load: placement, mode "Vitesse2", empty boxes, the shot and layer lists,
  // the travel-time tab. The frame calls it before a showing that is not
  // already on screen.
  void Form_Load();

  // The chart's side: the shot of Combo2 (none while the window is not
  // open), the preview of the line being drawn, and a box by its name.
  std::optional<int16_t> chart_shot() const;
  void show_preview(const std::optional<QString>& velocity, const std::optional<QString>& intercept);
  bool write_field(std::string_view control, const QString& text);

  QComboBox* shot_box() const { return Combo2_; }
  QComboBox* layer_box() const { return Combo1_; }
  QLineEdit* velocity_box() const { return Text2_; }
  QLineEdit* intercept_box() const { return Text4_; }
  QPushButton* save_button() const { return Command1_; }

 public slots:
  void Command1_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  VelocityWindowHooks hooks_;
  QComboBox* Combo2_ = nullptr;
  QComboBox* Combo1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text4_ = nullptr;
  QPushButton* Command1_ = nullptr;
};

}  // namespace kv16
