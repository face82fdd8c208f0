#include "conversion/importers/es1225_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/es1225_file.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace conversion {

QString es1225_info_text() {
  const char* lines[] = {
      "ES-1225 to SU format conversion",
      "This module will convert ES-1225 (SEG-1) 12 channels and 1000 samples records  ",
      "to SU format. ",
      "",
      " 1- Select all the files of your line",
      " 2- Select the record length ",
      " 3- click on convert ",
      "",
      "You MUST enter the record length, default value is 250 ms  ",
      "The result will be a single file with all the selected data ",
  };
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + "\r\n";
  return text;
}

Es1225Window::Es1225Window(QWidget* parent)
    : ImporterWindow("es1225", " SEG-1 / ES-1225 to SU (min=2 records)", parent) {
  Command3 = add_button("Command3", "Press here to select ES1225 files (Min=2 records)");
  Command4 = add_button("Command4", "Out file");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Text3 = add_text_box("Text3", "");
  Text4 = add_text_box("Text4", "1000");
  Text5 = add_text_box("Text5", "12");
  Text1 = add_text_box("Text1", "500");
  Text2->setToolTip({});
  for (QLineEdit* box : {Text3, Text4, Text5}) korvane::install_key_filter(box, "0123456789");
  // One sample type at a time.
  auto* types = new QButtonGroup(this);
  types->setExclusive(true);
  auto make_check = [this, types](const char* name, const char* caption) {
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(name);
    types->addButton(check);
    return check;
  };
  Check1 = make_check("Check1", "Short Integer Input data");
  Check2 = make_check("Check2", "Long Integer Input  Data");
  Check3 = make_check("Check3", "Floating point Input data");
  Check1->setChecked(true);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Combo1->setToolTip("Select ghere the record length");
  Combo1->addItems({"25 ms", "50 ms", "100 ms", "250 ms", "500 ms", "1000 ms", "2000 ms"});
  Combo1->setCurrentText("250 ms");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command3, 0, 0, 1, 3);
  grid->addWidget(List1, 1, 0, 1, 3);
  grid->addWidget(Check1, 2, 0);
  grid->addWidget(Check2, 2, 1);
  grid->addWidget(Check3, 2, 2);
  grid->addWidget(Text2, 3, 0, 1, 2);
  grid->addWidget(Command4, 3, 2);
  int row = add_labelled_boxes(grid, 4,
                               {{"Number of files", Text3},
                                {"Number of sample", Text4},
                                {"Traces / rec", Text5},
                                {"Record length", Combo1},
                                {"Samplerate", Text1}});
  add_foot(grid, row, 3, Command2, Command1);
  List1->setMinimumSize(420, 140);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command3, &QPushButton::clicked, this, &Es1225Window::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Es1225Window::Command4_Click);
  connect(Command1, &QPushButton::clicked, this, &Es1225Window::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Es1225Window::Command2_Click);

  adjustSize();
  korvane::centre_on_screen(this);
}

void Es1225Window::Command3_Click() {
  Select_i();
}

void Es1225Window::Select_i() {
  const auto choice =
      choose_files("ES1225 file selection", "Record |*.dat|All files|*.*|", "*.dat");
  if (!choice) return;
  state().Input_Path = choice->files.front();
  Text3->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(folder_of(*choice) + "/es1225.su"));
}

void Es1225Window::Command4_Click() {
  choose_output({});
}

void Es1225Window::report_failure(const ImportFailure& failure) {
  if (failure.reason == kWrongFileLength) {
    korvane::message_box(to_qstring(std::string(kWrongFileLength) + "\r\n" + failure.file),
                         korvane::Buttons::kOk, korvane::Icon::kCritical, check_title());
    return;
  }
  show_report(failure);
}

void Es1225Window::Command1_Click() {
  // The record length is read, as it always was, and governs nothing.
  if (!korvane::to_int16(korvane::leading_number(to_std(Combo1->currentText())))) {
    show_report({ImportError::kOverflow, {}, "the record length is not a 16-bit value"});
    return;
  }
  const auto job =
      record_job({.channels = Text5, .ns = Text4, .interval = Text1, .count = Text3}, {.duse = 0});
  if (!job || !may_convert(*job)) return;
  const Es1225Samples type = Check2->isChecked()   ? Es1225Samples::kLong
                             : Check3->isChecked() ? Es1225Samples::kFloat
                                                   : Es1225Samples::kShort;
  ImportJob sized = *job;
  sized.record_bytes = es1225_record_bytes(type, job->channels, job->ns);
  sized.short_record_reason = std::string(kWrongFileLength);
  if (!run(sized, es1225_record_reader(type, job->channels, job->ns))) return;
  korvane::message_box("Conversion done");
  close();
}

void Es1225Window::Command2_Click() {
  korvane::message_box(es1225_info_text());
}

}  // namespace conversion
