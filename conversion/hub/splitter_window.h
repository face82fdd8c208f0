#pragma once
// spliter, "Ostrane File spliter": cuts a file into numbered ".spt" pieces
// and joins chosen pieces back (file_splitter.h). Unloaded on close, so its
// lists are forgotten.

#include <QWidget>

#include "conversion/hub/conversion_state.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace conversion {

class SplitterWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplitterWindow(ConversionState& state = conversion::state());

  void Command1_Click();  // "File to Split"
  void Command2_Click();  // "Select files"
  void Command3_Click();  // "Output file"
  void Command4_Click();  // "Joint files"
  void Command5_Click();  // "Split"

 private:
  void Form_Load();

  ConversionState& state_;
  QTabWidget* SSTab1 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr;
  QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
  QComboBox* Combo1 = nullptr;
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPlainTextEdit* Text2 = nullptr;
};

}  // namespace conversion
