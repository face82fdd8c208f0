#include "conversion/suutil/vibroseis_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "conversion/suutil/su_repairs.h"
#include "conversion/suutil/vibroseis.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Buttons;
using korvane::Icon;
using window_text::less_last;
using window_text::path_of;
using window_text::qs;

QLineEdit* box(const char* name, const char* text, const char* keys = nullptr) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  if (keys != nullptr) korvane::install_key_filter(edit, keys);
  return edit;
}

QString signed_text(double value) {
  return qs(korvane::number_text(value));
}

void remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

void remove_work_files(const CorrelationFiles& files) {
  for (const fs::path& path : files.in_removal_order()) remove_quietly(path);
}

// Where the private folder of the working files is made: the system's
// temporary folder, else the work folder.
fs::path work_files_parent() {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (!error && ::access(temporary.c_str(), W_OK) == 0) return temporary;
  auto work = korvane::writable_folder_for_outputs();
  return work ? *work : korvane::work_folder();
}

QString plan_problem_text(const PlanCheck& check) {
  switch (check.problem) {
    case PlanProblem::kNone:
      return {};
    case PlanProblem::kNotANumber:
      return "The " + qs(check.field) + " must be a number" +
             (check.field.find("length") == std::string::npos ? QString(" without fraction")
                                                              : QString(" of 0 or more"));
    case PlanProblem::kTooFewChannels:
      return "A gather needs the pilot and at least one geophone trace: 2 traces or more";
    case PlanProblem::kNoInterval:
      return "The sample rate must be 1 microsecond or more";
    case PlanProblem::kSweepOverLimit:
      return " SUXCOR does not accept more than 16'000 samples/trace";
    case PlanProblem::kEmptySweep:
      return "The sweep length gives no sample";
    case PlanProblem::kEmptyLength:
      return "The correlated file length gives no sample";
    case PlanProblem::kTooManySamples:
      return "The correlated file length gives more than 32767 samples/trace";
    case PlanProblem::kNoRecordRange:
      return "The first record (FLDR) is above the last one: there is no record to correlate";
  }
  return {};
}

}  // namespace

VibroseisWindow::VibroseisWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("vibroseis");
  setWindowTitle("VibroSeis correlation");
  window_text::fixed_window(this);
  Command1 = new QPushButton("Uncorrelated SU file");
  Command1->setObjectName("Command1");
  Text1 = box("Text1", " ");
  Text1->setEnabled(false);
  Command2 = new QPushButton("Correlated SU file");
  Command2->setObjectName("Command2");
  Text2 = box("Text2", " ");
  Text8 = box("Text8", "1");
  Text9 = box("Text9", "1000", "0123456789");
  Text3 = box("Text3", "1");
  Text4 = box("Text4", "60", "0123456789");
  Text4->setEnabled(false);
  Text7 = box("Text7", "500", "0123456789");
  Text7->setEnabled(false);
  Text10 = box("Text10", "1024", "0123456789");
  Text10->setEnabled(false);
  Text5 = box("Text5", "16000", "0123456789");
  Text6 = box("Text6", "2000", "0123456789");
  Check1 = new QCheckBox("Display SU batch");
  Check1->setObjectName("Check1");
  Check1->setChecked(true);
  Text11 = new QLabel(" ");
  Text11->setObjectName("Text11");
  QFont status_font("Arial");
  status_font.setPointSizeF(11.25);
  Text11->setFont(status_font);
  QPalette blue = Text11->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Text11->setPalette(blue);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  Command3 = new QPushButton("Start correlation");
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("INFO");
  Command4->setObjectName("Command4");
  Batch = new QPlainTextEdit;
  Batch->setObjectName("Batch");
  Batch->setReadOnly(true);
  Batch->setLineWrapMode(QPlainTextEdit::NoWrap);
  Batch->setMinimumHeight(120);

  auto* column = new QVBoxLayout(this);
  for (auto [button, edit] : {std::pair{Command1, Text1}, std::pair{Command2, Text2}}) {
    auto* row = new QHBoxLayout;
    button->setFixedWidth(150);
    row->addWidget(button);
    row->addWidget(edit, 1);
    column->addLayout(row);
  }
  auto* grid = new QGridLayout;
  const std::pair<const char*, QLineEdit*> fields[] = {
      {"First record (FLDR) to correlate", Text8},
      {"Last record (FLDR) to correlate", Text9},
      {"Pilot trace number", Text3},
      {"Traces on a gather (including pilot)", Text4},
      {"Sample rate (microS)", Text7},
      {"Samples / trace", Text10},
      {"Sweep lenght in ms to be used for correlation", Text5},
      {"Correlated file length in ms", Text6}};
  int row = 0;
  for (const auto& [label, edit] : fields) {
    edit->setFixedWidth(90);
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  column->addLayout(grid);
  column->addWidget(Check1);
  column->addWidget(Text11);
  column->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command3);
  buttons->addWidget(Command4);
  column->addLayout(buttons);
  column->addWidget(Batch, 1);
  resize(620, 560);

  connect(Command1, &QPushButton::clicked, this, &VibroseisWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &VibroseisWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &VibroseisWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &VibroseisWindow::Command4_Click);
  connect(Check1, &QCheckBox::clicked, this, &VibroseisWindow::Check1_Click);

  if (korvane::FileExists(state_.Current_File) == 1) {
    Text1->setText(qs(state_.Current_File));
    lecture_non_correle();
  }
}

