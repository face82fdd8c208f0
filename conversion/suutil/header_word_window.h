#pragma once
// The `pick` window ("Pick any header word", class PickWindow): one
// trace-header word of the first trace of an SU or SEG-Y file, or any value at
// any byte of any file, read and shown.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>

#include "conversion/hub/conversion_state.h"

namespace conversion {

class PickWindow : public QWidget {
  Q_OBJECT

 public:
  // `show_editor` opens the text editor window on Edit_File.
  explicit PickWindow(ConversionState& state = conversion::state(),
                      std::function<void()> show_editor = {});

  void Command1_Click();  // file choice
  void Command2_Click();  // GO
  void Command3_Click();  // help
  void Command4_Click();  // Edit File
  void Option_Click();    // any file type

  QPushButton* Command1;
  QLineEdit* Text1;  // path
  QLineEdit* Text4;  // file size
  QComboBox* Combo1;
  QRadioButton* Option1;  // SU
  QRadioButton* Option2;  // SEG-Y
  QRadioButton* Option3;  // Other
  QGroupBox* Frame2;      // data types
  QRadioButton* Option4;  // Short int.
  QRadioButton* Option5;  // Long int.
  QRadioButton* Option6;  // word
  QRadioButton* Option7;  // Float
  QLineEdit* Text2;       // first byte position
  QLineEdit* Text3;       // value
  QCheckBox* Check1;      // Swap bytes
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 private:
  void show_size();
  void read_header_word();
  void read_other();
  ConversionState& state_;
  std::function<void()> show_editor_;
};

}  // namespace conversion
