#include "kv16/suheader/header_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/process.h"
#include "platform/window_helpers.h"
#include "shared/associated_program.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

#include "kv16/suheader/header_window_parts.h"

namespace suheader {

using namespace window_parts;


QPoint multi_screen_position(const QRect& main_window, int own_height) {
  return {main_window.left() + main_window.width() / 2, (main_window.height() - own_height) / 2};
}

HeaderWindow::HeaderWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Header");
  setWindowTitle("Header editor");
  setModal(true);
  const double tx = std::max(1.0, korvane::twips_per_pixel_x(*this));
  const double ty = std::max(1.0, korvane::twips_per_pixel_y(*this));
  // The window is never smaller than 9000 x 8000 twips.
  setMinimumSize(static_cast<int>(std::lround(9000 / tx)), static_cast<int>(std::lround(8000 / ty)));

  auto* layout = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  layout->addWidget(SSTab1);
  build_page0();
  build_page1();
  build_page2();
  build_page3();
  build_page4();
  build_page5();
  set_design_texts();
  // Room for the word-change page's three frames.
  resize(std::max(minimumWidth(), 760), std::max(minimumHeight(), sizeHint().height()));
}

void HeaderWindow::build_page0() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  Texth1 = line_edit(page, "Texth1", "double click to select a SU file");
  grid->addWidget(Texth1, 0, 0);
  Labelh1 = label(page, "Labelh1", "First trace");
  Texth2 = line_edit(page, "Texth2", "Enter here the first trace number to edit, and press ENTER");
  Labeh2 = label(page, "Labeh2", "Last trace");
  Texth3 = line_edit(page, "Texth3", "Enter here the last trace number to edit");
  for (QLineEdit* e : {Texth2, Texth3}) e->setMaximumWidth(70);
  Label9 = label(page, "Label9", "Traces");
  Commandh1 = button(page, "Commandh1", "Display");
  Command9 = button(page, "Command9", "How to proceed");
  Command16 = button(page, "Command16", "<<<");
  Command17 = button(page, "Command17", ">>>");
  for (QPushButton* b : {Command16, Command17}) b->setMaximumWidth(50);
  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Label9, Labelh1, Texth2, Labeh2, Texth3,
                                                    Command16, Command17, Commandh1, Command9}) {
    bar->addWidget(w);
  }
  bar->addStretch(1);
  grid->addLayout(bar, 1, 0);
  FlexArray = new QTableWidget(page);
  FlexArray->setObjectName("FlexArray");
  grid->addWidget(FlexArray, 2, 0);
  grid->setRowStretch(2, 1);
  SSTab1->addTab(page, "Header Editor");

  korvane::install_key_filter(Texth2, "0123456789");
  korvane::install_key_filter(Texth3, "-0123456789");
  korvane::install_cell_key_filter(FlexArray, "-0123456789");
  FlexArray->installEventFilter(this);
  connect(Commandh1, &QPushButton::clicked, this, &HeaderWindow::Commandh1_Click);
  connect(Command16, &QPushButton::clicked, this, &HeaderWindow::Command16_Click);
  connect(Command17, &QPushButton::clicked, this, &HeaderWindow::Command17_Click);
  connect(Command9, &QPushButton::clicked, this, &HeaderWindow::Command9_Click);
  connect(Texth2, &QLineEdit::textChanged, this, [this] { Texth2_Change(); });
  connect(FlexArray, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) FlexArray_AfterEdit(item->row(), item->column());
  });
}

