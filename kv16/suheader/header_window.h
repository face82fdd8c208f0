#pragma once
// Header, "Header editor": the SU trace-header workbench, modal, on six
// pages: the grid of the 90 words of up to 120 traces, edited cell by cell
// into the file ("Header Editor"); the change of one word over a range
// ("HW change"); the copy of words between files ("Transfer HW"); the
// renumbering of trace, channel and record numbers ("Important HW
// update"); the spreadsheet export; and the geometry page.
//
// The frame creates the window once; each opening runs Form_Load, which puts
// every control back to its design text and prepares the pages.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

#include "kv16/suheader/header_block.h"
#include "kv16/suheader/header_exchange.h"
#include "kv16/suheader/header_transfer.h"
#include "kv16/suheader/renumber.h"
#include "kv16/suheader/typed_word.h"
#include "kv16/suheader/word_change.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace suheader {

// Where "Multi screen" puts the window, in the unit of its arguments (the
// right half of the main window, centred on its height, without its top).
QPoint multi_screen_position(const QRect& main_window, int own_height);

class HeaderWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HeaderWindow(QWidget* parent = nullptr);

  // The load; `multi_screen_main` is the main window's frame when its
  // "Multi screen" entry is checked.
  void Form_Load(std::optional<QRect> multi_screen_main = std::nullopt);

  // Page 0, the grid.
  void lecture_data();
  void Affiche_grille();
  void Commandh1_Click();  // "Display"
  void Command16_Click();  // "<<<"
  void Command17_Click();  // ">>>"
  void Command9_Click();   // "How to proceed"
  void FlexArray_AfterEdit(int row, int column);
  void copy_cells() const;
  void paste_cells();

  // Page 1, the word change.
  void Command1_Click();  // "Write on file"
  void Lecture();         // "Input/Output SU file", double click on Text10
  void Text5_Click();     // the data file dialog
  void spreadsheet_Click();  // "Start Excel"
  void mode_Click(QCheckBox* box);

  // Page 2, the header transfer.
  void Select_inputc();
  void select_outputc();
  void Commandc1_Click();  // "Copy"
  void Copy_All_Header();
  void Copy_one_word();

  // Page 4, the spreadsheet exchange.
  void XCommand1_Click();  // "File"
  void XCommand2_Click();  // "Load value in EXCEL": the export, then on Yes the write-back
  void XCheck1_Click();
  void XCombo1_Click(int index);
  const WordFlags& selected_words() const { return Selected_Words; }
  // How the exchange file is opened in the spreadsheet program; the desktop's
  // program for CSV files unless a test puts its own.
  using SheetOpener = std::function<korvane::Status(const QString& path)>;
  void set_sheet_opener(SheetOpener opener) { open_sheet_ = std::move(opener); }

  // INFO buttons of pages 1 to 4.
  void Command8_Click();
  void Command7_Click();
  void Command5_Click();
  void Command4_Click();

  // Page 3, renumbering.
  void Command6_Click();  // "Input/Output SU file"
  void Check10_Click();
  void Check8_Click();
  void Check9_Click();

  bool running() const { return running_; }
  const std::optional<HeaderValues>& header_values() const { return Header_Values_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void build_page0();
  void build_page1();
  void build_page2();
  void build_page3();
  void build_page4();
  void build_page5();
  void set_design_texts();
  void Texth2_Change();
  void set_bounds(const BlockBounds& bounds);
  void set_grid_text(int row, int column, const QString& text);
  // The renumbering of page 3 once its questions are answered.
  void run_renumbering(const std::filesystem::path& path, const RenumberRequest& request,
                       const QString& done_text);
  // The file of Text11, checked; no value (and a box) when it cannot be renumbered.
  std::optional<std::filesystem::path> renumbering_file();
  // The checked mode box, in the order multiply, constant, incremental,
  // file, shot, receiver, channel.
  WordChangeMode checked_mode() const;
  // The word a word list names: its chosen item, or the item its typed text
  // names (which it then shows as chosen; for XCombo1 the choice is
  // marked); 0 when none is chosen. A text that names no word is refused
  // with a box, the list shows its former word again, and no value.
  std::optional<int> typed_word_of(QComboBox* box);
  void Optionc_Click();
  void xText2_Change();
  void xText3_Change();
  // The write-back after the user's Yes; the export's file, ns, range and
  // the sheet's text as written (the same text back means no change).
  void write_back(const std::filesystem::path& path, const std::filesystem::path& sheet, int ns,
                  const TraceRange& range, const std::string& exported_text);
  // Every end of an exchange: arrow pointer, progress hidden, range boxes enabled.
  void end_exchange();
  // The progress of a copy in Textc3 and ProgressBarc1.
  korvane::ProgressCallback copy_progress(bool one_word);

  QTabWidget* SSTab1 = nullptr;
  // Page 0.
  QLineEdit *Texth1 = nullptr, *Texth2 = nullptr, *Texth3 = nullptr;
  QLabel *Labelh1 = nullptr, *Labeh2 = nullptr, *Label9 = nullptr;
  QPushButton *Commandh1 = nullptr, *Command9 = nullptr, *Command16 = nullptr,
              *Command17 = nullptr;
  QTableWidget* FlexArray = nullptr;
  // Page 1.
  QComboBox* Combo1 = nullptr;
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr,
            *Check5 = nullptr, *Check6 = nullptr, *Check7 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command8 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  // Page 2.
  QLineEdit *Textc1 = nullptr, *Textc2 = nullptr, *Textc3 = nullptr, *Textc4 = nullptr,
            *Textc5 = nullptr;
  QPushButton *Commandc1 = nullptr, *Commandc3 = nullptr, *Commandc4 = nullptr,
              *Command7 = nullptr, *spreadsheet = nullptr;
  QRadioButton *Optionc1 = nullptr, *Optionc2 = nullptr;
  QComboBox* Comboc1 = nullptr;
  QLabel* Labelc1 = nullptr;
  QCheckBox* Checkc1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QProgressBar* ProgressBarc1 = nullptr;
  // Page 3.
  QLineEdit *Text11 = nullptr, *Text12 = nullptr;
  QPushButton *Command5 = nullptr, *Command6 = nullptr;
  QCheckBox *Check8 = nullptr, *Check9 = nullptr, *Check10 = nullptr;
  // Page 4.
  QLineEdit *xText1 = nullptr, *xText2 = nullptr, *xText3 = nullptr, *xText4 = nullptr;
  QPushButton *XCommand1 = nullptr, *XCommand2 = nullptr, *Command4 = nullptr;
  QComboBox* XCombo1 = nullptr;
  QCheckBox* XCheck1 = nullptr;
  QLabel* XLabel3 = nullptr;
  QProgressBar* xProgressBar = nullptr;
  // Page 5.
  QLineEdit *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr;

  std::optional<HeaderValues> Header_Values_;
  int trace_columns_ = 0;
  bool filling_ = false;      // the grid is being filled: no edit is written
  bool applying_rule_ = false;
  bool running_ = false;      // a renumbering, a copy or an exchange runs
  bool refusing_word_ = false;  // a typed word's refusal box is open
  // Page 4: the words chosen (cleared only by the load), the trace count of
  // the file the page names, and the spreadsheet program.
  WordFlags Selected_Words{};
  int64_t exchange_count_ = 0;
  bool exchange_rules_off_ = false;  // design texts being set: no range rule runs
  SheetOpener open_sheet_;
};

}  // namespace suheader
