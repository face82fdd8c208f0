#pragma once
// sheetout's one window, "Parameters": the tabs "Print preview" (the project
// and the laid-out page), "Parameters" (page and drawing fields) and "Setup"
// (printer, results grid, travel-time colours). It lays the page out on its
// print preview `vp` from its fields and prints it.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "sheetout/page_layout.h"
#include "sheetout/project_reading.h"
#include "sheetout/sheetout_state.h"

class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace korvane {
class PrintPreview;
class PrintSink;
}  // namespace korvane

namespace sheetout {

// The window's title and the title of its message boxes.
inline constexpr const char* kWindowTitle = " KORVANE Printer V.2.0.70";

class ParametersWindow : public QWidget {
  Q_OBJECT

 public:
  // `state` is the program's values (sheetout::state() in the program, a
  // test's own instance in the tests); it must outlive the window.
  explicit ParametersWindow(SheetoutState& state, QWidget* parent = nullptr);
  ~ParametersWindow() override;

  // Start-up: `args` are the command line's words after the program name,
  // joined by blanks into the project path (a path with blanks arrives split).
  // Its boxes, and the page of a project read from the command line, come
  // once the window shows (the page is laid out as the "Print preview" tab
  // is chosen, with that layout's own boxes).
  void Form_Load(const std::vector<std::string>& args);

  // Lays the page out on vp from the fields (also run by the tab change and
  // the two set-up buttons).
  void display_preview();
  // The drawers of the plots; none until set, and the page then has no plot.
  void set_plot_drawers(PlotDrawers drawers) { drawers_ = std::move(drawers); }

  korvane::PrintPreview& preview() { return *vp_; }
  SheetoutState& program_state() { return state_; }

 public slots:
  void SSTab1_Click(int previous_tab);
  void Display_Click();
  void Text1_DblClick();
  void Text11_KeyPress();
  void Form_Unload();

  void combo1_Click();
  void combo1_Change();
  void Check2_Click();

  void chkPhysicalPage_Click();
  void chkShowGuides_Click();
  void cmbPercent_Click();
  void cmbZoomMode_Click();
  void cmdPageSetup_Click();
  void cmdPrinterSetup_Click();
  void cmdPrint_Click();

  void Text2_Change();
  void Text3_Change();
  void Text4_Change();
  void Text5_Change();
  void Text8_Change();
  void Text9_Change();
  void Text10_Change();
  void Text13_Change();
  void Text14_Change();
  void Text17_Change();

  // Colour box Text30 + k, k = 1 to 16.
  void colour_box_Click(int k);
  void Command1_Click();
  void Command31_Click();
  void Command2_Click();
  void Command21_Click();
  void Record_WMF_Click();
  void Command24_Click();

  void vp_Error(int code);
  void vp_Idle();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_print_preview_tab(QWidget& page);
  void build_parameters_tab(QWidget& page);
  void build_setup_tab(QWidget& page);
  void connect_fields();
  void connect_setup();
  // Ecriture_INI with the preview's margins; a failure is shown.
  void write_settings();
  // The line end points that bound the page picture: the plot frame (the
  // clipboard's copy), or the plot with its scales and titles (the picture
  // file).
  void crop_to_plot_frame();
  void crop_to_plot_with_labels();
  // The end of start-up, once the window shows: the boxes start-up held
  // back, then the command line's project laid out.
  void finish_startup();
  QLineEdit* field(const char* name, const QString& text = {});

  // Choix_Projet: the file dialog, its checks and the reading.
  enum class Choice { kCancelled, kNotRead, kRead };
  Choice Choix_Projet();
  // Shows the fields a reading hands back, and the results grid.
  void show_project_fields(const ProjectFields& fields);
  void show_results_grid();
  void clear_preview();
  // " 210 x  297" for the preview's paper.
  QString paper_size_text() const;
  // Shows a core message in a box, in the order given.
  void show_notice(const Notice& notice);
  NoticeFn notifier();
  LayoutInput layout_input() const;
  // The title " " + label 1 + the project name in upper case.
  QString section_title() const;
  void show_calcul_ratio();
  void show_colour_boxes();
  // vp beside the buttons of its tab, filling the rest of it.
  void place_preview();

  SheetoutState& state_;
  PlotDrawers drawers_;
  bool laying_out_ = false;
  // Boxes of Form_Load wait in startup_notices_ (starting_), and with the
  // first page (layout_on_show_) come once the window shows
  // (startup_pending_), so that none comes before the window.
  bool starting_ = false;
  bool startup_pending_ = false;
  std::vector<Notice> startup_notices_;
  bool layout_on_show_ = false;
  // The plot's drawings on the page last laid out (LayoutOutput).
  std::size_t plot_first_ = 0;
  std::size_t plot_end_ = 0;

  QTabWidget* SSTab1 = nullptr;
  // Print preview
  QLabel* Label22 = nullptr;
  QLineEdit* Text61 = nullptr;
  QPushButton* Display = nullptr;
  QGroupBox* Frame5 = nullptr;
  QCheckBox* chkPhysicalPage = nullptr;
  QCheckBox* chkShowGuides = nullptr;
  QComboBox* cmbPercent = nullptr;
  QComboBox* cmbZoomMode = nullptr;
  QGroupBox* Frame8 = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* Command21 = nullptr;
  QPushButton* Record_WMF = nullptr;
  QPushButton* Command24 = nullptr;
  korvane::PrintPreview* vp_ = nullptr;
  // Parameters
  QLineEdit* Text1 = nullptr;
  QComboBox* combo1 = nullptr;
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr, *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr,
            *Text15 = nullptr, *Text16 = nullptr, *Text17 = nullptr, *Text18 = nullptr,
            *Text19 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Image1 = nullptr;
  QCheckBox *PrintResult = nullptr, *vertical = nullptr, *Check1 = nullptr, *Check2 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;
  // Setup
  QPushButton* Command2 = nullptr;
  QTableWidget* grid = nullptr;
  QLineEdit* Text62 = nullptr;
  QLineEdit* Text11 = nullptr;
  QPushButton* cmdPageSetup = nullptr;
  QPushButton* cmdPrinterSetup = nullptr;
  QComboBox* ListePolices = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command31 = nullptr;
  std::array<QLineEdit*, 16> colour_boxes_{};  // Text31 to Text46
};

}  // namespace sheetout
