#include "conversion/importers/dolang_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/dolang_file.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {

QString dolang_info_text() {
  const char* lines[] = {
      "How to convert DOLANG files ",
      "DOLANG files a quite complicated, one ASCII file per channel",
      "another file (extension ADT) contains useful informations",
      "1.- Select All channel files *.A01, *.A02 ...",
      "2.- Select the ADT file and verifiy displayed informations",
      "3.- Check parameters (shot number, channels) then press on CONVERT",
      " For multiselection use Windows ususal keys (CTRL and MAJ)",
      "4.- Display the result to check the conversion",
  };
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + "\r\n";
  return text;
}

namespace {

QString check_title() {
  return to_qstring(std::string(kCheckTitle));
}

void error_box(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kCritical, check_title());
}

}  // namespace

DolangWindow::DolangWindow(QWidget* parent)
    : ImporterWindow("DOLANG", "Dolang to SU ver. 1.2", parent) {
  Command6 = add_button("Command6", "Select ALL channel files");
  Command6->setToolTip("Select all channel files of all shots !");
  Command5 = add_button("Command5", "Output SU file name");
  Command3 = add_button("Command3", "Info file (xxx.ADT)");
  Command1 = add_button("Command1", "Convert");
  Command4 = add_button("Command4", "?");
  Command2 = add_button("Command2", "Exit");
  Text5 = add_text_box("Text5", "*.SU", "Click here to change the output SU name");
  Text8 = add_text_box("Text8", "ADT file", "Click here to select an Info ADT file");
  // The channels box is Text2, as the window has always named it.
  Text2->setText("24");
  Text2->setToolTip({});
  Text3 =
      add_text_box("Text3", "1", "Modify here the number of rexcords (maximum total 99 traces)");
  Text4 = add_text_box("Text4", " ");
  Text6 = add_text_box("Text6", " ", "Number of dsamples per trace");
  Text7 = add_text_box("Text7", " ");
  Label8 = new QLabel(" ", this);
  Label8->setObjectName("Label8");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command6, 0, 0, 1, 2);
  grid->addWidget(List1, 1, 0, 1, 2);
  grid->addWidget(Text5, 2, 0);
  grid->addWidget(Command5, 2, 1);
  grid->addWidget(Text8, 3, 0);
  grid->addWidget(Command3, 3, 1);
  int row = 4;
  for (auto [label, box] :
       {std::pair{"Number of channel / record", Text2}, std::pair{"Number of records", Text3},
        std::pair{"Sample rate (microS)", Text4}, std::pair{"Samples per trace", Text6},
        std::pair{"Recording time (ms)", Text7}}) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(Label8, row++, 0, 1, 2);
  grid->addWidget(ProgressBar1, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command4);
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  grid->addLayout(buttons, row, 0, 1, 2);
  List1->setMinimumSize(420, 140);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  Text5->installEventFilter(this);
  Text8->installEventFilter(this);

  connect(Command6, &QPushButton::clicked, this, &DolangWindow::Command6_Click);
  connect(Command3, &QPushButton::clicked, this, &DolangWindow::Command3_Click);
  connect(Command5, &QPushButton::clicked, this, &DolangWindow::Command5_Click);
  connect(Command1, &QPushButton::clicked, this, &DolangWindow::Command1_Click);
  connect(Command4, &QPushButton::clicked, this, &DolangWindow::Command4_Click);
  connect(Command2, &QPushButton::clicked, this, &DolangWindow::Command2_Click);
}

bool DolangWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Text5) {
      Choix_SU();
      return true;
    }
    if (watched == Text8) {
      Read_info_file();
      return true;
    }
  }
  return ImporterWindow::eventFilter(watched, event);
}

void DolangWindow::Command6_Click() {
  Select_i();
  if (!files().empty()) Read_info_file();
}

void DolangWindow::Select_i() {
  korvane::FileDialogOptions options =
      file_dialog("DOLANG file selection", "Record |*.a*|All files|*.*|", "*.*");
  options.allow_multiple = true;
  options.must_exist = true;
  const auto paths = korvane::open_files_dialog(options);
  if (!paths || paths->isEmpty()) return;
  std::vector<std::string> channels;
  for (const QString& path : *paths)
    if (is_dolang_channel_file(to_std(path))) channels.push_back(to_std(path));
  if (channels.size() > static_cast<size_t>(kMaxRecords)) {
    show_report({ImportError::kOutOfRange,
                 {},
                 "at most 99 channel files are converted at once, " +
                     korvane::plain_text(static_cast<double>(channels.size())) + " chosen"});
    return;
  }
  const FileChoice choice = set_files(conversion::choose_files(std::move(channels)));
  Text3->setText(digits(static_cast<int64_t>(choice.files.size())));
  if (choice.files.empty()) return;
  Text5->setText(to_qstring(folder_of(choice) + "/dolang.su"));
  state().Input_Path = choice.files.front();
}

