#include "conversion/suutil/record_windows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "conversion/suutil/su_combine.h"
#include "conversion/suutil/su_repairs.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using window_text::fixed_window;
using window_text::less_last;
using window_text::path_of;
using window_text::qs;
using window_text::text_lines;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

double number(const QLineEdit* box) {
  return korvane::leading_number(box->text().toStdString());
}
QString plain(double value) {
  return qs(korvane::plain_text(value));
}
QLineEdit* box(const char* name, const char* text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  return edit;
}

// The working files of the record appending, removed on every way out.
struct WorkFiles {
  std::vector<fs::path> paths;
  ~WorkFiles() {
    for (const fs::path& path : paths) {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  }
};

}  // namespace

// ---------------------------------------------------------------------------

StackTimeWindow::StackTimeWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("Stack_Time");
  setWindowTitle("Append traces");
  fixed_window(this);
  Command3 = new QPushButton("Input file");
  Command3->setObjectName("Command3");
  Text1 = box("Text1", " ");
  Command4 = new QPushButton("Output file");
  Command4->setObjectName("Command4");
  Text2 = box("Text2", " ");
  Text3 = box("Text3", "0");
  Text4 = box("Text4", "0");
  Text5 = box("Text5", "0");
  Text6 = box("Text6", "0");
  Text7 = box("Text7", "0");
  Text8 = box("Text8", "0");
  Text9 = box("Text9", "0");
  Text10 = box("Text10", "0");
  Command1 = new QPushButton("Process");
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("Info");
  Command2->setObjectName("Command2");
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);

  auto* column = new QVBoxLayout(this);
  for (auto [button, edit] : {std::pair{Command3, Text1}, std::pair{Command4, Text2}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(edit, 1);
    column->addLayout(row);
  }
  auto* grid = new QGridLayout;
  const std::pair<const char*, QLineEdit*> fields[] = {
      {"Number of samples / trace", Text3}, {"Sample interval (ms)", Text4},
      {"Recording time (ms)", Text5},       {"Time overlap (ms)", Text6},
      {"Number of records", Text7},         {"Channels / record", Text8},
      {"Number 1st record", Text9},         {"Overlap in samples", Text10}};
  for (int i = 0; i < 8; ++i) {
    fields[i].second->setFixedWidth(90);
    grid->addWidget(new QLabel(fields[i].first), i % 4, (i / 4) * 2);
    grid->addWidget(fields[i].second, i % 4, (i / 4) * 2 + 1);
  }
  column->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  column->addLayout(buttons);
  column->addWidget(ProgressBar1);
  resize(520, 260);
  connect(Command1, &QPushButton::clicked, this, &StackTimeWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &StackTimeWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &StackTimeWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &StackTimeWindow::Command4_Click);
  connect(Text6, &QLineEdit::textChanged, this, &StackTimeWindow::Text6_Change);
  connect(Text10, &QLineEdit::textChanged, this, &StackTimeWindow::Text10_Change);
}

void StackTimeWindow::Text10_Change() {
  const double interval = number(Text4);
  if (interval == 0) return;
  const QSignalBlocker block(Text6);
  Text6->setText(plain(number(Text10) * interval));
}

void StackTimeWindow::Text6_Change() {
  const double interval = number(Text4);
  if (interval == 0) return;
  const QSignalBlocker block(Text10);
  Text10->setText(plain(number(Text6) / interval));
}

void StackTimeWindow::Command3_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(
      file_dialog("SU file selection", "Record |*.SU*|All files|*.*|", "*.SU*", state_));
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = chosen->toStdString();
  Text1->setText(*chosen);
  Text2->setText(less_last(*chosen, 3) + "_stack.su");
  const auto input = read_stack_input(path_of(*chosen));
  if (!input) return;
  state_.Nb_Samples = input->ns;
  state_.Trace_Count = static_cast<int32_t>(std::min<int64_t>(input->trace_count, INT32_MAX));
  if (input->channels > 0) {
    state_.Channels_Per_Record = korvane::to_int16_or(input->channels, state_.Channels_Per_Record);
  }
  Text8->setText(QString::number(state_.Channels_Per_Record));
  if (state_.Channels_Per_Record != 0) {
    Text7->setText(plain(static_cast<double>(input->trace_count) / state_.Channels_Per_Record));
  }
  Text3->setText(QString::number(input->ns));
  Text4->setText(plain(input->dt / 1000.0));
  Text5->setText(plain(input->dt / 1000.0 * input->ns));
  Text9->setText(QString::number(input->fldr));
  if (state_.Channels_Per_Record == 0) state_.Channels_Per_Record = 1;
}

