#pragma once
// The window "abem": ABEM Terraloc Mark 3 records into one SU file. It is
// unloaded after a conversion, so the next opening starts afresh.

#include "conversion/importers/importer_window.h"

class QPushButton;

namespace conversion {

class AbemWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit AbemWindow(QWidget* parent = nullptr);

  // The file choice and the header reading of the second file of several
  // (else of the only one).
  void Select_i();

 public slots:
  void Command4_Click();
  void Command3_Click();
  void Command1_Click();
  void Command2_Click();

 private:
  void read_header(const std::string& path);

  QPushButton* Command4 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
};

// The help text of Command2, lines joined by CR LF with one after the last.
QString abem_info_text();

}  // namespace conversion
