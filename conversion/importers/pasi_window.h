#pragma once
// The window "pasi": PASI LCM-12 ASCII records into one SU file. It is
// unloaded when it closes.

#include "conversion/importers/importer_window.h"

class QLabel;

namespace conversion {

class PasiWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit PasiWindow(QWidget* parent = nullptr);

 public slots:
  void Command5_Click();
  void Command1_Click();
  void Command2_Click();

 private:
  QPushButton* Command5 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command4 = nullptr;  // no action
  QLabel* Label9 = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
};

}  // namespace conversion