void StackTimeWindow::Command4_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(
      file_dialog("SU file selection", "Record |*.SU*|All files|*.*|", "*.SU*", state_));
  if (!chosen || chosen->isEmpty()) return;
  state_.Output_Path = chosen->toStdString();
  Text2->setText(*chosen);
}

void StackTimeWindow::Command1_Click() {
  const QString input_text = Text1->text().trimmed();
  const QString output_text = Text2->text().trimmed();
  state_.Input_Path = input_text.toStdString();
  state_.Output_Path = output_text.toStdString();
  auto refuse = [](const QString& text) {
    korvane::message_box(text, Buttons::kOk, Icon::kCritical, check_title());
  };
  if (input_text.isEmpty() || output_text.isEmpty()) {
    korvane::message_box("No file selected", Buttons::kOk, Icon::kNone, qs(kProgramTitle));
    return;
  }
  const fs::path input = path_of(input_text);
  const fs::path output = path_of(output_text);
  const auto rounded = [](double value) { return korvane::to_int32_or(value, 0); };
  const int32_t channels = rounded(number(Text8));
  const int32_t records = rounded(number(Text7));
  const int32_t ns = rounded(number(Text3));
  const int32_t dt = rounded(number(Text4) * 1000);
  const int32_t kept = rounded(ns - number(Text10));
  const int32_t first_record = rounded(number(Text9));
  if (channels < 1 || records < 1 || ns < 1 || dt < 1 || dt > 32767 || kept < 1 || kept > ns) {
    refuse("Check the channels, records, samples, sample interval and overlap: each must be 1 "
           "or more, and the overlap below the samples of a record");
    return;
  }
  if (static_cast<int64_t>(records) * kept > 32767) {
    refuse("Impossible > 36000samples!");
    return;
  }
  if (same_file(input, output)) {
    refuse("The output must be another file than the input");
    return;
  }
  state_.Channels_Per_Record = static_cast<int16_t>(std::min(channels, 32767));
  state_.Trace_Count = channels * std::min(records, INT32_MAX / std::max(channels, 1));
  const auto headers = channel_headers(input, channels);
  if (!headers) {
    refuse(input_text + ": " + qs(headers.error().detail) + " cannot be read");
    return;
  }
  if (!output_consent_.may_replace(output_text)) return;
  // Working files beside the input, or in the work folder when its folder
  // cannot be written.
  QString base = less_last(input_text, 3);
  const fs::path folder = input.has_parent_path() ? input.parent_path() : fs::path(".");
  if (::access(folder.c_str(), W_OK) != 0) {
    auto work = korvane::writable_folder_for_outputs();
    base = QString::fromStdString(((work ? *work : korvane::work_folder()) /
                                   input.filename()).string());
    base = less_last(base, 3);
  }
  const fs::path cut = path_of(base + "_new.su");
  const fs::path sorted = path_of(base + "_sort.su");
  const fs::path channel = path_of(base + "_temp.su");
  WorkFiles work{{cut, sorted, channel}};
  const korvane::WaitCursor wait;
  setEnabled(false);
  struct Enable {
    QWidget* window;
    ~Enable() { window->setEnabled(true); }
  } enable{this};

  auto run = [&](sutools::ToolPipeline pipeline, BatchOptions options = {}) {
    const BatchResult result = Run_SU_Batch({std::move(pipeline)}, ShowMode::kMinimised, options,
                                            state_);
    if (!result.ok() && result.outcome != BatchOutcome::kNotStarted) {
      refuse(failure_text("Processing stopped:", result));
    }
    return result.ok();
  };
  if (!run({.inputs = {input},
            .tools = {{"suwind", {"itmin=0", "nt=" + std::to_string(kept)}}},
            .output = cut})) {
    return;
  }
  korvane::message_box("Overlap samples have been removed from then Input file", Buttons::kOk,
                       Icon::kInformation, check_title());
  if (!run({.inputs = {cut}, .tools = {{"susort", {"tracf", "fldr"}}}, .output = sorted})) return;
  korvane::message_box("Shortened Input file has been sorted by trace number !", Buttons::kOk,
                       Icon::kInformation, check_title());

  auto out = korvane::OutputFile::create(output);
  if (!out) {
    refuse(qs(out.error().detail));
    return;
  }
  ProgressBar1->setRange(1, channels + 1);
  for (int32_t c = 1; c <= channels; ++c) {
    ProgressBar1->setValue(c);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    BatchOptions options;
    options.expected = {{.traces = records}};
    if (!run({.inputs = {sorted},
              .tools = {{"suwind",
                         {"key=tracf", "min=" + std::to_string(c), "max=" + std::to_string(c)}}},
              .output = channel},
             options)) {
      return;
    }
    if (auto added = append_long_trace(channel, (*headers)[static_cast<size_t>(c - 1)], c,
                                       first_record, records, kept, static_cast<int16_t>(dt), *out);
        !added) {
      refuse("Processing stopped: " + qs(added.error().detail));
      return;
    }
  }
  if (auto committed = out->commit(); !committed) {
    refuse("Processing stopped: " + qs(committed.error().detail));
    return;
  }
  output_consent_.allow_rewrite(output_text);
  ProgressBar1->setValue(channels + 1);
  korvane::message_box("Processing OK, Saved as " + output_text, Buttons::kOk,
                       Icon::kInformation, check_title());
}

