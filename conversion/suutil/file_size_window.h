#pragma once
// "SU or SEG-Y File size": the size of a file of a given layout, with the
// recording time and the Nyquist frequency of its traces.

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "conversion/hub/conversion_state.h"

namespace conversion {

class FileSizeWindow : public QWidget {
  Q_OBJECT

 public:
  // Reads ns and dt of the current file and the channels per record of
  // `state` (0 becomes 1) and shows the results for them.
  explicit FileSizeWindow(ConversionState& state = conversion::state());

  // Recomputes and shows the three results.
  void calculB();

  QRadioButton* Option1;  // SU
  QRadioButton* Option2;  // SEG-Y
  QLineEdit* Text1;       // traces per shot
  QLineEdit* Text2;       // shots
  QLineEdit* Text3;       // bytes per sample
  QLineEdit* Text4;       // samples per trace
  QLineEdit* Text6;       // sample interval, ms
  QLineEdit* Text5;       // total bytes
  QLabel* Label7;         // recording time
  QLabel* Label8;         // Nyquist frequency

 private:
  void Form_Load();
  ConversionState& state_;
};

}  // namespace conversion
