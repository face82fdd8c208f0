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

namespace suheader {
namespace {

using korvane::qs;

constexpr int kGridRows = 93;
constexpr uint32_t kWrittenColour = 14737632;  // &H00E0E0E0
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kFailedColour = 0xC0C0FF;  // light red: the write was refused

QString signed_text(double value) {
  return qs(korvane::number_text(value));
}
QString plain(double value) {
  return qs(korvane::plain_text(value));
}

void info_box(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kInformation,
                       kv16::app_title());
}
void error_box(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kCritical, kv16::app_title());
}
bool confirmed(const QString& text) {
  return korvane::message_box(text, korvane::Buttons::kYesNo, korvane::Icon::kNone,
                              kv16::app_title()) == korvane::Answer::kYes;
}

// Lines each followed by CR LF, the last one too unless `last_open`.
QString lines(std::initializer_list<const char*> parts, bool last_open = false) {
  QString text;
  int k = 0;
  for (const char* part : parts) {
    text += QString::fromUtf8(part);
    if (++k < static_cast<int>(parts.size()) || !last_open) text += "\r\n";
  }
  return text;
}

QLineEdit* line_edit(QWidget* parent, const char* name, const QString& tip = {}) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (!tip.isEmpty()) edit->setToolTip(tip);
  return edit;
}
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tip = {}) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}
QCheckBox* check(QWidget* parent, const char* name, const QString& caption,
                 const QString& tip = {}) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  if (!tip.isEmpty()) c->setToolTip(tip);
  return c;
}
QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}
QComboBox* combo(QWidget* parent, const char* name, const QString& tip) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  // A typed text never becomes an item: it is matched to the list's words
  // (HeaderWindow::typed_word_of).
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setToolTip(tip);
  return c;
}
QProgressBar* progress(QWidget* parent, const char* name) {
  auto* p = new QProgressBar(parent);
  p->setObjectName(name);
  p->setTextVisible(false);
  return p;
}

// The texts the word lists show before a word is chosen.
const QString kWordChangeDesignText = "Select here the header word";
const QString kExportDesignText = "1   Trace sequence number within line.";

void fill_list(QComboBox* box, korvane::WordList list) {
  box->clear();
  for (int k = 1; k <= korvane::kHeaderWordCount; ++k) {
    box->addItem(qs(korvane::word_list_item(list, k)));
  }
  box->setCurrentIndex(-1);
}

std::filesystem::path path_of(const QString& text) {
  return std::filesystem::path(text.toStdString());
}

// The word change wrote no word: says so, and why, instead of the update text.
void nothing_changed(const QString& path, const QString& reason) {
  korvane::message_box("Nothing was changed in " + path + ": " + reason + ".",
                       korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
}

void warn_partial_trace(const korvane::SuFile& file) {
  const std::string warning = partial_trace_warning(file);
  if (warning.empty()) return;
  korvane::message_box(qs(warning), korvane::Buttons::kOk, korvane::Icon::kExclamation,
                       kv16::app_title());
}

}  // namespace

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

// ---------------------------------------------------------------------------
// Page 0.

void HeaderWindow::lecture_data() {
  const QString path = Texth1->text();
  if (path.trimmed().isEmpty()) {
    korvane::message_box("No file selected ");
    return;
  }
  const int64_t first = korvane::box_number(Texth2);
  const int64_t last = korvane::box_number(Texth3);
  auto block = suheader::lecture_data(path_of(path), first, last);
  if (!block) {
    error_box(korvane::file_error_text(path.toStdString(), block.error()));
    return;
  }
  // The file was read: it becomes the program's SU file, with its geometry.
  kv16::project_model().SU_File = path.toStdString();
  kv16::su_context().Nb_Samples = block->ns;
  kv16::su_context().Trace_Count = block->trace_count;
  Header_Values_ = std::move(*block);
}

