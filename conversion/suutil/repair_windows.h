#pragma once
// The three repair windows of a line's SU files: "Reverse channels",
// "Add Seismic Unix files" and "SU File extraction". Each is a window of its
// own; they share only this header.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include "conversion/hub/conversion_state.h"
#include "platform/dialogs.h"

namespace conversion {

// Mirrors the channels of chosen records of an SU file in place.
class ReverseWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ReverseWindow(ConversionState& state = conversion::state());

  void Command1_Click();   // input choice
  void Command3_Click();   // REVERSE
  void lecture_XFichier();  // reads the file named in Text1

  QPushButton* Command1;
  QLineEdit* Text1;
  QComboBox* Combo1;  // first record
  QComboBox* Combo4;  // last record
  QComboBox* Combo2;  // first channel
  QComboBox* Combo3;  // last channel
  QLineEdit* Text2;   // channels per record
  QPushButton* Command3;
  QProgressBar* ProgressBar1;

 private:
  ConversionState& state_;
};

// Joins SU files into one.
class MergeWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MergeWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // file choice
  void Command2_Click();  // Append SU files
  void Command6_Click();  // ?
  // Lists the chosen files, proposes the output and probes the first file.
  void Affiche_file(const QStringList& files);

  QPushButton* Command1;
  QListWidget* List1;
  QLineEdit* Text2;  // output
  QLineEdit* Text4;  // ns of the first file
  QLineEdit* Text5;  // its traces
  QLineEdit* Text9;  // files
  QCheckBox* Check1;
  QPushButton* Command2;
  QPushButton* Command6;
  QLabel* Text10;
  QProgressBar* ProgressBar1;

 private:
  ConversionState& state_;
};

// Copies a run of traces out of an SU file (or, in its hidden addition mode,
// joins files), then closes.
class ExtractWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ExtractWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // Exit/Cancel
  void Command2_Click();  // START
  void Command3_Click();  // input choice
  void Choix_Output();    // output choice

  QPushButton* Command3;
  QLineEdit* Text1;  // input (addition mode: folder and names)
  QPushButton* Command4;
  QLineEdit* Text2;  // output
  QLineEdit* Text3;  // first trace
  QLineEdit* Text4;  // last trace
  QRadioButton* Option2;  // extraction, hidden
  QRadioButton* Option1;  // addition, hidden
  QPushButton* Command2;
  QPushButton* Command1;
  QProgressBar* ProgressBar1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void probe(const QString& path);
  ConversionState& state_;
  // The output the output dialog was told to replace; the proposed name and
  // a typed one are asked about when a file stands there.
  korvane::ReplaceConsent output_consent_;
};

}  // namespace conversion
