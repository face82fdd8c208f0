#include "conversion/importers/ambrogeo_window.h"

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
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/ambrogeo_file.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"

namespace conversion {

QString ambrogeo_info_text() {
  return QString(
      "AMBROGEO module conversion This module convert AMBREGEO record to SU format \r\n"
      " Sample rate trace number, trace number, file number are recorded \r\n"
      " Just verify the number of channels per record \r\n");
}

AmbrogeoWindow::AmbrogeoWindow(QWidget* parent)
    : ImporterWindow("Ambrogeo", "Ambrogeo files", parent) {
  Command5 = add_button("Command5", "Press here to select files ");
  Command4 = add_button("Command4", "Output file");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Text6 = add_text_box("Text6", "1");
  Text6->setToolTip("Type here the number of file to convert");
  Text3 = add_text_box("Text3", "0");
  Text1 = add_text_box("Text1", "24");
  Text4 = add_text_box("Text4", "0");
  Frame1 = new QGroupBox("Data type", this);
  Frame1->setObjectName("Frame1");
  Option1 = new QRadioButton("Integer 2 bytes", Frame1);
  Option1->setObjectName("Option1");
  Option1->setToolTip("Bison 5000 are integer values");
  Option1->setChecked(true);
  Option3 = new QRadioButton("Floating 4 bytes", Frame1);
  Option3->setObjectName("Option3");
  Option3->setEnabled(false);
  Option4 = new QRadioButton("ASCII", Frame1);
  Option4->setObjectName("Option4");
  Option4->setEnabled(false);
  auto* frame = new QVBoxLayout(Frame1);
  frame->addWidget(Option1);
  frame->addWidget(Option3);
  frame->addWidget(Option4);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command5, 0, 0, 1, 3);
  grid->addWidget(List1, 1, 0, 1, 3);
  grid->addWidget(Text2, 2, 0, 1, 2);
  grid->addWidget(Command4, 2, 2);
  int row = 3;
  for (auto [label, box] :
       {std::pair{"Number of files to convert", Text6}, std::pair{"Number of sample", Text3},
        std::pair{"Trace number per record", Text1}, std::pair{"Sample rate", Text4}}) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(Frame1, 3, 2, 4, 1);
  grid->addWidget(ProgressBar1, row++, 0, 1, 3);
  grid->addWidget(Command2, row, 0);
  grid->addWidget(Command1, row, 2);
  List1->setMinimumSize(420, 140);
  ProgressBar1->hide();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command5, &QPushButton::clicked, this, &AmbrogeoWindow::Command5_Click);
  connect(Command1, &QPushButton::clicked, this, &AmbrogeoWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &AmbrogeoWindow::Command2_Click);
}

void AmbrogeoWindow::Command5_Click() {
  const auto choice =
      choose_files("ambrogeo file selection", "Record |*.dta|All files|*.*|", "*.dta");
  if (!choice) return;
  Text6->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(choice->output));
  state().Output_Path = choice->output;
  const auto text = korvane::read_whole_file(choice->header_file);
  const AmbrogeoHeader header = read_ambrogeo_header(text ? *text : std::string());
  Text1->setText(to_qstring(header.channels));
  Text3->setText(to_qstring(header.samples));
  if (header.interval) Text4->setText(digits(*header.interval));
}

void AmbrogeoWindow::Command1_Click() {
  const auto job =
      record_job({.channels = Text1, .ns = Text3, .interval = Text4, .count = Text6}, {});
  if (!job || !may_convert(*job)) return;
  const bool done = run(ambrogeo_job(*job), ambrogeo_record_reader(job->channels, job->ns));
  ProgressBar1->hide();
  if (done) korvane::message_box("OK, Conversion done");
}

void AmbrogeoWindow::Command2_Click() {
  korvane::message_box(ambrogeo_info_text(), korvane::Buttons::kOk, korvane::Icon::kInformation,
                       to_qstring(std::string(kCheckTitle)));
}

}  // namespace conversion
