#pragma once
// The `Convert` window, the mode-driven converter (class ConvertWindow): KGS
// integer and floating files converted here, SEG-D and SEG-Y files through
// segdread and segyread | segyclean. The mode is Conversion_Mode, read at every
// action.

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "conversion/hub/conversion_state.h"

namespace conversion {

class WindowRegistry;

class ConvertWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ConvertWindow(ConversionState& state = conversion::state());

  void Lecture();         // input choice
  void Choix_out();       // output choice
  void Command1_Click();  // Cancel
  void Command2_Click();  // Convert

  QLineEdit* Text1;
  QPushButton* Command3;
  QLineEdit* Text2;
  QPushButton* Command4;
  QGroupBox* Frame1;
  QRadioButton* Option1;  // little-endian SEG-Y
  QRadioButton* Option2;  // big-endian SEG-Y
  QProgressBar* ProgressBar1;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  bool checks();
  void convert_kgs_mode(bool integer);
  void convert_tool_mode(bool segd);
  ConversionState& state_;
};

// The source depth typed into its box: the number the text begins with,
// rounded, halves to even; 0 for no number or a cancel.
int32_t source_depth_from_text(const std::optional<QString>& answer);

// Adds "Convert" (unloaded on close) and "Bison2su" to the registry.
void register_convert_windows(WindowRegistry& registry);

}  // namespace conversion