void StackTimeWindow::Command2_Click() {
  korvane::message_box(
      text_lines({" How to use STACK TIME MODULE", "",
             "You can use this module to add all traces 1,2,xxx of different record   ",
             "to produce a long time record",
             "This module is usefull to produce long record from small time records.", "",
             "You can have or not a time overlap"},
            state_.CrLf),
      Buttons::kOk, Icon::kInformation, check_title());
}

// ---------------------------------------------------------------------------

SubtractWindow::SubtractWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("substract");
  setWindowTitle("Subtraction file module");
  fixed_window(this);
  Command1 = new QPushButton("SU File 1");
  Command1->setObjectName("Command1");
  Text1 = box("Text1", "");
  Check1 = new QCheckBox;
  Check1->setObjectName("Check1");
  Command2 = new QPushButton("SU File 2");
  Command2->setObjectName("Command2");
  Text2 = box("Text2", "");
  Check2 = new QCheckBox;
  Check2->setObjectName("Check2");
  Command3 = new QPushButton("Output SU file");
  Command3->setObjectName("Command3");
  Text3 = box("Text3", "");
  Command4 = new QPushButton("Info");
  Command4->setObjectName("Command4");
  Command5 = new QPushButton("Substract File2 from file 1");
  Command5->setObjectName("Command5");
  Command7 = new QPushButton("Add File 1 and File 2");
  Command7->setObjectName("Command7");
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  for (QLineEdit* edit : {Text1, Text2, Text3}) edit->setAlignment(Qt::AlignRight);

  auto* grid = new QGridLayout;
  const std::tuple<QPushButton*, QLineEdit*, QCheckBox*> rows[] = {
      {Command1, Text1, Check1}, {Command2, Text2, Check2}, {Command3, Text3, nullptr}};
  int row = 0;
  for (auto [button, edit, check] : rows) {
    button->setFixedWidth(120);
    grid->addWidget(button, row, 0);
    grid->addWidget(edit, row, 1);
    if (check != nullptr) grid->addWidget(check, row, 2);
    ++row;
  }
  grid->addWidget(new QLabel("Inverse"), row, 2);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command4);
  buttons->addWidget(Command5);
  buttons->addWidget(Command7);
  column->addLayout(buttons);
  column->addWidget(ProgressBar1);
  resize(455, 170);
  connect(Command1, &QPushButton::clicked, this, &SubtractWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &SubtractWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &SubtractWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &SubtractWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &SubtractWindow::Command5_Click);
  connect(Command7, &QPushButton::clicked, this, &SubtractWindow::Command7_Click);

  if (!state_.Current_File.empty()) {
    const QString current = QString::fromStdString(state_.Current_File);
    Text1->setText(current);
    Text3->setText(less_last(current, 3) + "_sub.su");
    Check_Folder_Spaces(state_.Current_File, state_.Current_Folder);
  }
}

namespace {
std::optional<QString> choose_su(const ConversionState& state) {
  return korvane::open_file_dialog(
      file_dialog("SU File selection", "SU File |*.SU|All files|*.*|", "*.SU", state));
}
}  // namespace

