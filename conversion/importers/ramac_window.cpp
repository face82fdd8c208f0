#include "conversion/importers/ramac_window.h"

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
#include "conversion/importers/ramac_file.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"
#include "shared/text_encoding.h"

namespace conversion {

namespace {

QString box_number(const std::optional<double>& value) {
  return value ? to_qstring(korvane::plain_text(*value)) : QString();
}

double number_of(const QLineEdit* box) {
  return korvane::leading_number(to_std(box->text()));
}

}  // namespace

RamacWindow::RamacWindow(QWidget* parent)
    : ImporterWindow("Radar_F", "RAMAC  file conversion", parent) {
  Command3 = add_button("Command3", "Input RAMAC file");
  Command1 = add_button("Command1", "Convert");
  Text1 = add_text_box("Text1", "XXX", "Click here and select the first channel of your record");
  Text5 = add_text_box("Text5", "*.SU", "Output SU file name");
  Text2->setToolTip({});  // the number of traces here
  Text6 = add_text_box("Text6", " 480");
  Text4 = add_text_box("Text4", " 4");
  Text7 = add_text_box("Text7", " 1920");
  Text3 = add_text_box("Text3", ".20");
  Text8 = add_text_box("Text8", "0", "Enter here the number of samples to remove from each trace");
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  List1->hide();  // one profile, no list

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command3, 0, 0);
  grid->addWidget(Text1, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Output SU file name", this), 1, 0);
  grid->addWidget(Text5, 1, 1, 1, 2);
  int row = 2;
  for (auto [label, box] :
       {std::pair{"Number of channel", Text2}, std::pair{"Samples per trace", Text6},
        std::pair{"Sample rate (NanoS)", Text4}, std::pair{"Recording time (ns)", Text7},
        std::pair{"Trace spacing", Text3}, std::pair{"Time zero at point", Text8}}) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(RichTextBox1, 2, 2, 6, 1);
  grid->addWidget(ProgressBar1, row++, 0, 1, 3);
  grid->addWidget(Command1, row, 2);
  RichTextBox1->setMinimumSize(300, 180);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  Text1->installEventFilter(this);

  connect(Command3, &QPushButton::clicked, this, &RamacWindow::Command3_Click);
  connect(Command1, &QPushButton::clicked, this, &RamacWindow::Command1_Click);
  connect(Text1, &QLineEdit::textChanged, this, &RamacWindow::Text1_Change);
}

bool RamacWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) {
    Lit_RAMAC();
    return true;
  }
  return ImporterWindow::eventFilter(watched, event);
}

void RamacWindow::Command3_Click() {
  Lit_RAMAC();
}

void RamacWindow::Text1_Change() {
  Text5->setText(to_qstring(default_output_name(to_std(Text1->text()))));
}

void RamacWindow::Lit_RAMAC() {
  ConversionState& st = state();
  const auto path = korvane::open_file_dialog(
      file_dialog("File selection", "Radar files|*.rd3|All files|*.*|", "*.rd3"));
  if (!path) return;
  Text1->setText(*path);
  st.Input_Path = to_std(*path);
  st.Current_Folder = std::filesystem::path(st.Input_Path).parent_path().string() + "/";
  Text5->setText(to_qstring(default_output_name(st.Input_Path)));
  Text6->setText("512");
  const uint64_t length = length_of_file(st.Input_Path).value_or(0);
  Text2->setText(to_qstring(korvane::number_text(static_cast<double>(length) / 1024.0)));
  const std::string header_name =
      st.Input_Path.substr(0, st.Input_Path.size() >= 3 ? st.Input_Path.size() - 3 : 0) + "rad";
  const auto found = korvane::find_file_nocase(header_name);
  if (!found) return;
  const auto text = korvane::read_whole_file(*found);
  if (!text) return;
  const std::string decoded = korvane::decode_text(*text);
  RichTextBox1->setPlainText(to_qstring(decoded));
  const RamacHeader header = read_ramac_header(decoded);
  Text6->setText(box_number(header.samples));
  Text2->setText(box_number(header.traces));
  Text4->setText(box_number(ramac_interval(header)));
  Text7->setText(box_number(header.window));
  Text3->setText(box_number(header.spacing));
  if (const auto other = ramac_window_interval_if_other(header)) {
    korvane::message_box(
        to_qstring("The FREQUENCY of the header gives a sample interval of " +
                   korvane::plain_text(*ramac_interval(header)) + " ns, its TIMEWINDOW / SAMPLES " +
                   korvane::plain_text(*other) + " ns: check the sample rate"),
        korvane::Buttons::kOk, korvane::Icon::kExclamation, to_qstring(std::string(kCheckTitle)));
  }
}

