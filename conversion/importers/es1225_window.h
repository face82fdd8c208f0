#pragma once
// The window "es1225": ES-1225 (SEG-1) records into one SU file. It is
// unloaded after a conversion.

#include "conversion/importers/importer_window.h"

class QCheckBox;
class QComboBox;

namespace conversion {

class Es1225Window : public ImporterWindow {
  Q_OBJECT

 public:
  explicit Es1225Window(QWidget* parent = nullptr);

  // The file choice; no file is read.
  void Select_i();

 public slots:
  void Command3_Click();
  void Command4_Click();
  void Command1_Click();
  void Command2_Click();

 protected:
  void report_failure(const ImportFailure& failure) override;

 private:
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text1 = nullptr;
  QComboBox* Combo1 = nullptr;
};

// The usage text of Command2, lines joined by CR LF with one after the last.
QString es1225_info_text();

}  // namespace conversion