void HeaderWindow::Affiche_grille() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FlexArray->setUpdatesEnabled(false);
  filling_ = true;
  const int64_t count = Header_Values_ ? Header_Values_->trace_count : kv16::su_context().Trace_Count;
  const int n = static_cast<int>(std::min<int64_t>(
      {std::clamp<int64_t>(count, 0, kBlockTraces), FlexArray->columnCount() - 2}));
  const int64_t first = std::max(korvane::box_number(Texth2), 1);
  for (int r = 1; r <= n; ++r) {
    const int64_t trace = first + r - 1;
    set_grid_text(0, r + 1, signed_text(static_cast<double>(trace)));
    for (int c = 1; c <= 91; ++c) {
      korvane::grid_set_cell_colour(*FlexArray, c, r + 1, kWhite);
      std::optional<double> value;
      if (Header_Values_) value = Header_Values_->value(trace, c);
      set_grid_text(c, r + 1, value ? qs(value_text(c, *value)) : QString());
      if (QTableWidgetItem* item = FlexArray->item(c, r + 1)) item->setToolTip({});
    }
  }
  filling_ = false;
  FlexArray->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
}

void HeaderWindow::Commandh1_Click() {
  lecture_data();
  Affiche_grille();
}

void HeaderWindow::set_bounds(const BlockBounds& bounds) {
  applying_rule_ = true;
  Texth2->setText(signed_text(static_cast<double>(bounds.first)));
  Texth3->setText(signed_text(static_cast<double>(bounds.last)));
  applying_rule_ = false;
}

void HeaderWindow::Texth2_Change() {
  if (applying_rule_) return;
  set_bounds(first_trace_rule(korvane::box_number(Texth2), kv16::su_context().Trace_Count));
}

void HeaderWindow::Command16_Click() {
  set_bounds(previous_block(korvane::box_number(Texth2), kv16::su_context().Trace_Count));
  Commandh1_Click();
}

void HeaderWindow::Command17_Click() {
  set_bounds(next_block(korvane::box_number(Texth2), kv16::su_context().Trace_Count));
  Commandh1_Click();
}

void HeaderWindow::Command9_Click() {
  info_box(QStringList{" HEADER VALUE EDITOR", "",
                       " You can display into a grid all Header values of 120 traces   ",
                       " To display selected traces just enter the first trace number to display "
                       "and then click DISPLAY  ",
                       " You can modify any value, be careful !!!, just type a new value  ",
                       " Corrected cell background color is displayed in grey  "
                       " Use Ctrl+C to copy and Ctrl+V to paste  "}
               .join("\r\n"));
}

void HeaderWindow::FlexArray_AfterEdit(int row, int column) {
  if (row < 1 || row > korvane::kHeaderWordCount || column < 2) return;
  const QString text = korvane::grid_text(*FlexArray, row, column);
  if (text.isEmpty() || !Header_Values_) return;
  const double value = korvane::leading_number(text.toStdString());
  const int64_t trace = static_cast<int64_t>(
      korvane::leading_number(korvane::grid_text(*FlexArray, 0, column).toStdString()));
  // The write goes into the file the grid shows, with the ns it was read with.
  const CellWrite written = Enregistre_dans_Header(*Header_Values_, trace, row, value);
  filling_ = true;
  if (written.status) {
    set_grid_text(row, column, qs(value_text(row, written.stored.value_or(value))));
    korvane::grid_set_cell_colour(*FlexArray, row, column, kWrittenColour);
  } else {
    set_grid_text(row, column,
                  written.stored ? qs(value_text(row, *written.stored)) : QString());
    korvane::grid_set_cell_colour(*FlexArray, row, column, kFailedColour);
    if (QTableWidgetItem* item = FlexArray->item(row, column)) {
      item->setToolTip("Not written: " + qs(written.status.error().detail));
    }
  }
  filling_ = false;
}

void HeaderWindow::copy_cells() const {
  const QList<QTableWidgetSelectionRange> ranges = FlexArray->selectedRanges();
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  if (ranges.isEmpty()) return;
  const QTableWidgetSelectionRange& range = ranges.front();
  QStringList rows;
  for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
    QStringList cells;
    for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
      cells << korvane::grid_text(*FlexArray, r, c);
    }
    rows << cells.join('\t');
  }
  clipboard->setText(rows.join("\r\n"));
}

