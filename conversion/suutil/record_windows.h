#pragma once
// Two record-level windows: "Append traces" (short records joined in time)
// and "Subtraction file module" (two SU files combined sample by sample).

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "conversion/hub/conversion_state.h"
#include "platform/dialogs.h"

namespace conversion {

class StackTimeWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StackTimeWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // Process
  void Command2_Click();  // Info
  void Command3_Click();  // input choice and analysis
  void Command4_Click();  // output choice

  QPushButton* Command3;
  QLineEdit* Text1;  // input
  QPushButton* Command4;
  QLineEdit* Text2;   // output
  QLineEdit* Text3;   // samples per trace
  QLineEdit* Text4;   // sample interval, ms
  QLineEdit* Text5;   // recording time, ms
  QLineEdit* Text6;   // overlap, ms
  QLineEdit* Text7;   // records
  QLineEdit* Text8;   // channels per record
  QLineEdit* Text9;   // first record number
  QLineEdit* Text10;  // overlap, samples
  QPushButton* Command1;
  QPushButton* Command2;
  QProgressBar* ProgressBar1;

 private:
  void Text6_Change();
  void Text10_Change();
  ConversionState& state_;
  // The outputs this window made in this run; any other existing output (the
  // proposed name, one chosen in the open dialog or typed) is asked about.
  korvane::ReplaceConsent output_consent_;
};

class SubtractWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SubtractWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // file 1
  void Command2_Click();  // file 2
  void Command3_Click();  // output
  void Command4_Click();  // Info
  void Command5_Click();  // subtraction
  void Command7_Click();  // addition

  QPushButton* Command1;
  QLineEdit* Text1;
  QCheckBox* Check1;
  QPushButton* Command2;
  QLineEdit* Text2;
  QCheckBox* Check2;
  QPushButton* Command3;
  QLineEdit* Text3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command7;
  QProgressBar* ProgressBar1;

 private:
  void combine(bool subtract);
  ConversionState& state_;
};

}  // namespace conversion
