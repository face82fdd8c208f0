#pragma once
// "Bison2 conversion using Bison2SU": one Bison 2 file turned into an SU file
// by the outside program Bison2SU (the file on its standard input, the SU
// file on its standard output, "swap" as its argument when asked).

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string>

#include "conversion/hub/conversion_state.h"

namespace conversion {

class WindowRegistry;

class Bison2Window : public QWidget {
  Q_OBJECT

 public:
  explicit Bison2Window(ConversionState& state = conversion::state());

  void Choix_IP();        // input choice
  void Choix_OP();        // output choice
  void Command3_Click();  // Convert
  void Command4_Click();  // Exit
  void Command5_Click();  // Info

  QLineEdit* Text1;
  QPushButton* Command1;
  QLineEdit* Text2;
  QPushButton* Command2;
  QCheckBox* Check1;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;

 private:
  ConversionState& state_;
};

// The program run for Bison2SU: "Bison2SU" when one of the tool folders holds
// it (any case), else its full path on PATH, else "Bison2SU" (which the run
// then reports missing).
std::string bison2su_program(const std::string& directory1);

// Adds "Bison2su" to the registry.
void register_bison2_windows(WindowRegistry& registry);

}  // namespace conversion
