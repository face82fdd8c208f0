#include "conversion/importers/dt1_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/importers/dt1_file.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace conversion {

QString dt1_info_text() {
  return QString(
      "DT1 to SU Translation\r\n"
      " This module can convert DT1 radar file to SU format using DT1TOSU.EXE\r\n"
      " You must only select DT1 file and the output file name\r\n"
      " Number of sample per trace is necessary ! \r\n"
      "  \r\n");
}

namespace {

QString box_number(const std::optional<double>& value) {
  return value ? to_qstring(korvane::plain_text(*value)) : QString();
}

}  // namespace

Dt1Window::Dt1Window(QWidget* parent) : ImporterWindow("DT1", "Radar EKKO DT1 to SU", parent) {
  Command1 = add_button("Command1", "Input file");
  Command2 = add_button("Command2", "Output file");
  Command3 = add_button("Command3", "Convert");
  Command5 = add_button("Command5", "Info");
  Text1 = add_text_box("Text1", " ");
  Text2->setToolTip({});
  Text8 = add_text_box("Text8", " ");
  Text6 = add_text_box("Text6", " 480");
  Text5 = add_text_box("Text5", " 4");
  Text7 = add_text_box("Text7", " 1920");
  Text4 = add_text_box("Text4", ".20");
  Text3 = add_text_box("Text3", "0", "Enter here the number of samples to remove from each trace");
  for (QLineEdit* box : {Text4, Text5}) korvane::install_key_filter(box, ".0123456789");
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  List1->hide();  // one line, no list

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command1, 0, 0);
  grid->addWidget(Text1, 0, 1, 1, 2);
  grid->addWidget(Command2, 1, 0);
  grid->addWidget(Text2, 1, 1, 1, 2);
  int row = 2;
  for (auto [label, box] :
       {std::pair{"Number of channel", Text8}, std::pair{"Samples per trace", Text6},
        std::pair{"Sampling rate (nS)", Text5}, std::pair{"Recording time (nS)", Text7},
        std::pair{"Trace spacing (cm)", Text4}, std::pair{"Time zero at point", Text3}}) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(RichTextBox1, 2, 2, 6, 1);
  grid->addWidget(ProgressBar1, row++, 0, 1, 3);
  grid->addWidget(Command5, row, 0);
  grid->addWidget(Command3, row, 2);
  RichTextBox1->setMinimumSize(300, 180);
  ProgressBar1->hide();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  Text1->installEventFilter(this);
  Text2->installEventFilter(this);

  connect(Command1, &QPushButton::clicked, this, &Dt1Window::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &Dt1Window::Command3_Click);
  connect(Command5, &QPushButton::clicked, this, &Dt1Window::Command5_Click);
}

bool Dt1Window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Text1) {
      Choix_IP();
      return true;
    }
    if (watched == Text2) {
      Choix_OP();
      return true;
    }
  }
  return ImporterWindow::eventFilter(watched, event);
}

void Dt1Window::Command1_Click() {
  Choix_IP();
}

void Dt1Window::Choix_IP() {
  ConversionState& st = state();
  const auto path = korvane::open_file_dialog(
      file_dialog("DT1 file selection", "Record |*.DT1|All files|*.*|", "*.dt1"));
  if (!path) return;
  st.Input_Path = to_std(*path);
  Text1->setText(*path);
  Text2->setText(to_qstring(default_output_name(st.Input_Path)));
  st.Output_Path = to_std(Text2->text());
  const std::string header_name =
      st.Input_Path.substr(0, st.Input_Path.size() >= 3 ? st.Input_Path.size() - 3 : 0) + "HD";
  const auto found = korvane::find_file_nocase(header_name);
  const auto text =
      found ? korvane::read_whole_file(*found)
            : korvane::Result<std::string>(korvane::fail(korvane::ErrorCode::kNotFound));
  if (!text) {
    RichTextBox1->setPlainText(to_qstring(" No RAD file available for " + st.Input_Path + "\n"));
    return;
  }
  const std::string decoded = korvane::decode_text(*text);
  RichTextBox1->setPlainText(to_qstring(decoded));
  const Dt1Header header = read_dt1_header(decoded);
  Text6->setText(box_number(header.samples));
  Text3->setText(box_number(header.time_zero));
  Text8->setText(box_number(header.traces));
  Text7->setText(box_number(header.window));
  Text5->setText(box_number(dt1_interval(header)));
  Text4->setText(box_number(dt1_spacing(header)));
}

