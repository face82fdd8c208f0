#pragma once
// The window "DOLANG": Dolang records (one text file per channel and an
// information file) into one SU file. "Exit" unloads it.

#include "conversion/importers/importer_window.h"

class QLabel;

namespace conversion {

class DolangWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit DolangWindow(QWidget* parent = nullptr);

  // The channel file choice (names ending in a digit).
  void Select_i();
  // The information file choice, then Lecture_adt.
  void Read_info_file();
  // Reads the information file of Text8 into the boxes.
  void Lecture_adt();
  // The output file choice.
  void Choix_SU();

 public slots:
  void Command6_Click();
  void Command3_Click();
  void Command5_Click();
  void Command1_Click();
  void Command4_Click();
  void Command2_Click();

 private:
  QPushButton* Command6 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLabel* Label8 = nullptr;
  // Text2 of the base class holds the channels per record here.
};

// The help text of Command4, each line followed by CR LF.
QString dolang_info_text();

}  // namespace conversion
