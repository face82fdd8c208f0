// The `ASCII2SU` window: its controls and the conversion of the table.
#include "conversion/importers/ascii_table_window.h"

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
#include "conversion/importers/ascii_items.h"
#include "conversion/importers/ascii_table_file.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {

QString ascii_table_info_text() {
  return QString(
      " ASCII SEISMIC FILE CONVERSION\r\n"
      " This module will convert ASCII file to SU format \r\n"
      " DATA must be in column and with a comma as delimiter ! \r\n"
      " You must only select ASCII file and the output file name\r\n"
      " Number of samples per trace, sample rate and number of traces input is necessary ! \r\n"
      "  \r\n");
}

namespace {

korvane::FileDialogOptions table_dialog() {
  return file_dialog("ASCII file selection", "TXT file |*.TXT");
}

}  // namespace

namespace {

// ask_nonzero with its answer shown in `box`.
std::optional<int32_t> ask_into(QLineEdit* box, const QString& prompt, const QString& proposed,
                                bool sixteen) {
  const auto value = ask_nonzero(prompt, proposed, sixteen);
  if (value) box->setText(digits(*value));
  return value;
}

// A radar sample interval in ns asked until it gives a dt word (ns x 1000)
// other than 0 that fits 16 bits; the answer is shown in `box`. No value on
// Cancel.
std::optional<int16_t> ask_radar_interval(QLineEdit* box, const QString& proposed) {
  for (;;) {
    const auto answer = korvane::input_box("Enter the sampling rate (ns)", check_title(), proposed);
    if (!answer) return std::nullopt;
    if (const auto word = radar_dt_word(korvane::leading_number(to_std(*answer)))) {
      box->setText(answer->trimmed());
      return word;
    }
  }
}

}  // namespace

Ascii2SuWindow::Ascii2SuWindow(QWidget* parent)
    : ImporterWindow("ASCII2SU", "ASCII to SU", parent) {
  Command1 = add_button("Command1", "Input file");
  Command2 = add_button("Command2", "Output file");
  Command3 = add_button("Command3", "Convert");
  Command4 = add_button("Command4", "Exit");
  Command5 = add_button("Command5", "Info");
  Text1 = add_text_box("Text1", " ");
  Text3 = add_text_box("Text3", "512");
  Text4 = add_text_box("Text4", "0");
  Text5 = add_text_box("Text5", "0");
  Text2->setToolTip({});
  Check1 = new QCheckBox("DZT Radar file", this);
  Check1->setObjectName("Check1");
  List1->hide();  // one table, no list

  auto* grid = new QGridLayout(this);
  grid->addWidget(Text1, 0, 0, 1, 2);
  grid->addWidget(Command1, 0, 2);
  grid->addWidget(Text2, 1, 0, 1, 2);
  grid->addWidget(Command2, 1, 2);
  int row = add_labelled_boxes(
      grid, 2, {{"Number of samples", Text3}, {"Sample rate", Text4}, {"Trace number", Text5}});
  grid->addWidget(Check1, 2, 2);
  grid->addWidget(ProgressBar1, row++, 0, 1, 3);
  grid->addWidget(Command5, row, 0);
  grid->addWidget(Command4, row, 1);
  grid->addWidget(Command3, row, 2);
  Text1->setMinimumWidth(320);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, &Ascii2SuWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Ascii2SuWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Ascii2SuWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Ascii2SuWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &Ascii2SuWindow::Command5_Click);
}

