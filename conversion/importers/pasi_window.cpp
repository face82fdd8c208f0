#include "conversion/importers/pasi_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/pasi_file.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"

namespace conversion {

PasiWindow::PasiWindow(QWidget* parent) : ImporterWindow("pasi", "LCM-112", parent) {
  Command5 = add_button("Command5", "Press here to select LCM-12 files");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Command4 = add_button("Command4", "Output file");
  Label9 = new QLabel("Input file size", this);
  Label9->setObjectName("Label9");
  Label8 = new QLabel(" ", this);
  Label8->setObjectName("Label8");
  Text6 = add_text_box("Text6", "1", "Type here the number of file to convert");
  Text3 = add_text_box("Text3", "12", "Correct here the trace number if necesssary");
  Text4 = add_text_box("Text4", "512", "Correct hre the number of sample per trace");
  Text5 = add_text_box("Text5", "500", "Don't forget the sample rate !!!");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command5, 0, 0, 1, 2);
  grid->addWidget(List1, 1, 0, 1, 2);
  grid->addWidget(Label9, 2, 0);
  grid->addWidget(Label8, 2, 1);
  grid->addWidget(Text2, 3, 0);
  grid->addWidget(Command4, 3, 1);
  int row = 4;
  for (auto [label, box] :
       {std::pair{"Number of files to convert", Text6}, std::pair{"Trace number per record", Text3},
        std::pair{"Number of sample", Text4}, std::pair{"Sample rate (micros)", Text5}}) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(ProgressBar1, row++, 0, 1, 2);
  grid->addWidget(Command2, row, 0);
  grid->addWidget(Command1, row, 1);
  List1->setMinimumSize(420, 140);
  ProgressBar1->hide();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command5, &QPushButton::clicked, this, &PasiWindow::Command5_Click);
  connect(Command1, &QPushButton::clicked, this, &PasiWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PasiWindow::Command2_Click);
}

void PasiWindow::Command5_Click() {
  ConversionState& st = state();
  korvane::FileDialogOptions options =
      file_dialog("LCM-1 file selection", "Record |*.asc|All files|*.*|", "*.asc");
  options.allow_multiple = true;
  options.must_exist = true;
  const auto paths = korvane::open_files_dialog(options);
  if (!paths || paths->isEmpty()) return;
  if (paths->size() > kMaxRecords) {
    show_report({ImportError::kOutOfRange,
                 {},
                 "at most 99 files are converted at once, " +
                     korvane::plain_text(static_cast<double>(paths->size())) + " chosen"});
    return;
  }
  std::vector<std::string> chosen;
  for (const QString& path : *paths) chosen.push_back(to_std(path));
  const auto choice =
      std::optional<FileChoice>(set_files(conversion::choose_files(std::move(chosen))));
  if (choice->files.empty()) return;
  Text6->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(folder_of(*choice) + "/pasi.su"));
  st.Input_Path = choice->files.front();
  if (const auto length = length_of_file(st.Input_Path))
    Label8->setText(to_qstring(korvane::number_text(static_cast<double>(*length)) + " bytes"));
  st.Nb_Samples = korvane::to_int32_or(korvane::leading_number(to_std(Text4->text())), 0);
}

void PasiWindow::Command1_Click() {
  auto job =
      record_job({.channels = Text3, .ns = Text4, .interval = Text5, .count = Text6}, {.duse = 0});
  if (!job || !may_convert(*job)) return;
  job->record_bytes = pasi_record_bytes(job->channels, job->ns);
  const bool done = run(*job, pasi_record_reader());
  ProgressBar1->hide();
  if (done)
    korvane::message_box("Conversion, done !", korvane::Buttons::kOk, korvane::Icon::kInformation,
                         to_qstring(std::string(kCheckTitle)));
}

void PasiWindow::Command2_Click() {
  korvane::message_box(
      " This modules convert LCM-12 seismograph data to SU format, just select files and press on "
      "CONVERT button",
      korvane::Buttons::kOk, korvane::Icon::kInformation, to_qstring(std::string(kCheckTitle)));
}

}  // namespace conversion
