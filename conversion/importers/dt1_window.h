#pragma once
// The window "DT1": a pulseEKKO radar line (DT1 data and HD header) into one
// SU file. It is unloaded when it closes.

#include "conversion/importers/importer_window.h"

class QPlainTextEdit;

namespace conversion {

class Dt1Window : public ImporterWindow {
  Q_OBJECT

 public:
  explicit Dt1Window(QWidget* parent = nullptr);

  // The input file choice and the header reading.
  void Choix_IP();
  // The output file choice.
  void Choix_OP();

 public slots:
  void Command1_Click();
  void Command3_Click();
  void Command5_Click();

 private:
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;  // no action
  QPushButton* Command3 = nullptr;
  QPushButton* Command5 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text3 = nullptr;
  QPlainTextEdit* RichTextBox1 = nullptr;
};

// The help text of Command5.
QString dt1_info_text();

}  // namespace conversion
