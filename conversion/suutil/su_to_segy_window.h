#pragma once
// The "SU to SEGY " window: one SU file written as a SEG-Y file through
// segyhdrs and segywrite.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "conversion/hub/conversion_state.h"

namespace conversion {

class SuToSegyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SuToSegyWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // Cancel
  void Command2_Click();  // Convert
  void Command3_Click();  // input choice
  void Command4_Click();  // output choice
  void Command5_Click();  // Info

  QPushButton* Command3;
  QLineEdit* Text1;  // input
  QPushButton* Command4;
  QLineEdit* Text2;  // output
  QLineEdit* Text8;  // endian
  QLineEdit* Text3;  // first trace
  QLineEdit* Text4;  // last trace
  QLineEdit* Text5;  // buffer
  QLineEdit* Text6;  // conv
  QLineEdit* Text7;  // errmax
  QPushButton* Command2;
  QPushButton* Command5;
  QPushButton* Command1;

 private:
  ConversionState& state_;
};

}  // namespace conversion
