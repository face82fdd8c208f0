#pragma once
// The `XASCII2SU` window ("ASCII to SU", class XAscii2SuWindow): one-column
// ASCII files, one trace each, into one SU file. "Exit" unloads it.

#include "conversion/importers/importer_window.h"

class QCheckBox;
class QPushButton;

namespace conversion {

class XAscii2SuWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit XAscii2SuWindow(QWidget* parent = nullptr);

  // The conversion of Command3.
  void convert_xascii();

 public slots:
  void Command1_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();

 private:
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;  // "Output file": always disabled
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text4 = nullptr;
  QCheckBox* Check1 = nullptr;
};

// The help text of Command5, each line followed by CR LF.
QString xascii_info_text();

}  // namespace conversion