void HeaderWindow::build_page1() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  Combo1 = combo(page, "Combo1", "Select here the header word");
  grid->addWidget(label(page, "Label2", "Word to modify"), 0, 0);
  grid->addWidget(Combo1, 0, 1, 1, 3);
  Text2 = line_edit(page, "Text2", "type here a value");
  Text3 = line_edit(page, "Text3", "type here a value");
  Text6 = line_edit(page, "Text6");
  grid->addWidget(label(page, "Label3", "First trace to modify"), 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(label(page, "Label4", "Last trace to modify"), 1, 2);
  grid->addWidget(Text3, 1, 3);
  grid->addWidget(label(page, "Label7", "Traces / Shot"), 2, 0);
  grid->addWidget(Text6, 2, 1);
  Command3 = button(page, "Command3", "Input/Output SU file");
  Text10 = line_edit(page, "Text10", "Click here to start");
  grid->addWidget(Command3, 3, 0);
  grid->addWidget(Text10, 3, 1, 1, 3);

  auto* Frame1 = new QGroupBox("Single value change", page);
  Frame1->setObjectName("Frame1");
  auto* f1 = new QGridLayout(Frame1);
  Check4 = check(Frame1, "Check4", " Value to write on all traces");
  Text4 = line_edit(Frame1, "Text4", "Type the the value that will be recorded for all traces");
  Check7 = check(Frame1, "Check7", "Multiply the selected word value by:");
  Text9 = line_edit(Frame1, "Text9");
  f1->addWidget(Check4, 0, 0);
  f1->addWidget(Text4, 0, 1);
  f1->addWidget(Check7, 1, 0);
  f1->addWidget(Text9, 1, 1);
  grid->addWidget(Frame1, 4, 0, 1, 4);

  auto* Frame3 = new QGroupBox("Incremental input", page);
  Frame3->setObjectName("Frame3");
  auto* f3 = new QGridLayout(Frame3);
  Check6 = check(Frame3, "Check6", "Simple incremental starting at :");
  Check5 = check(Frame3, "Check5",
                 "Channel type input   1,2,3,4.. .1,2,3,4. ..1,2,3,4 (according trace nb)",
                 "The input number is a increment ");
  Text7 = line_edit(Frame3, "Text7", "Starting number for incremental input");
  f3->addWidget(Check6, 0, 0);
  f3->addWidget(Text7, 0, 1);
  f3->addWidget(Check5, 1, 0, 1, 2);
  grid->addWidget(Frame3, 5, 0, 1, 4);

  auto* Frame2 = new QGroupBox("File input", page);
  Frame2->setObjectName("Frame2");
  auto* f2 = new QGridLayout(Frame2);
  Check1 = check(Frame2, "Check1",
                 " File value = one value per trace starting at \"First trace to modify\" value");
  Check2 = check(Frame2, "Check2",
                 "Shot type input  1,1 ,1,1 .... 2,2,2,2 .....3,3,3,3,3 (according to traces nb)",
                 "write the same value to all channels of same shot");
  Check3 = check(Frame2, "Check3",
                 "Receiver type input 1,2,3,4.....2,3,4,5....3,4,5,6   (according to trace nb)");
  Text5 = line_edit(Frame2, "Text5", "click here to select a file or type");
  Text8 = line_edit(Frame2, "Text8", "Type 2 if you shot every 2 receivers !!!");
  f2->addWidget(Check1, 0, 0, 1, 2);
  f2->addWidget(label(Frame2, "Label6", "Input data file name"), 1, 0);
  f2->addWidget(Text5, 1, 1);
  f2->addWidget(Check2, 2, 0, 1, 2);
  f2->addWidget(Check3, 3, 0, 1, 2);
  f2->addWidget(label(Frame2, "Label1", "Receivers skipped between shots"), 4, 0);
  f2->addWidget(Text8, 4, 1);
  grid->addWidget(Frame2, 6, 0, 1, 4);

  Command1 = button(page, "Command1", "Write on file");
  Command2 = button(page, "Command2", "Exit/Cancel");
  Command8 = button(page, "Command8", "INFO");
  ProgressBar1 = progress(page, "ProgressBar1");
  grid->addWidget(ProgressBar1, 7, 0);
  grid->addWidget(Command8, 7, 1);
  grid->addWidget(Command1, 7, 2);
  grid->addWidget(Command2, 7, 3);
  grid->setRowStretch(8, 1);
  SSTab1->addTab(page, "HW change");

  korvane::install_key_filter(Text2, "0123456789");
  korvane::install_key_filter(Text3, "0123456789");
  korvane::install_key_filter(Text6, "0123456789");
  korvane::install_key_filter(Text4, ".-0123456789");
  korvane::install_key_filter(Text9, ".0123456789");
  korvane::install_key_filter(Text7, "-.0123456789");
  Text10->installEventFilter(this);
  Text2->installEventFilter(this);
  Text5->installEventFilter(this);
  for (QCheckBox* box : {Check1, Check2, Check3, Check4, Check5, Check6, Check7}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { mode_Click(box); });
  }
  connect(Command1, &QPushButton::clicked, this, &HeaderWindow::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &HeaderWindow::Lecture);
  connect(Command2, &QPushButton::clicked, this, [this] { close(); });
  connect(Command8, &QPushButton::clicked, this, &HeaderWindow::Command8_Click);
}