void SubtractWindow::Command1_Click() {
  const std::optional<QString> chosen = choose_su(state_);
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = chosen->toStdString();
  Text1->setText(*chosen);
  Text3->setText(less_last(*chosen, 3) + "_sub.su");
}

void SubtractWindow::Command2_Click() {
  const std::optional<QString> chosen = choose_su(state_);
  if (chosen && !chosen->isEmpty()) Text2->setText(*chosen);
}

void SubtractWindow::Command3_Click() {
  const std::optional<QString> chosen = choose_su(state_);
  if (!chosen || chosen->isEmpty()) return;
  state_.Output_Path = chosen->toStdString();
  Text3->setText(*chosen);
}

void SubtractWindow::Command4_Click() {
  const std::string& crlf = state_.CrLf;
  korvane::message_box(
      text_lines({" How to use SUBSTRACTION MODULE", "",
             "You can use this module to substract 2 files  ",
             "Amplitudes of all samples of File2  will be subsbtract or added from File1 ",
             "You can check what has been removed during any filtering or processing.", "",
             "This module can also be used to enhance S waves "},
            crlf),
      Buttons::kOk, Icon::kInformation, check_title());
}

void SubtractWindow::Command5_Click() {
  combine(true);
}
void SubtractWindow::Command7_Click() {
  combine(false);
}

void SubtractWindow::combine(bool subtract) {
  const float f1 = Check1->isChecked() ? -1.0f : 1.0f;
  const float f2 = Check2->isChecked() ? -1.0f : 1.0f;
  const QString file1 = Text1->text();
  const QString file2 = Text2->text();
  state_.Input_Path = file1.toStdString();
  auto error = [](const QString& text) {
    korvane::message_box(text, Buttons::kOk, Icon::kCritical, check_title());
  };
  if (korvane::FileExists(file1.toStdString()) == 0) {
    error("Input file 1 does not exists");
    return;
  }
  if (korvane::FileExists(file2.toStdString()) == 0) {
    error("Input file 2 does not exists");
    return;
  }
  const QString output = Text3->text().trimmed();
  state_.Output_Path = output.toStdString();
  std::error_code size_error;
  if (fs::file_size(path_of(file1), size_error) != fs::file_size(path_of(file2), size_error)) {
    error("File1 must have the same size as File2");
    return;
  }
  if (output.isEmpty()) {
    korvane::message_box("No file selected", Buttons::kOk, Icon::kNone, qs(kProgramTitle));
    return;
  }
  if (same_file(path_of(output), path_of(file1)) || same_file(path_of(output), path_of(file2))) {
    error("The output must be another file than File1 and File2");
    return;
  }
  if (korvane::FileExists(state_.Output_Path) != 0 &&
      korvane::message_box(output + " This file already exists, overwrite ?", Buttons::kYesNo,
                           Icon::kQuestion, check_title()) != Answer::kYes) {
    return;
  }
  korvane::message_box("Copying file, please wait", Buttons::kOk, Icon::kExclamation,
                       check_title());
  auto first = korvane::SuFile::open(path_of(file1), korvane::FileAccess::kReadOnly);
  if (first) {
    state_.Nb_Samples = first->ns();
    state_.Trace_Count = korvane::to_int32_or(
        korvane::nearest(static_cast<double>(first->file_bytes()) /
                         static_cast<double>(first->trace_bytes())),
        0);
  }
  ProgressBar1->setRange(0, korvane::to_int32_or(korvane::nearest(state_.Trace_Count / 5.0), 0));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  korvane::Status done;
  {
    const korvane::WaitCursor wait;
    done = combine_su_files(path_of(file1), path_of(file2), path_of(output), f1, f2, subtract,
                            [this](int64_t traces, int64_t) {
                              ProgressBar1->setValue(korvane::to_int32_or(
                                  korvane::nearest(static_cast<double>(traces) / 5.0), 0));
                              QCoreApplication::processEvents(
                                  QEventLoop::ExcludeUserInputEvents);
                              return true;
                            });
  }
  ProgressBar1->hide();
  if (!done) {
    error("The files could not be combined, the output is unchanged: " +
          qs(done.error().detail));
    return;
  }
  korvane::message_box("Substraction done !", Buttons::kOk, Icon::kInformation, check_title());
}

}  // namespace conversion
