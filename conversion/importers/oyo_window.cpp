#include "conversion/importers/oyo_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/oyo_file.h"
#include "platform/dialogs.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {

QString oyo_info_text() {
  const char* lines[] = {
      "OYO McSeis 170  to SU format conversion",
      "",
      "This module will convert OYO McSeis 170 ( modified SEG-1) 12 channels and 1000 samples "
      "records  ",
      "to Seismic Unix format. ",
      "",
      " 1- Select all the files of your line (max, 99)",
      "    Use Ctrl or Ucase for multiple files selection",
      " 2- Check record parameters ",
      " 3- click on CONVERT button",
      "",
      "Most of SEG header informations are recorded in SU file ",
      "The result will be a single file with all the selected data ",
  };
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + "\r\n";
  return text;
}

OyoWindow::OyoWindow(QWidget* parent)
    : ImporterWindow("oyo", "OYO McSEIS 170 to SU conversion", parent) {
  Command3 = add_button("Command3", "Press here to select OYO McSEIS170 ");
  Command4 = add_button("Command4", "Out file");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Text3 = add_text_box("Text3", " 12");
  Text4 = add_text_box("Text4", "2048");
  Text5 = add_text_box("Text5", "1", "Type here the number of file to convert");
  Text1 = add_text_box("Text1", "1024");
  Text6 = add_text_box("Text6", "200");
  Text2->setToolTip({});
  linteger = new QRadioButton("Long integer", this);
  linteger->setObjectName("linteger");
  linteger->setChecked(true);
  sinteger = new QRadioButton("Short Integer", this);
  sinteger->setObjectName("sinteger");

  auto* grid = new QGridLayout(this);
  add_head(grid, 3, Command3, Command4);
  int row = add_labelled_boxes(grid, 3,
                               {{"Trace number", Text3},
                                {"Number of sample", Text4},
                                {"Number of files", Text5},
                                {"Record length", Text1},
                                {"Sample rate", Text6}});
  grid->addWidget(linteger, 3, 2);
  grid->addWidget(sinteger, 4, 2);
  add_foot(grid, row, 3, Command2, Command1);
  List1->setMinimumSize(420, 140);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command3, &QPushButton::clicked, this, &OyoWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &OyoWindow::Command4_Click);
  connect(Command1, &QPushButton::clicked, this, &OyoWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &OyoWindow::Command2_Click);
}

void OyoWindow::Command3_Click() {
  Select_i();
}

void OyoWindow::Select_i() {
  const auto choice =
      choose_files("OYO McSeis file selection", "Record |*.org|All files|*.*|", "*.org");
  if (!choice) return;
  state().Input_Path = choice->files.front();
  Text5->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(folder_of(*choice) + "/oyo.su"));
  const std::string header =
      read_file_start(choice->files.front(), kOyoHeaderBytes).value_or(std::string());
  const OyoParameters parameters = read_oyo_parameters(header);
  Text3->setText(digits(korvane::to_int32_or(korvane::leading_number(parameters.channels), 0)));
  for (;;) {
    const auto answer =
        korvane::input_box("Enter the number of channels", check_title(), Text3->text());
    if (!answer) return;
    Text3->setText(*answer);
    if (korvane::leading_number(to_std(*answer)) != 0.0) break;
  }
  Text4->setText(to_qstring(parameters.samples));
  Text6->setText(to_qstring(parameters.interval));
  Text1->setText(to_qstring(korvane::plain_text(korvane::leading_number(parameters.samples) *
                                                korvane::leading_number(parameters.interval))));
}

void OyoWindow::Command4_Click() {
  choose_output({});
}

void OyoWindow::Command1_Click() {
  if (files().empty()) return;
  const auto interval = korvane::to_int16(korvane::leading_number(to_std(Text6->text())) * 1000.0);
  if (!interval) {
    show_report({ImportError::kOverflow,
                 {},
                 "the sample rate of " + to_std(Text6->text().trimmed()) +
                     " ms does not fit 16 bits in microseconds"});
    return;
  }
  const std::string output = to_std(Text2->text());
  if (korvane::FileExists(output) != 0 &&
      korvane::message_box(
          to_qstring(output + " file name already exists, this will will remplaced !"),
          korvane::Buttons::kOkCancel, korvane::Icon::kQuestion,
          check_title()) != korvane::Answer::kOk)
    return;
  // The interval box holds milliseconds.
  const auto job = record_job({.channels = Text3,
                               .ns = Text4,
                               .interval = nullptr,
                               .count = Text5,
                               .interval_us = *interval},
                              {});
  if (!job) return;
  const OyoSamples type = sinteger->isChecked() ? OyoSamples::kShort : OyoSamples::kLong;
  ImportJob sized = *job;
  sized.record_bytes = oyo_record_bytes(type, job->channels, job->ns);
  if (!run(sized, oyo_record_reader(type, job->channels, job->ns))) return;
  korvane::message_box("Conversion done");
}

void OyoWindow::Command2_Click() {
  korvane::message_box(oyo_info_text());
}

}  // namespace conversion