void HeaderWindow::build_page2() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  Commandc3 = button(page, "Commandc3", "From this Input file");
  Textc1 = line_edit(page, "Textc1", "double-click to select a file");
  Commandc4 = button(page, "Commandc4", "To this Output file");
  Textc2 = line_edit(page, "Textc2", "Double click to select a file");
  grid->addWidget(Commandc3, 0, 0);
  grid->addWidget(Textc1, 0, 1, 1, 3);
  grid->addWidget(Commandc4, 1, 0);
  grid->addWidget(Textc2, 1, 1, 1, 3);
  auto* Framec1 = new QGroupBox(page);
  Framec1->setObjectName("Framec1");
  auto* fc = new QVBoxLayout(Framec1);
  Optionc1 = new QRadioButton("Copy all header words", Framec1);
  Optionc1->setObjectName("Optionc1");
  Optionc2 = new QRadioButton("Copy a header word", Framec1);
  Optionc2->setObjectName("Optionc2");
  fc->addWidget(Optionc1);
  fc->addWidget(Optionc2);
  grid->addWidget(Framec1, 2, 0, 1, 2);
  Comboc1 = combo(page, "Comboc1", "Select here the header word to re-copy");
  Labelc1 = label(page, "Labelc1", "Copy header word");
  grid->addWidget(Labelc1, 3, 0);
  grid->addWidget(Comboc1, 3, 1, 1, 3);
  Checkc1 = check(page, "Checkc1", "Record a text file with values",
                  "Check here to record antext file with all word selected values");
  Textc3 = line_edit(page, "Textc3");
  grid->addWidget(Checkc1, 4, 0);
  grid->addWidget(Textc3, 4, 1, 1, 3);
  Textc4 = line_edit(page, "Textc4");
  Textc5 = line_edit(page, "Textc5");
  grid->addWidget(label(page, "Labelc2", "Traces"), 5, 0);
  grid->addWidget(Textc4, 5, 1);
  grid->addWidget(Textc5, 5, 2);
  Commandc1 = button(page, "Commandc1", "Copy");
  Command7 = button(page, "Command7", "INFO");
  spreadsheet = button(page, "spreadsheet", "Start Excel");
  grid->addWidget(Commandc1, 6, 0);
  grid->addWidget(Command7, 6, 1);
  grid->addWidget(spreadsheet, 6, 2);
  Text1 = new QPlainTextEdit(page);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  grid->addWidget(Text1, 7, 0, 1, 4);
  ProgressBarc1 = progress(page, "ProgressBarc1");
  grid->addWidget(ProgressBarc1, 8, 0, 1, 4);
  SSTab1->addTab(page, "Transfer HW");

  Text1->installEventFilter(this);
  Text1->viewport()->installEventFilter(this);
  connect(Commandc1, &QPushButton::clicked, this, &HeaderWindow::Commandc1_Click);
  connect(Commandc3, &QPushButton::clicked, this, &HeaderWindow::Select_inputc);
  connect(Commandc4, &QPushButton::clicked, this, &HeaderWindow::select_outputc);
  connect(Optionc1, &QRadioButton::clicked, this, &HeaderWindow::Optionc_Click);
  connect(Optionc2, &QRadioButton::clicked, this, &HeaderWindow::Optionc_Click);
  connect(spreadsheet, &QPushButton::clicked, this, &HeaderWindow::spreadsheet_Click);
  connect(Command7, &QPushButton::clicked, this, &HeaderWindow::Command7_Click);
}

