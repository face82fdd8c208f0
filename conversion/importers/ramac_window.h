#pragma once
// The window "Radar_F": a RAMAC radar profile (rd3 data and rad header) into
// one SU file. It is unloaded when it closes.

#include "conversion/importers/importer_window.h"

class QPlainTextEdit;

namespace conversion {

class RamacWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit RamacWindow(QWidget* parent = nullptr);

  // The input file choice and the header reading.
  void Lit_RAMAC();

 public slots:
  void Command3_Click();
  void Text1_Change();
  void Command1_Click();

 private:
  QPushButton* Command3 = nullptr;
  QPushButton* Command1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text8 = nullptr;
  QPlainTextEdit* RichTextBox1 = nullptr;
  // Text2 of the base class holds the number of traces here.
};

}  // namespace conversion
