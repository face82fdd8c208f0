#pragma once
// The `ASCII2SU` window ("ASCII to SU", class Ascii2SuWindow): an ASCII table
// (one column per trace) into one SU file, also the second step of the GSSI
// radar import. "Exit" unloads it.

#include "conversion/importers/importer_window.h"

class QCheckBox;

namespace conversion {

class Ascii2SuWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit Ascii2SuWindow(QWidget* parent = nullptr);

  // The conversion of Command3.
  void convert_ascii();

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();

 private:
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QCheckBox* Check1 = nullptr;
};

// The help text of Command5, each line followed by CR LF.
QString ascii_table_info_text();

}  // namespace conversion