void HeaderWindow::build_page3() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* Frame4 = new QGroupBox("Update important header words", page);
  Frame4->setObjectName("Frame4");
  auto* f4 = new QVBoxLayout(Frame4);
  Check10 = check(Frame4, "Check10", "Update trace number (From 1 to Total trace number");
  Check9 = check(Frame4, "Check9", "Update FLDR Field record number");
  Check8 = check(Frame4, "Check8", "Update TRACF channel/record number");
  Command5 = button(Frame4, "Command5", "INFO");
  f4->addWidget(Check10);
  f4->addWidget(Check9);
  f4->addWidget(Check8);
  f4->addWidget(Command5, 0, Qt::AlignLeft);
  Command6 = button(page, "Command6", "Input/Output SU file");
  Text11 = line_edit(page, "Text11", "Click here to start");
  Text12 = line_edit(page, "Text12");
  Text12->setReadOnly(true);
  grid->addWidget(Command6, 0, 0);
  grid->addWidget(Text11, 0, 1);
  grid->addWidget(Frame4, 1, 0, 1, 2);
  grid->addWidget(Text12, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  SSTab1->addTab(page, "&Important HW update");

  connect(Command5, &QPushButton::clicked, this, &HeaderWindow::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &HeaderWindow::Command6_Click);
  connect(Check10, &QCheckBox::clicked, this, &HeaderWindow::Check10_Click);
  connect(Check9, &QCheckBox::clicked, this, &HeaderWindow::Check9_Click);
  connect(Check8, &QCheckBox::clicked, this, &HeaderWindow::Check8_Click);
}

void HeaderWindow::build_page4() {
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  auto* Frame5 = new QGroupBox("Transfer Header  Words  to Excel", page);
  Frame5->setObjectName("Frame5");
  auto* grid = new QGridLayout(Frame5);
  xText1 = line_edit(Frame5, "xText1", "double click to select a SU file");
  XCommand1 = button(Frame5, "XCommand1", "File", "Press here to select a SU file");
  grid->addWidget(XCommand1, 0, 0);
  grid->addWidget(xText1, 0, 1, 1, 3);
  auto* XFrame2 = new QGroupBox("Words to edit", Frame5);
  XFrame2->setObjectName("XFrame2");
  auto* x2 = new QGridLayout(XFrame2);
  xText4 = line_edit(XFrame2, "xText4", "Selected header words");
  XCombo1 = combo(XFrame2, "XCombo1", "Select here the header words you will edit");
  XCheck1 = check(XFrame2, "XCheck1", "All", "Check here to display all traces (time consuming...)");
  XLabel3 = label(XFrame2, "XLabel3", "Words");
  x2->addWidget(XLabel3, 0, 0);
  x2->addWidget(xText4, 0, 1);
  x2->addWidget(XCombo1, 1, 0, 1, 2);
  x2->addWidget(XCheck1, 2, 0);
  grid->addWidget(XFrame2, 1, 0, 1, 4);
  xText2 = line_edit(Frame5, "xText2");
  xText3 = line_edit(Frame5, "xText3");
  grid->addWidget(label(Frame5, "XLabel1", "From trace"), 2, 0);
  grid->addWidget(xText2, 2, 1);
  grid->addWidget(label(Frame5, "XLabel2", "to trace"), 2, 2);
  grid->addWidget(xText3, 2, 3);
  XCommand2 = button(Frame5, "XCommand2", "Load value in EXCEL", "Open EXCEL with header values");
  Command4 = button(Frame5, "Command4", "INFO");
  xProgressBar = progress(Frame5, "xProgressBar");
  xProgressBar->setToolTip("transferring data from Header to EXCEL");
  grid->addWidget(XCommand2, 3, 0);
  grid->addWidget(Command4, 3, 1);
  grid->addWidget(xProgressBar, 4, 0, 1, 4);
  outer->addWidget(Frame5);
  outer->addStretch(1);
  SSTab1->addTab(page, " ");

  xProgressBar->hide();
  open_sheet_ = [](const QString& path) { return korvane::open_document(path); };
  connect(Command4, &QPushButton::clicked, this, &HeaderWindow::Command4_Click);
  connect(XCommand1, &QPushButton::clicked, this, &HeaderWindow::XCommand1_Click);
  connect(XCommand2, &QPushButton::clicked, this, &HeaderWindow::XCommand2_Click);
  connect(XCheck1, &QCheckBox::clicked, this, &HeaderWindow::XCheck1_Click);
  connect(XCombo1, &QComboBox::activated, this, &HeaderWindow::XCombo1_Click);
  for (QComboBox* box : {Combo1, Comboc1, XCombo1}) {
    connect(box->lineEdit(), &QLineEdit::editingFinished, this,
            [this, box] { (void)typed_word_of(box); });
  }
  connect(xText2, &QLineEdit::textChanged, this, [this] { xText2_Change(); });
  connect(xText3, &QLineEdit::textChanged, this, [this] { xText3_Change(); });
}

