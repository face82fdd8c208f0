#pragma once
// The `vibro` window ("Vibrator data input", class VibroWindow): the vibrator
// sweep parameters written into every trace header of an SU file.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "conversion/hub/conversion_state.h"

namespace conversion {

class VibroWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the non-zero sweep words of trace 1 of the current file.
  explicit VibroWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // Write data
  void Command2_Click();  // Info
  void Command3_Click();  // File

  QPushButton* Command3;
  QLineEdit* Text1;  // SU file
  QLineEdit* Text2;  // corr
  QLineEdit* Text3;  // sfs
  QLineEdit* Text4;  // sfe
  QLineEdit* Text5;  // slen
  QLineEdit* Text6;  // styp
  QLineEdit* Text7;  // stas
  QLineEdit* Text8;  // stae
  QPushButton* Command2;
  QPushButton* Command1;
  QProgressBar* ProgressBar1;
  QLabel* Text9;  // progress text

 private:
  void Form_Load();
  ConversionState& state_;
};

}  // namespace conversion
