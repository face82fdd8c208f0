#pragma once
// The window "SEGB": SEG-B files are chosen and an output proposed, but the
// conversion is only available on request.

#include "conversion/importers/importer_window.h"

class QLabel;

namespace conversion {

class SegbWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit SegbWindow(QWidget* parent = nullptr);

 public slots:
  void Command5_Click();
  void Command1_Click();

 private:
  QPushButton* Command5 = nullptr;
  QPushButton* Command4 = nullptr;  // no action
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;  // no action
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLabel* Label9 = nullptr;
};

}  // namespace conversion