void HeaderWindow::build_page5() {
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  auto* Frame6 = new QGroupBox("Geometry through ASCII", page);
  Frame6->setObjectName("Frame6");
  auto* grid = new QGridLayout(Frame6);
  grid->addWidget(button(Frame6, "Command10", "Transfer geometry header value to EXCEL"), 0, 0, 1, 2);
  grid->addWidget(button(Frame6, "Command11", "Transfer geometry PRN file into SU Header"), 1, 0,
                  1, 2);
  grid->addWidget(button(Frame6, "Command12", "How to proceed ????"), 2, 0, 1, 2);
  Text13 = line_edit(Frame6, "Text13");
  Text14 = line_edit(Frame6, "Text14");
  Text15 = line_edit(Frame6, "Text15");
  Text16 = line_edit(Frame6, "Text16");
  grid->addWidget(button(Frame6, "Command13", "SU File"), 3, 0);
  grid->addWidget(Text13, 3, 1);
  grid->addWidget(button(Frame6, "Command14", "PRN File"), 4, 0);
  grid->addWidget(Text14, 4, 1);
  grid->addWidget(label(Frame6, "Label5", "X / Y Scale factor (scalco)"), 5, 0);
  grid->addWidget(Text15, 5, 1);
  grid->addWidget(label(Frame6, "Label8", "Elevation scale factor (scalel)"), 6, 0);
  grid->addWidget(Text16, 6, 1);
  outer->addWidget(Frame6);
  outer->addStretch(1);
  SSTab1->addTab(page, " ");
}

void HeaderWindow::set_design_texts() {
  applying_rule_ = true;
  Texth1->setText(" ");
  Texth2->setText("1");
  Texth3->setText("120");
  applying_rule_ = false;
  Combo1->setEditText(kWordChangeDesignText);
  Text2->setText("1");
  Text3->setText("60");
  Text6->setText("60");
  Text10->clear();
  Check4->setChecked(true);
  for (QCheckBox* c : {Check1, Check2, Check3, Check5, Check6, Check7}) c->setChecked(false);
  Text4->setText(" 0");
  Text9->setText("1");
  Text7->setText("1");
  Text5->setText(" ");
  Text8->setText("1");
  Textc1->clear();
  Textc2->clear();
  Optionc1->setChecked(true);
  Optionc_Click();
  Checkc1->setChecked(false);
  Textc3->setText(" ");
  Textc4->setText("0");
  Textc5->setText("0");
  for (QCheckBox* c : {Check8, Check9, Check10}) c->setChecked(false);
  Text11->clear();
  Text12->clear();
  exchange_rules_off_ = true;
  xText1->setText(" ");
  xText4->setText(" ");
  XCheck1->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{XLabel3, xText4, XCombo1}) w->show();
  xText2->setText("1");
  xText3->setText("100");
  for (QLineEdit* e : {xText2, xText3}) e->setEnabled(true);
  xProgressBar->hide();
  exchange_rules_off_ = false;
  for (QProgressBar* p : {ProgressBar1, ProgressBarc1, xProgressBar}) p->reset();
}