void HeaderWindow::paste_cells() {
  const QList<QTableWidgetSelectionRange> ranges = FlexArray->selectedRanges();
  if (ranges.isEmpty()) return;
  const QTableWidgetSelectionRange& range = ranges.front();
  QString text = QApplication::clipboard()->text();
  text.replace("\r\n", "\n");
  QStringList rows = text.split('\n');
  if (!rows.isEmpty() && rows.back().isEmpty()) rows.removeLast();
  // Pasting changes the grid only: nothing is written, nothing turns grey.
  filling_ = true;
  for (int r = 0; r < rows.size(); ++r) {
    const int row = range.topRow() + r;
    if (row > range.bottomRow() && range.rowCount() > 1) break;
    const QStringList cells = rows[r].split('\t');
    for (int c = 0; c < cells.size(); ++c) {
      const int column = range.leftColumn() + c;
      if (column > range.rightColumn() && range.columnCount() > 1) break;
      if (!korvane::grid_is_fixed_cell(*FlexArray, row, column)) {
        set_grid_text(row, column, cells[c]);
      }
    }
  }
  filling_ = false;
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
// Page 1.

void HeaderWindow::mode_Click(QCheckBox* box) {
  if (!box->isChecked()) return;
  for (QCheckBox* other : {Check1, Check2, Check3, Check4, Check5, Check6, Check7}) {
    if (other != box) other->setChecked(false);
  }
}

WordChangeMode HeaderWindow::checked_mode() const {
  const std::pair<QCheckBox*, WordChangeMode> order[] = {
      {Check7, WordChangeMode::kMultiply}, {Check4, WordChangeMode::kConstant},
      {Check6, WordChangeMode::kIncremental}, {Check1, WordChangeMode::kFile},
      {Check2, WordChangeMode::kShot}, {Check3, WordChangeMode::kReceiver},
      {Check5, WordChangeMode::kChannel}};
  for (const auto& [box, mode] : order) {
    if (box->isChecked()) return mode;
  }
  return WordChangeMode::kNone;
}

void HeaderWindow::Lecture() {
  korvane::FileDialogOptions options;
  options.title = "SU File selection";
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path || path->size() < 5) return;
  Text10->setText(*path);
  if (auto geometry = Recherche_Nb_Trace(path_of(*path))) {
    Text3->setText(plain(static_cast<double>(geometry->trace_count)));
  }
}

void HeaderWindow::Text5_Click() {
  korvane::FileDialogOptions options;
  options.title = "Data File selection";
  options.file_name = "*.TXT";
  options.filter = "Data file text |*.TXT|All files|*.*|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (path && path->size() >= 5) Text5->setText(*path);
}

void HeaderWindow::spreadsheet_Click() {
  const std::optional<korvane::DesktopProgram> program = korvane::associated_program("XLS");
  if (!program) {
    error_box("You must intstall EXCEL");
    return;
  }
  // The data file goes to the program as one argument, never through a shell.
  QStringList args;
  if (!Text5->text().trimmed().isEmpty()) args << Text5->text().trimmed();
  if (!korvane::start_desktop_program(*program, args)) {
    korvane::message_box("Unable to shell " + qs(program->program) + " ");
  }
}

