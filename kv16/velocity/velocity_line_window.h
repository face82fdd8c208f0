#pragma once
// The velocity-line window `vELINE`, "Velocity line": the apparent
// velocities down-dip and up-dip of a refractor of velocity V2 under V1
// dipping by an angle. It also feeds the chart's velocity ruler, which
// draws lines of its two results through the cursor while the ruler is on.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv16 {

class VelocityLineWindow : public QDialog {
  Q_OBJECT

 public:
  explicit VelocityLineWindow(QWidget* parent = nullptr);

  QLineEdit* box(int number) const;  // Text1 .. Text5
  QPushButton* ok_button() const { return Command1_; }
  // The ruler's two velocities, the texts of Text4 (down-dip) and Text5.
  QString down_dip_text() const;
  QString up_dip_text() const;

 public slots:
  void compute_dip();
  void Command1_Click();

 private:
  QLineEdit* Text_[6] = {};
  QPushButton* Command1_ = nullptr;
};

}  // namespace kv16
