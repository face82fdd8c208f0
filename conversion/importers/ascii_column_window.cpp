// The `XASCII2SU` window: its controls and the conversion of the chosen column
// files.
#include "conversion/importers/ascii_column_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/ascii_column_file.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {

QString xascii_info_text() {
  return QString(
      " ASCII SEISMIC FILE CONVERSION\r\n"
      " This module will convert many ASCII file to one SU file \r\n"
      " DATA must be in column \r\n"
      " You must only select the ASCII files and the output file name\r\n"
      " Number of samples per trace, sample rate and number of traces input is necessary and "
      "must be regular! \r\n"
      "  \r\n");
}

namespace {


}  // namespace

XAscii2SuWindow::XAscii2SuWindow(QWidget* parent)
    : ImporterWindow("XASCII2SU", "ASCII to SU", parent) {
  Command1 = add_button("Command1", "Input file");
  Command2 = add_button("Command2", "Output file");
  Command2->setEnabled(false);
  Command3 = add_button("Command3", "Convert");
  Command4 = add_button("Command4", "Exit");
  Command5 = add_button("Command5", "Info");
  Text3 = add_text_box("Text3", "512");
  Text5 = add_text_box("Text5", "0");
  Text4 = add_text_box("Text4", "0");
  Text2->setToolTip({});
  Check1 = new QCheckBox("Radar file", this);
  Check1->setObjectName("Check1");
  setWindowFlags(windowFlags() | Qt::Tool);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command1, 0, 0);
  grid->addWidget(List1, 1, 0, 1, 3);
  grid->addWidget(Text2, 2, 0, 1, 2);
  grid->addWidget(Command2, 2, 2);
  int row = add_labelled_boxes(
      grid, 3, {{"Number of samples", Text3}, {"Trace number", Text5}, {"Sample rate", Text4}});
  grid->addWidget(Check1, 3, 2);
  grid->addWidget(ProgressBar1, row++, 0, 1, 3);
  grid->addWidget(Command5, row, 0);
  grid->addWidget(Command4, row, 1);
  grid->addWidget(Command3, row, 2);
  List1->setMinimumSize(420, 140);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, &XAscii2SuWindow::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &XAscii2SuWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &XAscii2SuWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &XAscii2SuWindow::Command5_Click);
}

void XAscii2SuWindow::Command1_Click() {
  ConversionState& st = state();
  const auto choice = choose_files("ASCII file selection", "All files|*.*|", "*.*");
  if (!choice) return;
  Text5->setText(digits(static_cast<int64_t>(choice->files.size())));
  st.Input_Path = choice->files.front();
  Text2->setText(to_qstring(choice->output));
  st.Nb_Traces = korvane::to_int32_or(korvane::leading_number(to_std(Text5->text())), 0);
  const auto text = korvane::read_whole_file(st.Input_Path);
  const int64_t items = text ? count_ascii_items(*text) : 0;

  const auto samples =
      korvane::input_box("Enter the number of samples / trace", check_title(), digits(items));
  if (!samples) return;
  Text3->setText(*samples);
  const auto traces =
      korvane::input_box("Enter the number of  traces", check_title(), digits(st.Nb_Traces));
  if (!traces) return;
  st.Nb_Traces = korvane::to_int32_or(korvane::leading_number(to_std(*traces)), 0);
  Text5->setText(digits(st.Nb_Traces));
  for (;;) {
    const auto rate = korvane::input_box("Enter the sampling rate (ns)", check_title(), "100");
    if (!rate) return;
    const int16_t interval = korvane::to_int16_or(korvane::leading_number(to_std(*rate)), 0);
    Text4->setText(digits(interval));
    if (interval != 0) break;
  }
}

void XAscii2SuWindow::Command3_Click() {
  convert_xascii();
}

void XAscii2SuWindow::convert_xascii() {
  ConversionState& st = state();
  st.Output_Path = to_std(Text2->text());
  auto ns = int16_of(Text3, "the number of samples");
  if (!ns) return;
  const auto traces = int32_of(Text5, "the trace number");
  if (!traces) return;
  st.Nb_Traces = *traces;
  auto interval = int16_of(Text4, "the sample rate");
  if (!interval) return;
  if (*ns == 0) {
    const auto asked = ask_nonzero("Enter the number of samples / trace", Text3->text(), true);
    if (!asked) return;
    ns = static_cast<int16_t>(*asked);
    Text3->setText(digits(*ns));
  }
  if (st.Nb_Traces == 0) {
    const auto asked = ask_nonzero("Enter the number of traces", "0", false);
    if (!asked) return;
    st.Nb_Traces = *asked;
    Text5->setText(digits(st.Nb_Traces));
  }
  if (*interval == 0) {
    const auto asked = ask_nonzero("Enter the sampling rate (ns)", "0", true);
    if (!asked) return;
    interval = static_cast<int16_t>(*asked);
    Text4->setText(digits(*interval));
  }
  if (*ns < 1) {
    show_report({ImportError::kOutOfRange, {}, "the number of samples must be 1 or more"});
    return;
  }
  if (auto failure = check_record_count(files().size(), st.Nb_Traces)) {
    show_report(*failure);
    return;
  }
  if (!may_replace_output(st.Output_Path)) return;
  ImportJob job{
      .records = {},
      .channels = 1,
      .ns = *ns,
      .dt = *interval,
      .output = st.Output_Path,
      .style = {.one_record = true, .nhs = static_cast<int16_t>(Check1->isChecked() ? 95 : 1)}};
  job.records.assign(files().begin(), files().begin() + st.Nb_Traces);
  job.record_bytes = ascii_column_bytes(job.ns);
  if (!run(job, ascii_column_reader())) return;
  show_recorded(st.Output_Path);
}

void XAscii2SuWindow::Command4_Click() {
  close();
}

void XAscii2SuWindow::Command5_Click() {
  show_info(xascii_info_text());
}

}  // namespace conversion