void HeaderWindow::Command1_Click() {
  if (running_) return;
  WordChangeRequest request;
  const std::optional<int> word = typed_word_of(Combo1);
  if (!word) return;
  request.word = *word;
  const QString path = Text10->text();
  request.first = korvane::box_number(Text2);
  request.last = korvane::box_number(Text3);
  request.traces_per_shot = korvane::to_int16_or(korvane::box_value(Text6), 0);
  request.step = korvane::to_int16_or(korvane::box_value(Text8), 0);
  request.value = korvane::box_value(Text4);
  request.factor = korvane::box_value(Text9);
  request.start = korvane::box_value(Text7);
  request.mode = checked_mode();
  const QString data_file = Text5->text().trimmed();
  const bool uses_data = request.mode == WordChangeMode::kFile ||
                         request.mode == WordChangeMode::kShot ||
                         request.mode == WordChangeMode::kReceiver;

  // The checks, in order; the first that fails stops the change.
  std::error_code error;
  QString problem;
  if (path.trimmed().isEmpty()) {
    problem = "File name missing";
  } else if (!std::filesystem::is_regular_file(path_of(path), error)) {
    problem = "Input file " + path + " does not exist !";
  } else if (std::filesystem::file_size(path_of(path), error) == 0) {
    problem = "Input file " + path + " is empty !";
  } else if (request.first == request.last) {
    problem = "Same trace...";
  } else if (request.first > request.last) {
    problem = "First trace must be < Last trace..";
  } else if (!Check4->isChecked() && request.traces_per_shot < 1) {
    problem = "Number of channel required";
  } else if (request.word == 0) {
    problem = "You must select a word to change";
  } else if (uses_data && data_file.isEmpty()) {
    problem = "You must select a data file";
  }
  if (!problem.isEmpty()) {
    korvane::message_box(problem);
    return;
  }
  if (request.mode == WordChangeMode::kNone) {
    nothing_changed(path, "no input type is ticked");
    return;
  }

  if (uses_data) {
    auto text = korvane::read_whole_file(path_of(data_file));
    if (!text) {
      error_box(korvane::file_error_text(data_file.toStdString(), text.error()));
      return;
    }
    request.data = data_values(*text);
  }
  auto file = open_for_header_writes(path_of(path));
  if (!file) {
    error_box(korvane::file_error_text(path.toStdString(), file.error()));
    return;
  }
  warn_partial_trace(*file);
  const int64_t first = std::max<int64_t>(request.first, 1);
  const int64_t last = std::max(first, std::min(request.last, file->trace_count()));
  const int64_t scale = (last - first) / 1000000 + 1;
  ProgressBar1->setRange(static_cast<int>(first / scale), static_cast<int>(last / scale));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto report = change_word(*file, request, [this, first, scale](int64_t done, int64_t) {
    ProgressBar1->setValue(static_cast<int>((first + done - 1) / scale));
    ProgressBar1->repaint();
    return true;
  });
  const uint64_t length = file->file_bytes();
  QApplication::restoreOverrideCursor();
  if (!report) {
    error_box(korvane::file_error_text(path.toStdString(), report.error()));
    return;
  }
  if (report->refused > 0 || report->missing > 0) {
    QStringList parts;
    if (report->refused > 0) {
      parts << QString::number(report->refused) + " traces kept their word: the new value does "
                                                   "not fit it (first: trace " +
                   QString::number(report->first_refused_trace) + ", " +
                   qs(report->first_refusal) + ")";
    }
    if (report->missing > 0) {
      parts << QString::number(report->missing) +
                   " traces kept their word: the data file has no value for them";
    }
    korvane::message_box("Something wrong happens: " + QString::number(report->written) +
                             " traces were updated in " + path + ", " + parts.join("; ") +
                             "  check the header !",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
    return;
  }
  if (report->written == 0) {
    const bool outside = first > std::min(request.last, file->trace_count());
    nothing_changed(path, outside
                              ? "it holds " + QString::number(file->trace_count()) +
                                    " traces, none of traces " + QString::number(request.first) +
                                    " to " + QString::number(request.last)
                              : "the data file holds no value");
    return;
  }
  korvane::message_box("OK, Header has been updated in " + path +
                           signed_text(static_cast<double>(length)),
                       korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
}

// ---------------------------------------------------------------------------
// Page 2.

void HeaderWindow::Optionc_Click() {
  const bool one_word = Optionc2->isChecked();
  Labelc1->setVisible(one_word);
  Comboc1->setVisible(one_word);
}

void HeaderWindow::Select_inputc() {
  korvane::FileDialogOptions options;
  options.title = "SU file ";
  options.file_name = "*.SU";
  options.filter = "SU files|*.SU|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path) return;
  Textc1->setText(*path);
  if (auto geometry = Recherche_Nb_Trace(path_of(*path))) {
    Textc4->setText(plain(static_cast<double>(geometry->trace_count)));
  }
}

void HeaderWindow::select_outputc() {
  korvane::FileDialogOptions options;
  options.title = "SU file ";
  options.initial_folder = qs(kv16::project_model().Project_Dir);
  options.file_name = "*.SU";
  options.filter = "SU files|*.SU|";
  // The output is an existing SU file whose header words the copy changes in
  // place; it is never replaced, so there is nothing to ask.
  options.overwrite_prompt = false;
  const std::optional<QString> path = korvane::save_file_dialog(options);
  if (!path) return;
  Textc2->setText(*path);
  if (auto geometry = Recherche_Nb_Trace(path_of(*path))) {
    Textc5->setText(plain(static_cast<double>(geometry->trace_count)));
  }
}

void HeaderWindow::Commandc1_Click() {
  if (Optionc2->isChecked()) {
    Copy_one_word();
  } else {
    Copy_All_Header();
  }
}

korvane::ProgressCallback HeaderWindow::copy_progress(bool one_word) {
  return [this, one_word](int64_t done, int64_t total) {
    const int64_t scale = total / 1000000 + 1;
    ProgressBarc1->setRange(0, static_cast<int>(total / scale));
    ProgressBarc1->setValue(static_cast<int>(done / scale));
    Textc3->setText(one_word ? "Working Trace: " + signed_text(static_cast<double>(done)) + "/" +
                                   signed_text(static_cast<double>(total))
                             : "Working on trace n\u00b0" + signed_text(static_cast<double>(done)));
    QApplication::processEvents();
    return true;
  };
}

namespace {

// Whether the two paths name one file: the same text, or the same file
// reached another way (a link, "./").
bool same_file(const QString& a, const QString& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(path_of(a), path_of(b), error);
}

uint64_t length_of(const QString& path, bool& exists) {
  std::error_code error;
  exists = std::filesystem::is_regular_file(path_of(path), error);
  const uint64_t size = exists ? std::filesystem::file_size(path_of(path), error) : 0;
  return error ? 0 : size;
}

}  // namespace

void HeaderWindow::Copy_All_Header() {
  if (running_) return;
  const QString input = Textc1->text();
  const QString output = Textc2->text();
  bool in_exists = false, out_exists = false;
  const uint64_t in_length = length_of(input, in_exists);
  const uint64_t out_length = length_of(output, out_exists);
  if (!in_exists) return error_box(input + " does not exists !");
  if (in_length < korvane::kTraceHeaderBytes) return error_box(input + " is empty !");
  if (!out_exists || out_length < korvane::kTraceHeaderBytes) {
    return error_box("Output file is empty !");
  }
  if (same_file(input, output)) return error_box(" Impossible, same file....");

  auto in = korvane::SuFile::open(path_of(input), korvane::FileAccess::kReadOnly);
  if (!in) return error_box(korvane::file_error_text(input.toStdString(), in.error()));
  auto out = open_for_header_writes(path_of(output));
  if (!out) return error_box(korvane::file_error_text(output.toStdString(), out.error()));
  if (in->trace_count() != out->trace_count()) {
    return error_box("The two files must have the same trace number... ");
  }
  if (in->ns() != out->ns()) {
    return error_box("The two files must have the same number of samples per trace... ");
  }
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto copied = suheader::Copy_All_Header(*in, *out, copy_progress(false));
  QApplication::restoreOverrideCursor();
  running_ = false;
  if (!copied) return error_box(korvane::file_error_text(output.toStdString(), copied.error()));
  info_box("The Copy_Header has been copied from " + input + " to " + output);
}

void HeaderWindow::Copy_one_word() {
  if (running_) return;
  const std::optional<int> typed = typed_word_of(Comboc1);
  if (!typed) return;
  const int word = *typed;
  const QString input = Textc1->text();
  const QString output = Textc2->text();
  if (same_file(input, output)) return error_box("Impossible, same file");
  bool in_exists = false, out_exists = false;
  const uint64_t in_length = length_of(input, in_exists);
  if (!in_exists) return void(korvane::message_box(" Input file " + input + " does not exist !"));
  if (in_length == 0) return void(korvane::message_box("Input file " + input + " is empty !"));
  const uint64_t out_length = length_of(output, out_exists);
  if (!out_exists) {
    return void(korvane::message_box(" Output file " + output + " does not exist !"));
  }
  if (out_length == 0) return void(korvane::message_box("Output file " + output + " is empty !"));

  auto in = korvane::SuFile::open(path_of(input), korvane::FileAccess::kReadOnly);
  if (!in) return error_box(korvane::file_error_text(input.toStdString(), in.error()));
  auto out = open_for_header_writes(path_of(output));
  if (!out) return error_box(korvane::file_error_text(output.toStdString(), out.error()));
  if (in->trace_count() != out->trace_count()) {
    return error_box(" Your files don't have the same trace number");
  }
  if (word == 0) return;
  if (in->ns() != out->ns() && (word == korvane::kWordNs || word == korvane::kWordDt)) {
    return error_box(" Your files don't have the same number of samples per trace");
  }
  // The values file is named after the output: a file of that name is asked
  // about before anything is written.
  const std::string values_file = values_path_for(output.toStdString());
  if (Checkc1->isChecked() && !korvane::confirm_replace(qs(values_file))) return;
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto copied = suheader::Copy_one_word(*in, *out, word, copy_progress(true));
  QApplication::restoreOverrideCursor();
  running_ = false;
  if (!copied) return error_box(korvane::file_error_text(output.toStdString(), copied.error()));
  if (!Checkc1->isChecked()) return info_box("Finished");
  korvane::Status saved = korvane::write_file_atomically(values_file, values_text(*copied));
  if (!saved) return error_box(korvane::file_error_text(values_file, saved.error()));
  info_box(qs(values_file) + " has been recorded");
}

// ---------------------------------------------------------------------------
// Page 4.

void HeaderWindow::XCheck1_Click() {
  const bool all = XCheck1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{XLabel3, xText4, XCombo1}) w->setVisible(!all);
}

void HeaderWindow::XCombo1_Click(int index) {
  if (index < 0 || index >= korvane::kHeaderWordCount) return;
  Selected_Words[static_cast<size_t>(index)] = true;
  xText4->setText(xText4->text() + " " + QString::number(index + 1) + ",");
  QApplication::clipboard()->clear();
}

void HeaderWindow::XCommand1_Click() {
  korvane::FileDialogOptions options;
  options.title = "Seismic Unix File selection";
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  options.must_exist = true;
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path) return;
  xText1->setText(*path);
  auto geometry = Recherche_Nb_Trace(path_of(*path));
  if (!geometry) {
    error_box(korvane::file_error_text(path->toStdString(), geometry.error()));
    return;
  }
  exchange_count_ = geometry->trace_count;
  xText2->setText("1");
  xProgressBar->setRange(1, static_cast<int>(std::clamp<int64_t>(exchange_count_, 1, INT32_MAX)));
  xText3->setText(plain(static_cast<double>(exchange_count_)));
}