void Ascii2SuWindow::Command1_Click() {
  ConversionState& st = state();
  const auto path = korvane::open_file_dialog(table_dialog());
  if (!path) return;
  st.Input_Path = to_std(*path);
  Text1->setText(*path);
  Text2->setText(to_qstring(default_output_name(st.Input_Path)));
  st.Output_Path = to_std(Text2->text());

  int32_t ns = 0;
  int16_t rate = 0;
  if (Check1->isChecked()) {
    std::optional<std::filesystem::path> dzt = korvane::find_side_file(st.Input_Path, ".DZT");
    if (!dzt) {
      const auto chosen = korvane::open_file_dialog(table_dialog());
      if (!chosen) return;
      dzt = to_std(*chosen);
    }
    const std::string header = read_file_start(*dzt, kDztFieldBytes).value_or(std::string());
    const auto fields = read_dzt_fields(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(header.data()), header.size()));
    if (fields) {
      ns = fields->ns;
      Text3->setText(digits(ns));
      if (const auto from_header = dzt_interval(*fields)) {
        Text4->setText(to_qstring(from_header->text));
        rate = from_header->dt_word;
      }
    }
  }
  const auto text = korvane::read_whole_file(st.Input_Path, kMaxTableBytes);
  const int64_t items = text ? count_items(*text) : 0;

  if (ns == 0) {
    const auto asked = ask_into(Text3, "Enter the number of samples / trace", "512", true);
    if (!asked) return;
    ns = *asked;
  }
  st.Nb_Traces = korvane::to_int32_or(korvane::nearest(static_cast<double>(items) / ns), 0);
  if (st.Nb_Traces == 0) {
    const auto asked = ask_into(Text5, "Enter the number of  traces", "0", false);
    if (!asked) return;
    st.Nb_Traces = *asked;
  }
  Text5->setText(digits(st.Nb_Traces));
  if (rate != 0) return;
  if (Check1->isChecked()) {
    ask_radar_interval(Text4, "0.1");
  } else {
    ask_into(Text4, "Enter the sampling rate (ns)", "100", true);
  }
}

void Ascii2SuWindow::Command2_Click() {
  korvane::FileDialogOptions options =
      file_dialog("KGS Integer File selection", "SU File |*.SU|All files|*.*|", "*.SU");
  // No question in the dialog: the window asks its own before it converts,
  // for a name typed in the box as well.
  options.overwrite_prompt = false;
  if (const auto path = korvane::save_file_dialog(options)) Text2->setText(*path);
}

void Ascii2SuWindow::Command3_Click() {
  convert_ascii();
}

void Ascii2SuWindow::convert_ascii() {
  ConversionState& st = state();
  st.Output_Path = to_std(Text2->text());
  st.Input_Path = to_std(Text1->text());
  const bool radar = Check1->isChecked();
  auto ns = int16_of(Text3, "the number of samples");
  if (!ns) return;
  const auto traces = int32_of(Text5, "the trace number");
  if (!traces) return;
  // In radar mode the box holds the interval in ns and dt is ns x 1000, as
  // the other radar importers write it; else dt is the box as typed.
  auto rate = radar ? std::optional<int16_t>(
                          radar_dt_word(korvane::leading_number(to_std(Text4->text()))).value_or(0))
                    : int16_of(Text4, "the sample rate");
  if (!rate) return;
  st.Nb_Traces = *traces;
  if (*ns == 0) {
    const auto asked = ask_into(Text3, "Enter the number of samples / trace", "0", true);
    if (!asked) return;
    ns = static_cast<int16_t>(*asked);
  }
  if (st.Nb_Traces == 0) {
    const auto asked = ask_into(Text5, "Enter the number of traces", "0", false);
    if (!asked) return;
    st.Nb_Traces = *asked;
  }
  if (*rate == 0) {
    if (radar) {
      rate = ask_radar_interval(Text4, "0");
      if (!rate) return;
    } else {
      const auto asked = ask_into(Text4, "Enter the sampling rate (ns)", "0", true);
      if (!asked) return;
      rate = static_cast<int16_t>(*asked);
    }
  }
  if (korvane::FileExists(st.Input_Path) == 0) {
    korvane::message_box("Input file does not exists!", korvane::Buttons::kOk,
                         korvane::Icon::kCritical, check_title());
    return;
  }
  if (*ns < 1 || st.Nb_Traces < 1) {
    show_report(
        {ImportError::kOutOfRange, {}, "the numbers of samples and traces must be 1 or more"});
    return;
  }
  if (!may_replace_output(st.Output_Path)) return;
  if (auto failure = check_ascii_table(st.Input_Path, st.Nb_Traces, *ns)) {
    show_report(*failure);
    return;
  }
  const ImportJob job{.records = {st.Input_Path},
                      .channels = st.Nb_Traces,
                      .ns = *ns,
                      .dt = *rate,
                      .output = st.Output_Path,
                      .style = {.one_record = true, .nhs = static_cast<int16_t>(radar ? 95 : 1)}};
  if (!run(job, ascii_table_reader(radar, job.channels, job.ns))) return;
  show_recorded(st.Output_Path);
}

void Ascii2SuWindow::Command4_Click() {
  close();
}

void Ascii2SuWindow::Command5_Click() {
  show_info(ascii_table_info_text());
}

}  // namespace conversion
