#pragma once
// The `Bison` window ("Bison 5000", class BisonWindow): Bison 5000 records into
// one SU file.

#include "conversion/importers/importer_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace conversion {

class BisonWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit BisonWindow(QWidget* parent = nullptr);

  // The file choice, then Header_Size on the header file.
  void Select_i();
  // The header scan of Input_Path: header size, channels, ns and interval.
  void Header_Size();
  // The output-file dialog, starting in Current_Folder.
  void Outputfile();

 public slots:
  void Command5_Click();
  void Command4_Click();
  void Command1_Click();
  void Command2_Click();

 private:
  QPushButton* Command5 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label8 = nullptr;
  QGroupBox* Frame1 = nullptr;  // read by no code
};

// The help text of Command2, each line followed by CR LF.
QString bison_info_text();

}  // namespace conversion
