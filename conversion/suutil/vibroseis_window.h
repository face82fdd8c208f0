#pragma once
// "VibroSeis correlation": the records of an uncorrelated vibroseis SU file
// correlated with their pilot trace, record by record, into one new SU file.

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "conversion/hub/conversion_state.h"
#include "platform/dialogs.h"

namespace conversion {

class VibroseisWindow : public QWidget {
  Q_OBJECT

 public:
  // Reads Current_File when it names an existing file.
  explicit VibroseisWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // input choice
  void Command2_Click();  // output choice
  void Command3_Click();  // Start correlation
  void Command4_Click();  // INFO
  void Check1_Click();    // shows or hides the batch pane

  // Reads the input named in Text1 and fills the boxes; a file that cannot
  // be read leaves them as they were.
  void lecture_non_correle();

  QPushButton* Command1;
  QLineEdit* Text1;  // input
  QPushButton* Command2;
  QLineEdit* Text2;   // output
  QLineEdit* Text8;   // first record (fldr)
  QLineEdit* Text9;   // last record
  QLineEdit* Text3;   // pilot trace number, shown only
  QLineEdit* Text4;   // traces on a gather, pilot included
  QLineEdit* Text7;   // sample interval, microseconds
  QLineEdit* Text10;  // samples per trace, shown only
  QLineEdit* Text5;   // sweep length, ms
  QLineEdit* Text6;   // correlated length, ms
  QCheckBox* Check1;
  QLabel* Text11;  // status line
  QProgressBar* ProgressBar1;
  QPushButton* Command3;
  QPushButton* Command4;
  // The commands of each record and what came of them ("Batch").
  QPlainTextEdit* Batch;

 protected:
  // Refused while a correlation runs: the run's tools still write its files.
  void closeEvent(QCloseEvent* event) override;

 private:
  void refuse(const QString& text);
  void correlate();
  ConversionState& state_;
  // The output the output dialog was told to replace and the outputs this
  // window made in this run; any other existing output is asked about.
  korvane::ReplaceConsent output_consent_;
  bool running_ = false;
  bool done_ = false;  // the last run completed
};

}  // namespace conversion
