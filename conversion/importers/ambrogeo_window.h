#pragma once
// The window "Ambrogeo": Ambrogeo text records into one SU file.

#include "conversion/importers/importer_window.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace conversion {

class AmbrogeoWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit AmbrogeoWindow(QWidget* parent = nullptr);

 public slots:
  void Command5_Click();
  void Command1_Click();
  void Command2_Click();

 private:
  QPushButton* Command5 = nullptr;
  QPushButton* Command4 = nullptr;  // "Output file": does nothing
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text4 = nullptr;
  QGroupBox* Frame1 = nullptr;  // read by no code
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
};

// The help text of Command2, each line followed by CR LF.
QString ambrogeo_info_text();

}  // namespace conversion
