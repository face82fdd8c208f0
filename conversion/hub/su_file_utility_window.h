#pragma once
// rezize, "SU file utility": the parameters of one SU file and three edits
// of it into a new file (recording time, sample rate, channels), run through
// the suite's tools. Shown by conversion's start window; unloaded on close.

#include <QWidget>

#include "conversion/hub/conversion_state.h"
#include "kv16/suheader/su_file_utility.h"
#include "platform/dialogs.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace conversion {

class SuFileUtilityWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SuFileUtilityWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // "Input file"
  void Command2_Click();  // "Output file"
  void Command3_Click();  // "GO !"
  void Text14_Change();
  void Text16_Change();

 private:
  void Form_Load();
  void read_file();

  ConversionState& state_;
  // The output the "Output file" dialog was told to replace and the outputs
  // this window made in this run; any other existing output (the proposed
  // name, a typed one) is asked about.
  korvane::ReplaceConsent output_consent_;
  QTabWidget* SSTab1 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
            *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr,
            *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr,
            *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
            *Text17 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace conversion
