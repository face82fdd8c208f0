// The `quorforme` window: its controls, the layout checks and the conversion.
#include "conversion/importers/generic_binary_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/double_click.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace conversion {

namespace {

// The most files one choice keeps.
constexpr size_t kMaxListedFiles = 899;

}  // namespace

QString quorforme_info_text() {
  const char* lines[] = {
      "SEISMIC FILE CONVERSION",
      "",
      "This module will convert nearly any kind of seismic file  ",
      "to SU format if you know the file structure. ",
      "See your seismograph manual or ask to the factory",
      "Use this module if you don't find Seismograph files on the panel",
      "Header values will not be recorded in the SU file !!!",
      "",
      " 1- Select the all the files of your line",
      " 2- Enter the sample rate (1/1000 ms) ",
      " 3- Enter the number of samples per trace  ",
      " 4- Enter the number of traces per record  ",
      " 5- Enter the record header size  ",
      " 6- Enter the trace header size ",
      "The result will be a single SU file with all the selected inpu files",
      "For OYO McSeis 170 enter 24 channel, 1024 samples, Long Integers",
  };
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + "\r\n";
  return text;
}

QuorformeWindow::QuorformeWindow(QWidget* parent)
    : ImporterWindow("quorforme", "Ostrane Seismic file converter", parent) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  Command5 = add_button("Command5", "Press here to select Seismic files");
  Command3 = add_button("Command3", "Input file");
  Command3->hide();
  Command4 = add_button("Command4", "Output file");
  Command6 = add_button("Command6", "Compute Header size");
  Command2 = add_button("Command2", "Info");
  Command1 = add_button("Command1", "Convert");
  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  korvane::grid_set_size(*Grid1, 0, 1);
  korvane::grid_set_fixed(*Grid1, 0, 0);
  korvane::grid_set_column_width(*Grid1, 0, 5555);
  List1->hide();  // the list is Grid1 here
  Label8 = new QLabel(" ", this);
  Label8->setObjectName("Label8");
  Text9 = add_text_box(
      "Text9", "0", "Size of the file with your parameters, must be equals to the input file size");
  Text9->setFrame(false);
  Text6 = add_text_box("Text6", "1", "Type here the number of file to convert");
  Text7 =
      add_text_box("Text7", "2048", "Enter here the header size (bytes) preceeding traces values");
  Text8 = add_text_box("Text8", "0", "Enter here the header size (bytes) preceeding every trace");
  Text3 = add_text_box("Text3", " 24", "Correct here the trace number if necesssary");
  Text4 = add_text_box("Text4", "1024", "Correct hre the number of sample per trace");
  Text5 = add_text_box("Text5", "480", "Don't forget the sample rate !!!");
  Text1 = add_text_box("Text1", "");
  Text1->hide();
  auto* frame = new QGroupBox("Data type", this);
  frame->setObjectName("Frame1");
  auto* options = new QVBoxLayout(frame);
  auto make_option = [frame, options](const char* name, const char* caption) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    options->addWidget(option);
    return option;
  };
  Option1 = make_option("Option1", "Integer 2 bytes");
  Option2 = make_option("Option2", "Integer 4 bytes");
  Option3 = make_option("Option3", "Floating 4 bytes");
  Option4 = make_option("Option4", "ASCII");
  Option4->setEnabled(false);
  Option2->setChecked(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command5, 0, 0, 1, 3);
  grid->addWidget(Grid1, 1, 0, 1, 3);
  grid->addWidget(Command4, 2, 0);
  grid->addWidget(Text2, 2, 1, 1, 2);
  grid->addWidget(new QLabel("Input file size", this), 3, 0);
  grid->addWidget(Label8, 3, 1);
  grid->addWidget(new QLabel("File size with your values", this), 4, 0);
  grid->addWidget(Text9, 4, 1);
  int row = add_labelled_boxes(grid, 5,
                               {{"Number of files to convert", Text6},
                                {"File Header size", Text7},
                                {"Trace header size", Text8},
                                {"Trace number per record", Text3},
                                {"Number of sample", Text4},
                                {"Sample rate (microS)", Text5}});
  grid->addWidget(frame, 5, 2, 3, 1);
  grid->addWidget(Command6, 8, 2);
  grid->addWidget(Command2, 9, 2);
  grid->addWidget(Command1, 10, 2);
  grid->addWidget(ProgressBar1, row++, 0, 1, 3);
  Grid1->setMinimumSize(380, 140);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  ProgressBar1->hide();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  on_double_click(Text2, [this] { Outputfile(); });

  connect(Command5, &QPushButton::clicked, this, &QuorformeWindow::Command5_Click);
  connect(Command3, &QPushButton::clicked, this, &QuorformeWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &QuorformeWindow::Command4_Click);
  connect(Command6, &QPushButton::clicked, this, &QuorformeWindow::Command6_Click);
  connect(Command1, &QPushButton::clicked, this, &QuorformeWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &QuorformeWindow::Command2_Click);

  adjustSize();
  korvane::centre_on_screen(this);
}

void QuorformeWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
}

void QuorformeWindow::Command5_Click() {
  Select_i();
}

void QuorformeWindow::Command3_Click() {
  Select_i();
}

void QuorformeWindow::Select_i() {
  const auto choice =
      choose_files("Seismic file selection", "Record |*.a*|All files|*.*|", "*.*", kMaxListedFiles);
  if (choice) Affiche_file(*choice);
}

void QuorformeWindow::Affiche_file(const FileChoice& choice) {
  ConversionState& st = state();
  const std::string folder = folder_of(choice);
  korvane::grid_set_size(*Grid1, static_cast<int>(choice.files.size()) + 1, 1);
  korvane::grid_set_text(*Grid1, 0, 0,
                         to_qstring(choice.files.size() == 1 ? folder + "/" : folder));
  for (size_t i = 0; i < choice.files.size(); ++i)
    korvane::grid_set_text(*Grid1, static_cast<int>(i) + 1, 0,
                           to_qstring(std::filesystem::path(choice.files[i]).filename().string()));
  Text2->setText(to_qstring(choice.output));
  last_file_ = choice.files.back();
  st.Input_Path = last_file_;
  st.Selected_File_Count = static_cast<int16_t>(choice.files.size());
  Text6->setText(digits(st.Selected_File_Count));
  if (const auto length = length_of_file(last_file_))
    Label8->setText(to_qstring(korvane::number_text(static_cast<double>(*length))));
}

void QuorformeWindow::Outputfile() {
  choose_output(to_qstring(state().Current_Folder), "Output File selection");
}

void QuorformeWindow::Command4_Click() {
  Outputfile();
}

std::optional<GenericLayout> QuorformeWindow::layout_of_boxes() {
  const auto channels = int16_of(Text3, "the trace number per record");
  if (!channels) return std::nullopt;
  const auto ns = int16_of(Text4, "the number of samples");
  if (!ns) return std::nullopt;
  const GenericSamples type = Option1->isChecked()   ? GenericSamples::kInt16
                              : Option3->isChecked() ? GenericSamples::kFloat32
                                                     : GenericSamples::kInt32;
  return GenericLayout{.header_size = korvane::leading_number(to_std(Text7->text())),
                       .trace_header_size = korvane::leading_number(to_std(Text8->text())),
                       .channels = *channels,
                       .ns = *ns,
                       .type = type};
}

void QuorformeWindow::Calcul_gd_file() {
  ConversionState& st = state();
  const auto layout = layout_of_boxes();
  if (!layout) return;
  st.Channels_Per_Record = static_cast<int16_t>(layout->channels);
  st.Nb_Samples = layout->ns;
  st.Sample_Interval = korvane::to_int16_or(korvane::leading_number(to_std(Text5->text())), 0);
  Text9->setText(to_qstring(korvane::plain_text(generic_file_length(*layout))));
  const uint64_t length = last_file_.empty() ? 0 : length_of_file(last_file_).value_or(0);
  Text7->setText(to_qstring(korvane::plain_text(generic_header_size(*layout, length))));
}

void QuorformeWindow::Command6_Click() {
  Calcul_gd_file();
}

void QuorformeWindow::report_failure(const ImportFailure& failure) {
  if (failure.reason == kVerifyParameters) {
    korvane::message_box(to_qstring(std::string(kVerifyParameters)), korvane::Buttons::kOk,
                         korvane::Icon::kCritical, check_title());
    return;
  }
  show_report(failure);
}

void QuorformeWindow::Command1_Click() {
  const auto layout = layout_of_boxes();
  if (!layout) return;
  const auto count = int16_of(Text6, "the number of files");
  if (!count) return;
  if (static_cast<int32_t>(layout->channels) * *count > 32767) {
    show_report({ImportError::kOverflow, {}, "more than 32767 traces (traces per record x files)"});
    return;
  }
  // Offsets before the file's start are refused before anything is written.
  for (int32_t c = 1; c <= layout->channels; ++c) {
    if (auto offset = generic_trace_offset(*layout, c); !offset) {
      report_failure(import_failure(offset.error(), {}));
      return;
    }
  }
  auto job = record_job({.channels = Text3, .ns = Text4, .interval = Text5, .count = Text6}, {});
  if (!job || !may_convert(*job)) return;
  const auto bytes = generic_record_bytes(*layout);
  if (!bytes) {
    report_failure(import_failure(bytes.error(), {}));
    return;
  }
  job->record_bytes = *bytes;
  if (run(*job, generic_record_reader(*layout))) korvane::message_box("OK, Conversion done");
}

void QuorformeWindow::Command2_Click() {
  korvane::message_box(quorforme_info_text());
}

}  // namespace conversion