void VibroseisWindow::lecture_non_correle() {
  state_.Current_File = Text1->text().toStdString();
  const fs::path input = path_of(Text1->text());
  const korvane::Result<UncorrelatedFile> read = read_uncorrelated(input);
  if (!read) return;
  state_.Nb_Samples = read->ns;
  state_.Sample_Interval = read->sample_interval;
  int16_t kind = 0;
  (void)Analyse_Channels(input, state_.Trace_Count, state_.Channels_Per_Record, kind, state_);

  const double dt = read->sample_interval;
  Text2->setText(less_last(Text1->text(), 3) + "_corr.su");
  Text4->setText(QString::number(state_.Channels_Per_Record));
  Text5->setText(qs(korvane::plain_text(dt / 1000 * read->ns)));
  Text6->setText(qs(korvane::plain_text(dt / 10000 * read->ns)));
  Text7->setText(QString::number(read->sample_interval));
  Text8->setText(QString::number(read->first_record));
  Text9->setText(QString::number(read->last_record));
  Text10->setText(QString::number(read->ns));
}

void VibroseisWindow::Command1_Click() {
  Check_Folder_Spaces(state_.Current_File, state_.Current_Folder);
  const std::optional<QString> chosen =
      korvane::open_file_dialog(file_dialog("SU raw data file ", "SU files|*.SU|", "*.SU", state_));
  if (!chosen || chosen->isEmpty()) return;
  state_.Current_File = chosen->toStdString();
  Text1->setText(*chosen);
  lecture_non_correle();
}

void VibroseisWindow::Command2_Click() {
  Check_Folder_Spaces(state_.Current_File, state_.Current_Folder);
  korvane::FileDialogOptions options =
      file_dialog("SU raw data file ", "SU files|*.SU|", "*.SU", state_);
  const std::optional<QString> chosen = korvane::save_file_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  output_consent_.chosen_in_dialog(*chosen);
  Text2->setText(*chosen);
}

void VibroseisWindow::Command4_Click() {
  const QString crlf = qs(state_.CrLf);
  korvane::message_box(
      "SEISMIC RECORD CORRELAION" + crlf + crlf +
      window_text::text_lines(
          {"This module will correlate VibroSeis data  ",
           "Fisrt enter all requested parameters in the module",
           " 1.- All field record are extracted from the SU file  ",
           "2.- The pilot trace is recorded in a separate file", "3.- Correlation use SUXCOR.EXE ",
           "4.- Correlared records are grouped in a new SU file"},
          state_.CrLf));
}

void VibroseisWindow::Check1_Click() {
  Batch->setVisible(Check1->isChecked());
}

void VibroseisWindow::refuse(const QString& text) {
  korvane::message_box(text, Buttons::kOk, Icon::kCritical, check_title());
}

void VibroseisWindow::Command3_Click() {
  if (su_batch_running()) return;
  done_ = false;
  Command3->setEnabled(false);
  running_ = true;
  correlate();
  running_ = false;
  Command3->setEnabled(true);
  // A completed run unloads the window.
  if (done_) close();
}

void VibroseisWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void VibroseisWindow::correlate() {
  const QString input_text = Text1->text().trimmed();
  const QString output_text = Text2->text().trimmed();
  state_.Current_File = input_text.toStdString();
  state_.Output_Path = output_text.toStdString();
  const PlanCheck check = check_correlation({.channels = Text4->text().toStdString(),
                                             .sample_interval = Text7->text().toStdString(),
                                             .first_record = Text8->text().toStdString(),
                                             .last_record = Text9->text().toStdString(),
                                             .sweep_ms = Text5->text().toStdString(),
                                             .correlated_ms = Text6->text().toStdString()});
  if (check.problem != PlanProblem::kNone) {
    refuse(plan_problem_text(check));
    return;
  }
  const CorrelationPlan& plan = check.plan;
  state_.Channels_Per_Record = plan.channels;
  state_.Sample_Interval = plan.sample_interval;
  state_.Nb_Samples = plan.sweep_samples;

  const fs::path input = path_of(input_text);
  const fs::path output = path_of(output_text);
  if (korvane::FileExists(state_.Current_File) == 0) {
    refuse(input_text + " does not exists!");
    return;
  }
  if (output_text.isEmpty() || same_file(input, output)) {
    refuse("The correlated SU file must be another file than the uncorrelated one");
    return;
  }
  Check_Folder_Spaces(state_.Current_File, state_.Current_Folder);

  const auto records = [&] {
    const korvane::WaitCursor wait;
    return scan_records(input, plan.channels, [](int64_t, int64_t) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  }();
  if (!records) {
    refuse(input_text + ": " + qs(records.error().detail) +
           " cannot be correlated (whole traces of one length are needed)");
    return;
  }
  const UncorrelatedFile layout = read_uncorrelated(input).value_or(UncorrelatedFile{});
  if (!fits_the_tools(plan, layout.ns)) {
    refuse("A sweep of" + signed_text(plan.sweep_samples) + " samples and traces of" +
           signed_text(layout.ns) + " samples give more than 32767 samples/trace");
    return;
  }
  std::vector<RecordTraces> range;
  for (const RecordTraces& record : *records) {
    if (record.record >= plan.first_record && record.record <= plan.last_record) {
      range.push_back(record);
    }
  }
  if (range.empty()) {
    refuse("No record of FLDR" + signed_text(plan.first_record) + " to" +
           signed_text(plan.last_record) + " in " + input_text);
    return;
  }
  // Nothing is written until the user lets the output replace a file of that name.
  if (!output_consent_.may_replace(output_text)) return;
  const korvane::WaitCursor wait;
  // The working files live in a folder of this run's own, gone with it.
  const korvane::Result<WorkFolder> work = WorkFolder::create(work_files_parent());
  if (!work) {
    refuse("No folder for the working files: " + qs(work.error().detail) + ", " + output_text +
           " was not written");
    return;
  }
  const CorrelationFiles files = correlation_files(work->path());

  const int64_t span = std::max<int64_t>(int64_t{plan.last_record} - plan.first_record, 1);
  ProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(span, INT32_MAX)));
  ProgressBar1->setValue(0);
  Text11->setText("Working on FLDR " + signed_text(plan.first_record));
  Batch->clear();

  // The records gather in the working folder; the output takes them only
  // when every record is in.
  const fs::path gathered = work->path() / "gathered.su";

  for (const RecordTraces& record : range) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ProgressBar1->setValue(static_cast<int>(std::min<int64_t>(
        int64_t{record.record} - plan.first_record + 1, ProgressBar1->maximum())));
    Text11->setText("Working on FLDR " + signed_text(record.record));
    const QString fldr = "FLDR" + signed_text(record.record);
    if (record.pilots == 0 || record.geophones == 0) {
      refuse(fldr + ": the record has no " +
             (record.pilots == 0
                  ? QString("pilot trace (channel 1)")
                  : QString("geophone trace (channels 2 to") + signed_text(plan.channels) + ")") +
             ", " + output_text + " was not written");
      return;
    }
    const auto pipelines = record_pipelines(input, files, record, plan);
    for (const auto& pipeline : pipelines) Batch->appendPlainText(qs(pipeline_text(pipeline)));
    const BatchResult run =
        Run_SU_Batch(pipelines, Check1->isChecked() ? ShowMode::kNormal : ShowMode::kHidden,
                     {.expected = record_expectation(record)}, state_);
    if (!run.ok()) {
      remove_work_files(files);
      Batch->appendPlainText(fldr + ": failed, " + qs(run.detail));
      if (run.outcome == BatchOutcome::kFailed) {
        refuse(failure_text(fldr + ": the correlation failed, " + output_text + " was not written",
                            run));
      }
      return;
    }
    const bool first_record = &record == &range.front();
    korvane::Status added = first_record ? Concat_Files(files.correlated, fs::path(), gathered)
                                         : Concat_Files(gathered, files.correlated, gathered);
    remove_work_files(files);
    if (!added) {
      refuse(qs(added.error().detail) + " cannot be written, " + output_text + " was not written");
      return;
    }
    Batch->appendPlainText(fldr + ":" + signed_text(static_cast<double>(record.geophones)) +
                           " traces correlated");
  }
  if (korvane::Status placed = Concat_Files(gathered, fs::path(), output); !placed) {
    refuse(output_text + " cannot be written: " + qs(placed.error().detail));
    return;
  }
  output_consent_.allow_rewrite(output_text);
  korvane::message_box("Correlation done, " + output_text + " has been recorded ", Buttons::kOk,
                       Icon::kInformation, check_title());
  done_ = true;
}

}  // namespace conversion