void HeaderWindow::Form_Load(std::optional<QRect> multi_screen_main) {
  set_design_texts();
  const QString su_file = qs(kv16::project_model().SU_File);
  kv16::SU_Context& context = kv16::su_context();
  // 1-3.
  Text13->setText(su_file);
  Text14->setText(qs(prn_path_for(su_file.toStdString())));
  Text15->setText(plain(-1));
  Text16->setText(plain(-1));
  SSTab1->setCurrentIndex(0);
  // 4.
  if (multi_screen_main) {
    korvane::place_window_at(
        this,
        multi_screen_position(*multi_screen_main, korvane::opening_frame_size(*this).height()));
  }
  // 5-6.
  Selected_Words.fill(false);
  exchange_count_ = 0;
  if (auto geometry = Recherche_Nb_Trace(path_of(su_file))) {
    context.Nb_Samples = geometry->ns;
    context.Sample_Interval = geometry->dt;
    context.Trace_Count = geometry->trace_count;
    exchange_count_ = geometry->trace_count;
  }
  trace_columns_ = static_cast<int>(std::clamp<int64_t>(context.Trace_Count, 0, kBlockTraces));
  // 7-9: the grid's titles and widths, painted once they are all set.
  FlexArray->setUpdatesEnabled(false);
  Text11->setText(su_file);
  Texth1->setText(su_file);
  filling_ = true;
  FlexArray->clear();
  korvane::grid_set_size(*FlexArray, kGridRows, trace_columns_ + 2);
  korvane::grid_set_fixed(*FlexArray, 1, 2);
  set_grid_text(0, 1, "Trace Nb");
  for (int i = 1; i <= trace_columns_; ++i) set_grid_text(0, i + 1, signed_text(i));
  korvane::grid_set_column_width(*FlexArray, 0, 700);
  korvane::grid_set_column_width(*FlexArray, 1, 700);
  for (int c = 2; c < trace_columns_ + 2; ++c) korvane::grid_set_column_width(*FlexArray, c, 500);
  for (int r = 1; r <= 92; ++r) set_grid_text(r, 0, signed_text(r));
  for (int r = 0; r < kGridRows; ++r) korvane::grid_set_row_height(*FlexArray, r, 255);
  for (const korvane::HeaderWord& word : korvane::header_words()) {
    set_grid_text(word.number, 1, qs(word.title));
  }
  filling_ = false;
  FlexArray->setUpdatesEnabled(true);
  // 10.
  lecture_data();
  Affiche_grille();
  // 11-13.
  Texth1->setText(su_file);
  Text10->setText(su_file);
  Text3->setText(plain(static_cast<double>(context.Trace_Count)));
  Text6->setText(plain(context.Channels_Per_Record));
  fill_list(Combo1, korvane::WordList::kWordChange);
  Combo1->setEditText(kWordChangeDesignText);
  Textc1->setText(su_file);
  fill_list(Comboc1, korvane::WordList::kCopy);
  // 14.
  Text1->setPlainText(lines({"You can copy a  Header word from one file or tranfer all  Header values  ",
                             "to another one file. Trace number MUST be equal  ",
                             "1.- Select the input file  ", "2.-Select the file to update  ",
                             "3.-Select the word to copy  ",
                             "4.- You can also record a file with all the word values  "},
                            true));
  // 16-17.
  if (!su_file.isEmpty()) {
    xText1->setText(su_file);
    xProgressBar->setRange(1, static_cast<int>(std::clamp<int64_t>(context.Trace_Count, 1,
                                                                   INT32_MAX)));
  }
  fill_list(XCombo1, korvane::WordList::kExport);
  XCombo1->setEditText(kExportDesignText);
}

