#include "conversion/importers/abem_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/abem_file.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace conversion {

QString abem_info_text() {
  const char* lines[] = {
      "ABEM Terralock Mark 3 to SU format conversion"
      "This module will convert Terralock Mark 3 records to SU format. ",
      " 1- Select the first file of your line",
      " 2- Enter the number of files (numbers must be increasing!) ",
      "    without gap number",
      " 3- IMPORTANT enter the sample rate ",
      " 4- Click on CONVERT Button ",
      "You MUST enter the sample rate, default is 480 ns  ",
      "The result will be a single file with all the selected data ",
  };
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + "\r\n";
  return text;
}

AbemWindow::AbemWindow(QWidget* parent) : ImporterWindow("abem", "ABEM mark 3 to SU ", parent) {
  Command4 = add_button("Command4", "Click here to select ABEM files");
  Command3 = add_button("Command3", "Out file");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Text3 = add_text_box("Text3", " ", "Correct here the trace number if necesssary");
  Text4 = add_text_box("Text4", "1024");
  Text6 = add_text_box("Text6", "1", "Type here the number of file to convert");
  Text5 = add_text_box("Text5", "480", "Don't forget the sample rate !!!");

  auto* grid = new QGridLayout(this);
  add_head(grid, 2, Command4, Command3);
  int row = add_labelled_boxes(grid, 3,
                               {{"Trace number", Text3},
                                {"Number of sample", Text4},
                                {"Number of files", Text6},
                                {"Sample rate", Text5}});
  add_foot(grid, row, 2, Command2, Command1);
  List1->setMinimumSize(420, 140);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command4, &QPushButton::clicked, this, &AbemWindow::Command4_Click);
  connect(Command3, &QPushButton::clicked, this, &AbemWindow::Command3_Click);
  connect(Command1, &QPushButton::clicked, this, &AbemWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &AbemWindow::Command2_Click);

  adjustSize();
  korvane::centre_on_screen(this);
}

void AbemWindow::Command4_Click() {
  Select_i();
}

void AbemWindow::Select_i() {
  const auto choice = choose_files("ABEM file selection", "Record |*.abm|All files|*.*|", "*.abm");
  if (!choice) return;
  Text6->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(choice->output));
  read_header(choice->header_file);
}

void AbemWindow::read_header(const std::string& path) {
  ConversionState& st = state();
  st.Input_Path = path;
  const std::string start = read_file_start(path, kAbemHeaderBytes).value_or(std::string());
  const uint64_t length = length_of_file(path).value_or(0);
  const AbemHeader header = read_abem_header(start, length, st.Sample_Interval);
  st.Channels_Per_Record = header.channels;
  st.Sample_Interval = header.interval;
  if (header.ns) st.Nb_Samples = *header.ns;
  Text3->setText(digits(st.Channels_Per_Record));
  Text4->setText(digits(st.Nb_Samples));
  Text5->setText(digits(st.Sample_Interval));
}

void AbemWindow::Command3_Click() {
  choose_output({});
}

void AbemWindow::Command1_Click() {
  auto interval = int16_of(Text5, "the sample rate");
  if (!interval) return;
  while (*interval == 0) {
    const auto answer = korvane::input_box("Enter the samplerate in microS", check_title(), "0");
    if (!answer) return;
    interval = korvane::to_int16(korvane::leading_number(to_std(*answer)));
    if (!interval) {
      show_report({ImportError::kOverflow, {}, "the sample rate is not a 16-bit value"});
      return;
    }
  }
  Text5->setText(digits(*interval));
  const auto job =
      record_job({.channels = Text3, .ns = Text4, .interval = Text5, .count = Text6}, {.duse = 0});
  if (!job || !may_convert(*job)) return;
  ImportJob sized = *job;
  sized.record_bytes = abem_record_bytes(job->channels, job->ns);
  if (!run(sized, abem_record_reader(job->channels, job->ns))) return;
  korvane::message_box("OK, Conversion done");
  close();
}

void AbemWindow::Command2_Click() {
  korvane::message_box(abem_info_text());
}

}  // namespace conversion