void Dt1Window::Choix_OP() {
  korvane::FileDialogOptions options =
      file_dialog("SU file selection", "SU file |*.SU|All files|*.*|", "*.SU");
  // No question in the dialog: the window asks its own before it converts,
  // for a name typed in the box as well.
  options.overwrite_prompt = false;
  if (const auto path = korvane::save_file_dialog(options)) {
    Text2->setText(*path);
    state().Output_Path = to_std(*path);
  }
}

void Dt1Window::Command3_Click() {
  ConversionState& st = state();
  Read_SU_Folder(st);
  st.Output_Path = to_std(Text2->text());
  if (korvane::trim(st.Output_Path).empty()) return;
  if (korvane::FileExists(st.Output_Path) != 0 &&
      korvane::message_box("Output file name already exists, kill this file ?",
                           korvane::Buttons::kYesNo, korvane::Icon::kQuestion,
                           to_qstring(std::string(kCheckTitle))) != korvane::Answer::kYes)
    return;
  const auto removed = int16_of(Text3, "the time zero");
  if (!removed) return;
  const auto traces = int32_of(Text8, "the number of traces");
  if (!traces) return;
  const auto ns = int32_of(Text6, "the number of samples");
  if (!ns) return;
  const auto dt = korvane::to_int16(korvane::leading_number(to_std(Text5->text())) * 1000.0);
  if (!dt) {
    show_report(
        {ImportError::kOverflow,
         {},
         "a sampling rate of " + to_std(Text5->text().trimmed()) + " ns is above 32.767 ns"});
    return;
  }
  if (*removed < 0 || *removed >= *ns) {
    show_report({ImportError::kOutOfRange,
                 {},
                 "the time zero must be 0 or more and below the samples per trace"});
    return;
  }
  if (*ns > kMaxImportSamples) {
    show_report({ImportError::kOverflow, {}, "more than 32767 samples per trace"});
    return;
  }
  if (*traces < 1) {
    show_report({ImportError::kOutOfRange, {}, "the number of traces must be 1 or more"});
    return;
  }
  st.Input_Path = to_std(Text1->text());
  st.Channels_Per_Record = static_cast<int16_t>(std::min(*traces, 32767));
  st.Nb_Samples = *ns;
  st.Sample_Interval = *dt;
  const double spacing = korvane::leading_number(to_std(Text4->text()));
  ImportJob job{.records = {st.Input_Path},
                .channels = 1,
                .ns = *ns - *removed,
                .dt = *dt,
                .output = st.Output_Path,
                .style = {.one_record = true, .nhs = 95},
                .finish = [spacing](korvane::TraceHeader& header, const ImporterTrace& trace) {
                  uint8_t* b = header.bytes().data();
                  korvane::store_le_i32(b + 0, trace.trace);
                  korvane::store_le_i32(b + 4, trace.trace);
                  korvane::store_le_i32(
                      b + 72,
                      korvane::to_int32_or(spacing * static_cast<double>(trace.trace - 1), 0));
                }};
  job.repeat = *traces;
  const bool done = run(radar_line_job(job, kDt1TraceHeaderBytes, *traces, *ns),
                        dt1_trace_reader(*traces, *ns, *removed));
  ProgressBar1->hide();
  if (done) korvane::message_box("OK, Conversion done");
}

void Dt1Window::Command5_Click() {
  korvane::message_box(dt1_info_text(), korvane::Buttons::kOk, korvane::Icon::kInformation,
                       to_qstring(std::string(kCheckTitle)));
}

}  // namespace conversion