void HeaderWindow::xText3_Change() {
  if (exchange_rules_off_) return;
  if (korvane::box_value(xText3) > static_cast<double>(exchange_count_)) {
    xText3->setText(plain(static_cast<double>(exchange_count_)));
  }
}

void HeaderWindow::xText2_Change() {
  if (exchange_rules_off_) return;
  if (korvane::box_value(xText3) < 1) xText3->setText("1");
}

void HeaderWindow::end_exchange() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  xProgressBar->hide();
  for (QLineEdit* e : {xText2, xText3}) e->setEnabled(true);
  running_ = false;
}

namespace {

// The progress of an exchange on its bar, traces first .. last.
korvane::ProgressCallback bar_progress(QProgressBar* bar, const TraceRange& range) {
  const int64_t scale = range.size() / 1000000 + 1;
  bar->setRange(static_cast<int>(std::min<int64_t>(range.first, INT32_MAX)),
                static_cast<int>(std::min<int64_t>(range.first + (range.size() - 1) / scale,
                                                   INT32_MAX)));
  return [bar, range, scale](int64_t done, int64_t total) {
    const int64_t k = range.first + (done * range.size() / std::max<int64_t>(total, 1) - 1) / scale;
    bar->setValue(static_cast<int>(std::min<int64_t>(k, INT32_MAX)));
    bar->repaint();
    return true;
  };
}

}  // namespace