void HeaderWindow::set_grid_text(int row, int column, const QString& text) {
  korvane::grid_set_text(*FlexArray, row, column, text);
}

bool HeaderWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text10 && event->type() == QEvent::MouseButtonDblClick) {
    Lecture();
    return true;
  }
  if ((watched == Text1 || watched == Text1->viewport()) &&
      event->type() == QEvent::MouseButtonDblClick) {
    Select_inputc();
    return true;
  }
  if (watched == Text2 && event->type() == QEvent::MouseButtonDblClick) {
    select_outputc();
    return true;
  }
  if (watched == Text5 && event->type() == QEvent::MouseButtonPress) {
    Text5_Click();
    return true;
  }
  if (watched == FlexArray && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier &&
        (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_Insert)) {
      copy_cells();
      return true;
    }
    if ((mods == Qt::ControlModifier && key->key() == Qt::Key_V) ||
        (mods == Qt::ShiftModifier && key->key() == Qt::Key_Insert)) {
      paste_cells();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The word lists.

std::optional<int> HeaderWindow::typed_word_of(QComboBox* box) {
  const int current = box->currentIndex();
  const QString text = box->currentText();
  const QString design = box == Combo1    ? kWordChangeDesignText
                         : box == XCombo1 ? kExportDesignText
                                          : QString();
  if (current >= 0 && text == box->itemText(current)) return current + 1;
  if (current < 0 && text == design) return 0;
  const korvane::WordList list = box == Combo1    ? korvane::WordList::kWordChange
                                 : box == Comboc1 ? korvane::WordList::kCopy
                                                  : korvane::WordList::kExport;
  const std::optional<int> word = suheader::typed_word(list, text.toStdString());
  if (!word) {
    if (refusing_word_) return std::nullopt;
    // Refused at once: the list shows again the word it had.
    if (current >= 0) {
      box->setEditText(box->itemText(current));
    } else {
      box->setEditText(design);
    }
    refusing_word_ = true;
    korvane::message_box("\"" + text.trimmed() +
                             "\" names no word of the list: type a word's number (1 to 90) or "
                             "name, or choose it in the list.",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
    refusing_word_ = false;
    return std::nullopt;
  }
  box->setCurrentIndex(*word - 1);
  if (*word == 0) {
    box->setEditText(design);
  } else if (box == XCombo1) {
    XCombo1_Click(*word - 1);
  }
  return *word;
}

// ---------------------------------------------------------------------------
// INFO buttons.

void HeaderWindow::Command8_Click() {
  info_box(lines({"Use this module to modify any header value", " - select the word to modify",
                  " - select the type of input", "   1.- Constant value ",
                  "   2.- Incremental input ", "   3.- Input from an ASCII file "},
                 true));
}

void HeaderWindow::Command7_Click() {
  info_box(lines({"You can copy some/all header values ", "",
                  " from one header file to another one header file ",
                  " This can be uded by example to copy dead tace info  ",
                  " from one aleady cleaned file to a new file to avoid a new KILL",
                  " Size of the 2 files and number of samples/trace MUST  BE EQUAL  "}));
}

void HeaderWindow::Command5_Click() {
  info_box(lines({"Use this small utility to change some important header values ", "",
                  " The number of channel per shot (TRACF) ",
                  " The field number (FLDR) for all shots  ",
                  " The trace number in a stacked section (TRACF.TRACR,TRACF)  "}));
}

void HeaderWindow::Command4_Click() {
  info_box(lines({"Use this module to export some/all  header value to EXCELL", "",
                  " Select the words to export  ", "    ", "    "}));
}

void HeaderWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void HeaderWindow::reject() {
  if (!running_) QDialog::reject();
}

}  // namespace suheader
