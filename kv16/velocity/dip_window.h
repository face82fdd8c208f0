#pragma once
// The dip window `dip`, "Korvane Dip computation": the dip of a refractor
// from the first layer's velocity and the second layer's up-dip and
// down-dip apparent velocities, computed again at every change of a box.
// It reads and writes nothing of the project and sets no mode.

#include <QDialog>

class QLineEdit;

namespace kv16 {

class DipWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DipWindow(QWidget* parent = nullptr);

  // Back to the design values (the window's load).
  void reset();
  QLineEdit* box(int number) const;  // Text1 .. Text4

 public slots:
  void Calcul_dip();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QLineEdit* Text4_ = nullptr;
};

}  // namespace kv16