void HeaderWindow::XCommand2_Click() {
  if (running_) return;
  // 1. A blank box or a path that names no file: nothing happens.
  const QString text = xText1->text();
  std::error_code error;
  if (text.trimmed().isEmpty() || !std::filesystem::is_regular_file(path_of(text), error)) return;
  const std::filesystem::path path = path_of(text);
  // 2. The hourglass waits for the boxes below, so that they show the arrow.
  if (XCheck1->isChecked()) std::fill_n(Selected_Words.begin(), 80, true);
  xProgressBar->show();
  // 3. ns and the count of the file opened, not of the file chosen last.
  auto file = open_for_header_writes(path);
  if (!file) {
    end_exchange();
    error_box(korvane::file_error_text(path.string(), file.error()));
    return;
  }
  warn_partial_trace(*file);
  const int ns = file->ns();
  // 4-5. The exchange file beside the SU file.
  const std::filesystem::path sheet = exchange_path_for(path);
  if (std::filesystem::exists(sheet, error)) {
    const korvane::Answer answer =
        korvane::message_box(qs(sheet.string()) + " already exists and will be erased",
                             korvane::Buttons::kOkCancel);
    if (answer != korvane::Answer::kOk) {
      end_exchange();
      return;
    }
  }
  // 9.
  const TraceRange range = exchange_range(korvane::box_value(xText2), korvane::box_value(xText3),
                                          file->trace_count());
  for (QLineEdit* e : {xText2, xText3}) e->setEnabled(false);
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // 7, 8, 10.
  auto content = exchange_text(*file, range, Selected_Words, bar_progress(xProgressBar, range));
  korvane::Status saved = content ? korvane::write_file_atomically(sheet, *content)
                                  : korvane::Status{korvane::Failure{content.error()}};
  if (!saved) {
    end_exchange();
    error_box(korvane::file_error_text(content ? sheet.string() : path.string(), saved.error()));
    return;
  }
  // 6. The spreadsheet program shows the file; the user edits and saves it.
  const korvane::Status opened = open_sheet_(qs(sheet.string()));
  // 11.
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  xProgressBar->hide();
  if (!opened) {
    korvane::message_box("No spreadsheet program opens " + qs(sheet.string()) +
                             ": open it with yours, edit and save it, then answer.",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
  }
  const korvane::Answer answer =
      korvane::message_box("Save modification and close EXCEL ?", korvane::Buttons::kYesNo,
                           korvane::Icon::kNone, "Header edit");
  // 12.
  if (answer != korvane::Answer::kYes) {
    end_exchange();
    return;
  }
  // 13.
  write_back(path, sheet, ns, range, *content);
  end_exchange();
}

void HeaderWindow::write_back(const std::filesystem::path& path, const std::filesystem::path& sheet,
                              int ns, const TraceRange& exported,
                              const std::string& exported_text) {
  // 1. The range again from the boxes, still disabled, so the exported one.
  auto file = open_for_header_writes(path);
  if (!file) {
    error_box(korvane::file_error_text(path.string(), file.error()));
    return;
  }
  const TraceRange range = exchange_range(korvane::box_value(xText2), korvane::box_value(xText3),
                                          file->trace_count());
  const QString nothing = "\r\nNothing has been written into " + qs(path.string());
  if (file->ns() != ns || range.first != exported.first || range.last != exported.last) {
    error_box(qs(path.string()) + " has changed since the export." + nothing);
    return;
  }
  if (range.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  xProgressBar->show();
  // 2-3. Every cell is read and checked before the first write.
  const uint64_t limit = std::max<uint64_t>(
      korvane::kSmallFileLimit, static_cast<uint64_t>(range.size() + 1) * 90 * 64);
  auto content = korvane::read_whole_file(sheet, limit);
  if (!content) {
    end_exchange();
    error_box(korvane::file_error_text(sheet.string(), content.error()) + nothing);
    return;
  }
  // The sheet as kv16 wrote it: the user saved no change.
  const QString no_change = "No change was found in " + qs(sheet.string()) + "." + nothing;
  if (*content == exported_text) {
    end_exchange();
    info_box(no_change);
    return;
  }
  auto values = read_exchange_text(*content, range, Selected_Words);
  if (!values) {
    end_exchange();
    error_box(qs(sheet.string()) + " : " + qs(values.error().detail) + nothing);
    return;
  }
  auto written = write_exchange_values(*file, *values, bar_progress(xProgressBar, range));
  end_exchange();
  if (!written) {
    error_box(korvane::file_error_text(path.string(), written.error()));
  } else if (*written == 0) {
    info_box(no_change);
  }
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

// ---------------------------------------------------------------------------
// Page 3.

void HeaderWindow::Command6_Click() {
  korvane::FileDialogOptions options;
  options.title = "SU File selection";
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  if (auto path = korvane::open_file_dialog(options)) Text11->setText(*path);
}

std::optional<std::filesystem::path> HeaderWindow::renumbering_file() {
  if (running_) return std::nullopt;
  const QString path = Text11->text();
  if (path.isEmpty() || !std::filesystem::is_regular_file(path_of(path))) {
    error_box(path + " does not exists");
    return std::nullopt;
  }
  auto file = open_for_header_writes(path_of(path));
  if (!file) {
    error_box(korvane::file_error_text(path.toStdString(), file.error()));
    return std::nullopt;
  }
  return path_of(path);
}

void HeaderWindow::run_renumbering(const std::filesystem::path& path,
                                   const RenumberRequest& request, const QString& done_text) {
  auto file = open_for_header_writes(path);
  if (!file) {
    error_box(korvane::file_error_text(path.string(), file.error()));
    return;
  }
  warn_partial_trace(*file);
  running_ = true;
  for (QCheckBox* c : {Check8, Check9, Check10}) c->setEnabled(false);
  Command6->setEnabled(false);
  auto written = renumber(*file, request, [this](int64_t done, int64_t total) {
    Text12->setText("Processing trace " + signed_text(static_cast<double>(done)) + " of " +
                    signed_text(static_cast<double>(total)));
    QApplication::processEvents();
    return true;
  });
  const int ns = file->ns();
  const int64_t count = file->trace_count();
  running_ = false;
  for (QCheckBox* c : {Check8, Check9, Check10}) c->setEnabled(true);
  Command6->setEnabled(true);
  if (!written) {
    error_box(korvane::file_error_text(path.string(), written.error()));
    return;
  }
  kv16::project_model().SU_File = path.string();
  kv16::su_context().Nb_Samples = ns;
  kv16::su_context().Trace_Count = count;
  info_box(done_text);
}

void HeaderWindow::Check10_Click() {
  auto path = renumbering_file();
  if (!path) return;
  auto geometry = Recherche_Nb_Trace(*path);
  if (!geometry) return;
  if (!confirmed("Would you update header values with trace numbers 1 to " +
                 signed_text(static_cast<double>(geometry->trace_count)))) {
    return;
  }
  run_renumbering(*path, {Renumbering::kTraces, 0, 0}, "The trace number has been updated");
}

void HeaderWindow::Check8_Click() {
  auto path = renumbering_file();
  if (!path) return;
  kv16::SU_Context& context = kv16::su_context();
  QString proposed = plain(context.Channels_Per_Record);
  int channels = 0;
  for (;;) {
    const std::optional<QString> answer = korvane::input_box(
        " This module will update the trace sequence number within original field record. "
        "Enter the number of channels per record",
        kv16::app_title(), proposed);
    const double number = korvane::leading_number(answer.value_or(QString()).toStdString());
    if (number == 0) return;
    const std::optional<int16_t> rounded = korvane::to_int16(number);
    if (rounded && *rounded >= 1) {
      channels = *rounded;
      break;
    }
    error_box("The number of channels per record must be a whole number from 1 to 32767");
    proposed = answer.value_or(QString());
  }
  context.Channels_Per_Record = channels;
  if (!confirmed("Would you update header values with channel numbers " + signed_text(channels))) {
    return;
  }
  run_renumbering(*path, {Renumbering::kChannels, channels, 0},
                  "Number of channel per shot has been updated");
}

void HeaderWindow::Check9_Click() {
  auto path = renumbering_file();
  if (!path) return;
  int32_t first = 0;
  if (auto file = korvane::SuFile::open(*path, korvane::FileAccess::kReadOnly)) {
    if (auto header = file->read_header(1)) first = header->fldr();
  }
  const int channels = kv16::su_context().Channels_Per_Record;
  const std::optional<QString> answer = korvane::input_box(
      " This module will update field number record. One record has " + signed_text(channels) +
          " traces. Enter the first field number",
      kv16::app_title(), plain(first));
  const double number = korvane::leading_number(answer.value_or(QString()).toStdString());
  if (number == 0) return;
  first = korvane::to_int32_or(number, first);
  if (!confirmed("Would you update the FLDR, first number is " + signed_text(first))) return;
  run_renumbering(*path, {Renumbering::kFieldRecords, channels, first},
                  "Record field number has been updated");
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
