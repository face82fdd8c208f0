#pragma once
// The `quorforme` window ("Ostrane Seismic file converter", class
// QuorformeWindow): seismograph files of a layout the user describes (header
// sizes, traces, samples, sample type) into one SU file.

#include "conversion/importers/generic_file.h"
#include "conversion/importers/importer_window.h"

class QLabel;
class QRadioButton;
class QTableWidget;

namespace conversion {

class QuorformeWindow : public ImporterWindow {
  Q_OBJECT

 public:
  explicit QuorformeWindow(QWidget* parent = nullptr);

  // The file choice, then Affiche_file.
  void Select_i();
  // Shows the choice in Grid1 (row 0 the folder), the output name, the count
  // and the last file's length.
  void Affiche_file(const FileChoice& choice);
  // The output-file dialog, starting in Current_Folder.
  void Outputfile();
  // The expected file length (Text9) and the header size that matches the
  // last file's length (Text7).
  void Calcul_gd_file();

 public slots:
  void Command5_Click();
  void Command3_Click();
  void Command4_Click();
  void Command6_Click();
  void Command1_Click();
  void Command2_Click();

 protected:
  void report_failure(const ImportFailure& failure) override;
  // Keeps the list: this window's choice lasts while the program runs.
  void closeEvent(QCloseEvent* event) override;

 private:
  // The layout of the boxes and options; no value after the report of a box
  // whose value does not fit.
  std::optional<GenericLayout> layout_of_boxes();

  QPushButton* Command5 = nullptr;
  QPushButton* Command3 = nullptr;  // hidden, as Command5
  QPushButton* Command4 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;
  QTableWidget* Grid1 = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* Text9 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text1 = nullptr;  // hidden
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  std::string last_file_;  // the last file of the choice, for its length
};

// The help text of Command2.
QString quorforme_info_text();

}  // namespace conversion