void DolangWindow::Command3_Click() {
  Read_info_file();
}

void DolangWindow::Read_info_file() {
  const auto path = korvane::open_file_dialog(
      file_dialog("DOLANG Info File selection", "Info files|*.adt|All files|*.*|", "*.adt"));
  if (!path) return;
  Text8->setText(*path);
  Lecture_adt();
}

void DolangWindow::Lecture_adt() {
  const std::string named = to_std(Text8->text());
  const auto found = korvane::find_file_nocase(named);
  if (!found) {
    error_box("does not exist");
    return;
  }
  const auto text = korvane::read_whole_file(*found);
  if (!text) {
    show_report(import_failure(text.error(), found->string()));
    return;
  }
  const auto info = read_dolang_info(*text);
  if (!info) {
    show_report(import_failure(info.error(), found->string()));
    return;
  }
  state().Channels_Per_Record = info->channels;
  Text2->setText(digits(info->channels));
  Text3->setText(digits(info->records));
  Text4->setText(digits(info->interval));
  Text5->setText(to_qstring(default_output_name(named)));
  Text6->setText(digits(info->samples));
  Text7->setText(digits(info->length_ms));
}

void DolangWindow::Command5_Click() {
  Choix_SU();
}

void DolangWindow::Choix_SU() {
  korvane::FileDialogOptions options =
      file_dialog("Seismic Unix Output file selection", "SU files|*.SU|", "*.SU");
  if (const auto path = korvane::save_file_dialog(options)) {
    output_consent_.chosen_in_dialog(*path);
    Text5->setText(*path);
  }
}

void DolangWindow::Command1_Click() {
  const auto interval = int16_of(Text4, "the sample rate");
  if (!interval) return;
  if (*interval == 0) {
    error_box("Sample rate missing, you must read the ADT file");
    return;
  }
  const auto channels = int16_of(Text2, "the number of channels");
  if (!channels) return;
  const auto records = int16_of(Text3, "the number of records");
  if (!records) return;
  const auto ns = int16_of(Text6, "the number of samples");
  if (!ns) return;
  if (*channels < 1 || *records < 1) {
    show_report({ImportError::kOutOfRange, {}, "the channels and records must be 1 or more"});
    return;
  }
  const size_t traces = static_cast<size_t>(*channels) * static_cast<size_t>(*records);
  if (traces > files().size()) {
    show_report({ImportError::kOutOfRange,
                 {},
                 korvane::plain_text(static_cast<double>(traces)) + " traces asked, " +
                     korvane::plain_text(static_cast<double>(files().size())) +
                     " channel files listed"});
    return;
  }
  ConversionState& st = state();
  st.Output_Path = to_std(Text5->text());
  st.Channels_Per_Record = *channels;
  ImportJob job{.records = {},
                .channels = *channels,
                .ns = *ns,
                .dt = *interval,
                .output = st.Output_Path,
                .style = {.duse = 0, .nhs = 0, .nvs = 0},
                .record_bytes = dolang_channel_bytes(*ns)};
  for (int r = 0; r < *records; ++r)
    job.records.emplace_back(files()[static_cast<size_t>(r) * static_cast<size_t>(*channels)]);
  if (!may_convert(job)) return;
  const std::vector<std::filesystem::path> listed(files().begin(), files().end());
  const auto reader =
      dolang_record_reader(listed, job.channels, job.ns, thirty_day_file_time(files().front()),
                           [this](const std::filesystem::path& path) {
                             Label8->setText(to_qstring("Converting " + path.string()));
                           });
  if (!run(job, reader)) return;
  korvane::message_box("OK Conversion done", korvane::Buttons::kOk, korvane::Icon::kInformation,
                       check_title());
}

void DolangWindow::Command4_Click() {
  korvane::message_box(dolang_info_text(), korvane::Buttons::kOk, korvane::Icon::kInformation,
                       check_title());
}

void DolangWindow::Command2_Click() {
  close();
}

}  // namespace conversion
