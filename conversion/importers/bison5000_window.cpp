// The `Bison` window: its controls and the conversion of Bison 5000 records.
#include "conversion/importers/bison5000_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/bison5000_file.h"
#include "conversion/importers/double_click.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"

namespace conversion {

QString bison_info_text() {
  return QString(
      "BISON 5000 module conversion This module convert BISON 5000 record to SU format \r\n"
      " Sample rate trace number, trace number, file number are recorded \r\n"
      " but you must (re)enter all geometrical data ! \r\n");
}

BisonWindow::BisonWindow(QWidget* parent) : ImporterWindow("Bison", "Bison 5000", parent) {
  Command5 = add_button("Command5", "Press here to select BISON files ");
  Command4 = add_button("Command4", "Output file");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Text6 = add_text_box("Text6", "1", "Type here the number of file to convert");
  Text7 = add_text_box("Text7", "1161", "File header size (is automatically computed)");
  Text3 = add_text_box("Text3", "12", "Correct here the trace number if necesssary");
  Text4 = add_text_box("Text4", "1000", "Correct hre the number of sample per trace");
  Text5 = add_text_box("Text5", "480", "Don't forget the sample rate !!!");
  Label9 = new QLabel("Input file size", this);
  Label9->setObjectName("Label9");
  Label8 = new QLabel(" ", this);
  Label8->setObjectName("Label8");
  Frame1 = new QGroupBox("Data type", this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  struct OptionRow {
    const char* name;
    const char* caption;
    bool enabled;
  };
  for (const OptionRow& o :
       {OptionRow{"Option1", "Integer 2 bytes", true}, OptionRow{"Option2", "Float 4 bytes", false},
        OptionRow{"Option3", "Floating 4 bytes", false}, OptionRow{"Option4", "ASCII", false}}) {
    auto* option = new QRadioButton(o.caption, Frame1);
    option->setObjectName(o.name);
    option->setEnabled(o.enabled);
    if (o.enabled) {
      option->setChecked(true);
      option->setToolTip("Bison 5000 are integer values");
    }
    frame->addWidget(option);
  }
  setWindowFlags(windowFlags() | Qt::Tool);

  auto* grid = new QGridLayout(this);
  add_head(grid, 3, Command5, Command4);
  int row = add_labelled_boxes(grid, 3,
                               {{"Number of files to convert", Text6},
                                {"File Header size", Text7},
                                {"Trace number per record", Text3},
                                {"Number of sample", Text4},
                                {"Sample rate", Text5}});
  grid->addWidget(Frame1, 3, 2, 5, 1);
  grid->addWidget(Label9, row, 0);
  grid->addWidget(Label8, row++, 1);
  add_foot(grid, row, 3, Command2, Command1);
  List1->setMinimumSize(420, 140);
  ProgressBar1->hide();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  on_double_click(Text2, [this] { Outputfile(); });

  connect(Command5, &QPushButton::clicked, this, &BisonWindow::Command5_Click);
  connect(Command4, &QPushButton::clicked, this, &BisonWindow::Command4_Click);
  connect(Command1, &QPushButton::clicked, this, &BisonWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &BisonWindow::Command2_Click);
}

void BisonWindow::Command5_Click() {
  Select_i();
}

void BisonWindow::Select_i() {
  ConversionState& st = state();
  const auto choice = choose_files("BISON file selection", "Record |*.dat|All files|*.*|", "*.dat");
  if (!choice) return;
  Text6->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(choice->output));
  st.Input_Path = choice->header_file;
  if (const auto length = length_of_file(st.Input_Path))
    Label8->setText(to_qstring(korvane::number_text(static_cast<double>(*length)) + " bytes"));
  st.Nb_Samples = korvane::to_int32_or(korvane::leading_number(to_std(Text4->text())), 0);
  Header_Size();
}

void BisonWindow::Header_Size() {
  ProgressBar1->setRange(1, 32000);
  ProgressBar1->show();
  const auto header = read_bison_header(state().Input_Path);
  if (!header) return;
  ProgressBar1->setValue(static_cast<int>(std::min<uint64_t>(header->size / 2, 32000)));
  Text7->setText(digits(static_cast<int64_t>(header->size)));
  if (header->channels) Text3->setText(to_qstring(*header->channels));
  if (header->samples) Text4->setText(to_qstring(*header->samples));
  if (header->interval) Text5->setText(to_qstring(*header->interval));
}

void BisonWindow::Outputfile() {
  choose_output(to_qstring(state().Current_Folder));
}

void BisonWindow::Command4_Click() {
  Outputfile();
}

void BisonWindow::Command1_Click() {
  const auto job =
      record_job({.channels = Text3, .ns = Text4, .interval = Text5, .count = Text6}, {});
  if (!job) return;
  const double header_size = korvane::nearest(korvane::leading_number(to_std(Text7->text())));
  if (!(header_size >= 0.0 && header_size < 9.0e15)) {
    show_report({ImportError::kOutOfRange, {}, "the file header size must be 0 or more"});
    return;
  }
  if (!may_convert(*job)) return;
  ImportJob sized = *job;
  sized.record_bytes =
      bison_record_bytes(static_cast<uint64_t>(header_size), job->channels, job->ns);
  if (run(sized, bison_record_reader(static_cast<uint64_t>(header_size), job->channels, job->ns)))
    korvane::message_box("OK, Conversion done");
}

void BisonWindow::Command2_Click() {
  show_info(bison_info_text());
}

}  // namespace conversion