void RamacWindow::Command1_Click() {
  ConversionState& st = state();
  st.Input_Path = to_std(Text1->text());
  st.Output_Path = to_std(Text5->text());
  if (korvane::FileExists(st.Output_Path) != 0 &&
      korvane::message_box("Output file name already exists, kill this file ?",
                           korvane::Buttons::kYesNo, korvane::Icon::kQuestion,
                           to_qstring(std::string(kCheckTitle))) != korvane::Answer::kYes)
    return;
  std::optional<int16_t> dt;
  for (;;) {
    dt = korvane::to_int16(number_of(Text4) * 1000.0);
    if (!dt) {
      show_report(
          {ImportError::kOverflow,
           {},
           "a sampling rate of " + to_std(Text4->text().trimmed()) + " ns is above 32.767 ns"});
      return;
    }
    if (*dt != 0) break;
    const auto answer = korvane::input_box(" Enter the sampling rate (nanoS)",
                                           to_qstring(std::string(kCheckTitle)), "0");
    if (!answer) return;
    Text4->setText(*answer);
  }
  const auto removed = int16_of(Text8, "the time zero");
  if (!removed) return;
  const auto traces = int32_of(Text2, "the number of traces");
  if (!traces) return;
  auto ns = int16_of(Text6, "the number of samples");
  if (!ns) return;
  if (*ns == 0) {
    const auto asked = ask_nonzero(" Enter the number of sample per trace", "0", true);
    if (!asked) return;
    ns = static_cast<int16_t>(*asked);
    Text6->setText(digits(*ns));
  }
  if (*removed < 0 || *removed >= *ns) {
    show_report({ImportError::kOutOfRange,
                 {},
                 "the time zero must be 0 or more and below the samples per trace"});
    return;
  }
  if (*traces < 1) {
    show_report({ImportError::kOutOfRange, {}, "the number of traces must be 1 or more"});
    return;
  }
  const double spacing = number_of(Text3);
  const RecordTime time = thirty_day_file_time(st.Input_Path);
  st.Nb_Samples = *ns;
  st.Sample_Interval = *dt;
  ImportJob job{
      .records = {st.Input_Path},
      .channels = 1,
      .ns = *ns - *removed,
      .dt = *dt,
      .output = st.Output_Path,
      .style = {.one_record = true, .duse = 0, .nhs = 95, .nvs = 0},
      .finish = [spacing, time](korvane::TraceHeader& header, const ImporterTrace& trace) {
        uint8_t* b = header.bytes().data();
        const int32_t pos = korvane::to_int32_or(spacing * static_cast<double>(trace.trace - 1), 0);
        korvane::store_le_i32(b + 0, trace.trace);
        korvane::store_le_i32(b + 4, trace.trace);
        korvane::store_le_i32(b + 16, pos);
        korvane::store_le_i32(b + 24, trace.trace);
        korvane::store_le_i32(b + 36, pos);
        korvane::store_le_i16(b + 70, 1);
        korvane::store_le_i32(b + 72, pos);
        korvane::store_le_i32(b + 80, pos);
        korvane::store_le_i16(b + 156, time.year);
        korvane::store_le_i16(b + 158, time.day);
        korvane::store_le_i16(b + 160, time.hour);
        korvane::store_le_i16(b + 162, time.minute);
        korvane::store_le_f32(b + 180, static_cast<float>(spacing));
        korvane::store_le_f32(b + 188, static_cast<float>(spacing));
      }};
  job.repeat = *traces;
  if (!run(radar_line_job(job, 0, *traces, *ns), radar_trace_reader(0, *traces, *ns, *removed)))
    return;
  const uint64_t written = length_of_file(st.Output_Path).value_or(0);
  korvane::message_box(to_qstring("OK Conversion done " + st.Output_Path + "  " +
                                  korvane::number_text(static_cast<double>(written))));
}

}  // namespace conversion
