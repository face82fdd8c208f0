#pragma once
// The window "oyo": OYO McSEIS 170 records into one SU file.

#include "conversion/importers/importer_window.h"

class QRadioButton;

namespace conversion {

class OyoWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit OyoWindow(QWidget* parent = nullptr);

  // The file choice, the first file's record parameters and the channel
  // question.
  void Select_i();

 public slots:
  void Command3_Click();
  void Command4_Click();
  void Command1_Click();
  void Command2_Click();

 private:
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text6 = nullptr;
  QRadioButton* linteger = nullptr;
  QRadioButton* sinteger = nullptr;
};

// The usage text of Command2, lines joined by CR LF with one after the last.
QString oyo_info_text();

}  // namespace conversion
