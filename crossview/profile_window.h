#pragma once
// The `Main` window, crossview's one window ("Seismic profile drawing 1.2"):
// the loaded table, the drawing parameters and colour scale, the profile's
// print preview and the manual, on four tabs. The window copies its boxes into
// the core's values (crossview_state.h), runs the core's rules and shows the
// result.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crossview/crossview_state.h"
#include "platform/print_preview.h"

namespace crossview {

// A box that reports a mouse click: the colour boxes.
class ClickBox : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class Main : public QWidget {
  Q_OBJECT

 public:
  // `command_line`: the program's arguments joined by blanks.
  explicit Main(const std::string& command_line = {}, QWidget* parent = nullptr);

  CrossviewState& state() { return state_; }
  korvane::PrintPreview& preview() { return *VSPrint1; }

  // The public procedures of the window.
  void Lecture_CSV(const std::string& path);
  void Calcul_Echelle();
  void Trace_Profil();
  void Calcul_RGB();
  void affiche_Velocity();
  // Asks for the picture's name (proposed in `name`) and saves the page
  // there; `name` then holds the name typed.
  void Save_WMF(std::string& name);

 public slots:
  void Command1_Click();   // "Select a file"
  void Command3_Click();   // "Refresh Plot"
  void Command7_Click();   // reference-point file
  void Command10_Click();  // "OK, Save"
  void SSTab1_Click(int tab);
  void colour_box_click(int box);  // 0..15
  void anchor_click(int anchor);   // 0..2
  void line_colour_click(bool correlation);
  void cmbPercent2_Click();
  void cmbZoomMode2_Click();
  void cmdPageSetup2_Click();
  void cmdPrinterSetup2_Click();
  void Command14_Click();  // "&Print  "
  void Command15_Click();  // clipboard
  void Command16_Click();  // picture file
  void Command17_Click();  // graphical program
  void Command2_Click();   // spreadsheet edit
  void Command4_Click();   // "Save Grid"
  void Command5_Click();   // "Print Grid"

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* build_load_tab();
  QWidget* build_parameters_tab();
  QWidget* build_preview_tab();
  QLineEdit* box(const char* name, std::string* value, QWidget* parent,
                 std::function<void()> changed = {}, const char* keys = nullptr);
  QCheckBox* check(const char* name, const char* caption, bool* value, QWidget* parent);
  // Every box from the core's values, without running their change rules.
  void show_boxes();
  void show_colour(QLineEdit* box, PageColour colour);
  void show_grid();
  // "Print Grid": every row and column of the grid, on as many pages as it
  // needs (grid_pages), into the open document.
  void print_whole_grid();
  void place_preview();
  // After a drawing: when the profile or its legend runs past the page, says
  // so and offers the horizontal scale that fits (page_fit).
  void check_page_fit();
  std::string fit_asked_;
  void show_page_top();
  // The paper size in millimetres, rounded to the nearest (else down).
  void paper_label(bool nearest = true);
  // The grid's cells as rows.
  std::vector<korvane::CsvRow> grid_rows() const;
  void error_box(int number, const std::string& reason);
  void load_manual();
  // The open dialog of a table or reference-point file, in the data folder.
  std::optional<QString> choose_csv(const char* filter) const;

  CrossviewState state_;
  bool Grid_Preview = false;
  std::string loaded_path_;  // the file the grid was loaded from
  bool showing_ = false;     // show_boxes at work: change rules stay quiet

  QTabWidget* SSTab1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QTableWidget* DataGrid = nullptr;
  QTextEdit* RichTextBox1 = nullptr;
  korvane::PrintPreview* VSPrint1 = nullptr;
  QWidget* Frame12 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label18 = nullptr;
  QComboBox* ListePolices2 = nullptr;
  QComboBox* cmbZoomMode2 = nullptr;
  QComboBox* cmbPercent2 = nullptr;
  QLineEdit* Text7 = nullptr;
  ClickBox* Text9 = nullptr;
  ClickBox* Text15 = nullptr;
  std::array<ClickBox*, kColourCount> colour_boxes{};
  std::array<ClickBox*, 3> anchor_boxes{};
  std::array<std::array<QLineEdit*, 3>, 3> component_boxes{};
  // Boxes bound to a text of the core's values.
  std::vector<std::pair<QLineEdit*, std::string*>> bound_;
  std::vector<std::pair<QCheckBox*, bool*>> checks_;
};

}  // namespace crossview
