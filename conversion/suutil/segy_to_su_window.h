#pragma once
// The `SEGY` window ("SEG-Y to SU", class SegyToSuWindow): choice of SEG-Y
// records, a look at the first trace header, a test conversion drawn on the
// "Display" tab, and the conversion of one record or a whole line into one SU
// file through segyread and segyclean.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include <filesystem>
#include <string>

#include "conversion/hub/conversion_state.h"
#include "platform/canvas_widget.h"

namespace conversion {

class SegyToSuWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SegyToSuWindow(ConversionState& state = conversion::state());

  // The handlers, public so that tests drive the window as a user does.
  void Command1_Click();  // input choice
  void Command2_Click();  // Convert
  void Command3_Click();  // Quick SEGY Conversion
  void Command4_Click();  // output choice
  void Command5_Click();  // Test
  // Draws the first traces of an SU file on the "Display" tab.
  void Display_SU(const std::filesystem::path& su_file);
  // The work file of the test conversion.
  std::filesystem::path test_file() const;

  QTabWidget* SSTab1;
  QPushButton* Command1;
  QListWidget* List1;
  QLineEdit* Text4;   // Sample
  QLineEdit* Text12;  // Sample rate
  QLineEdit* Text5;   // Channels
  QLineEdit* Text1;   // Convert from trace
  QLineEdit* Text3;   // To trace
  QLineEdit* Text11;  // Records Nb
  QLineEdit* Text6;   // Conv=
  QLineEdit* Text7;   // Over=
  QLineEdit* Text8;   // Endian=
  QCheckBox* Check1;
  QPushButton* Command4;
  QLineEdit* Text2;  // output
  QPushButton* Command5;
  QPushButton* Command2;
  QPushButton* Command3;
  QProgressBar* ProgressBar1;
  QLabel* Text10;
  korvane::CanvasWidget* ecran;
  QLineEdit* Text13;
  QTextEdit* RichTextBox1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* build_parameters_tab();
  QWidget* build_display_tab();
  void Form_Load();
  void read_header(const std::filesystem::path& header_file);
  bool header_check_run(const std::filesystem::path& header_file);
  void convert_records(const std::filesystem::path& output, bool append_old);
  void set_busy(bool busy);
  void ecran_MouseMove(double x, double y);

  ConversionState& state_;
  std::filesystem::path displayed_;
};

}  // namespace conversion
