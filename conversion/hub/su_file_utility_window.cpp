#include "conversion/hub/su_file_utility_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

QString title() {
  return QString::fromUtf8(kCheckTitle.data(), static_cast<qsizetype>(kCheckTitle.size()));
}

void box(const QString& text, korvane::Icon icon) {
  korvane::message_box(text, korvane::Buttons::kOk, icon, title());
}

using korvane::qs;

std::string text_of(const QLineEdit* edit) {
  return edit->text().toStdString();
}

korvane::FileDialogOptions su_dialog() {
  return korvane::FileDialogOptions{
      .title = "SU File selection", .file_name = "*.SU", .filter = "SU File |*.SU|All files|*.*|"};
}

}  // namespace

SuFileUtilityWindow::SuFileUtilityWindow(ConversionState& state) : state_(state) {
  setObjectName("rezize");
  setWindowTitle("SU file utility");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  layout->addWidget(SSTab1);

  const auto make_page = [this](const char* caption, std::initializer_list<const char*> notes) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const char* note : notes) {
      auto* label = new QLabel(note, page);
      label->setWordWrap(true);
      grid->addWidget(label, row++, 0, 1, 2);
    }
    SSTab1->addTab(page, caption);
    return grid;
  };
  const auto add_box = [](QGridLayout* grid, QLineEdit*& edit, const char* name, const char* label,
                          bool locked) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label), row, 0);
    edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(locked);
    grid->addWidget(edit, row, 1);
  };

  QGridLayout* info = make_page(
      "File info", {"You can see on this pannel the important parameters of the original SU file",
                    "You cannot mix SU file with different sample rate or number of samples / "
                    "trace !"});
  add_box(info, Text3, "Text3", "Number of record", true);
  add_box(info, Text4, "Text4", "Number of channel", true);
  add_box(info, Text8, "Text8", "Total trace number", true);
  add_box(info, Text5, "Text5", "Number of  sample/trace", true);
  add_box(info, Text6, "Text6", "Sample rate (microS)", true);
  add_box(info, Text7, "Text7", "Recording time (ms)", true);

  QGridLayout* time = make_page(
      "Time adjustment", {"Use this module to change the recording time of the original SU file"});
  add_box(time, Text12, "Text12", "Time to set", false);
  time->setRowStretch(time->rowCount(), 1);

  QGridLayout* rate = make_page(
      "Sample rate change",
      {"Use this module to change the trace length of the original SU file, select a new sample "
       "rate or number of sample / trace"});
  add_box(rate, Text13, "Text13", "Original sample rate", true);
  add_box(rate, Text14, "Text14", "New sample rate", false);
  add_box(rate, Text15, "Text15", "Original nb of samples/trace", true);
  add_box(rate, Text16, "Text16", "New number of samples/trace", false);
  add_box(rate, Text11, "Text11", "Original recording  time", false);
  add_box(rate, Text17, "Text17", "New recording time", false);

  QGridLayout* channels =
      make_page("Channel selection",
                {"Use this module to change the channel number of the original SU file"});
  add_box(channels, Text9, "Text9", "First channel to keep", false);
  add_box(channels, Text10, "Text10", "Last channel to keep", false);
  channels->setRowStretch(channels->rowCount(), 1);
  Text9->setText("1");
  Text10->setText("24");

  const auto add_row = [this, layout](QPushButton*& button, const char* name, const char* caption,
                                      QWidget* beside) {
    auto* row = new QHBoxLayout;
    button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFixedWidth(110);
    row->addWidget(button);
    row->addWidget(beside);
    layout->addLayout(row);
  };
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text2 = new QLineEdit(this);
  Text2->setObjectName("Text2");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  add_row(Command1, "Command1", "Input file", Text1);
  add_row(Command2, "Command2", "Output file", Text2);
  add_row(Command3, "Command3", "GO !", ProgressBar1);

  connect(Command1, &QPushButton::clicked, this, &SuFileUtilityWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &SuFileUtilityWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &SuFileUtilityWindow::Command3_Click);
  connect(Text14, &QLineEdit::textChanged, this, &SuFileUtilityWindow::Text14_Change);
  connect(Text16, &QLineEdit::textChanged, this, &SuFileUtilityWindow::Text16_Change);

  resize(560, 420);
  setFixedSize(sizeHint().expandedTo(QSize(560, 420)));
  korvane::centre_on_screen(this);
  Form_Load();
}

void SuFileUtilityWindow::Form_Load() {
  if (state_.Current_File.empty()) return;
  Text1->setText(qs(state_.Current_File));
  state_.Input_Path = state_.Current_File;
  Text2->setText(qs(suheader::default_output_name(state_.Current_File).string()));
  read_file();
}

void SuFileUtilityWindow::read_file() {
  const std::string path = state_.Input_Path;
  ProgressBar1->setValue(0);
  korvane::Result<suheader::SuFileScan> scan = [&] {
    const korvane::WaitCursor wait;
    return suheader::scan_su_file(path, [this](int64_t done, int64_t total) {
      ProgressBar1->setValue(static_cast<int>(100 * done / std::max<int64_t>(total, 1)));
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  }();
  ProgressBar1->setValue(0);
  if (!scan) {
    const korvane::ErrorCode code = scan.error().code;
    const QString why = code == korvane::ErrorCode::kTruncated
                            ? " is shorter than one SU trace header"
                        : code == korvane::ErrorCode::kBadFormat
                            ? " is not an SU file (its first trace has no samples)"
                        : code == korvane::ErrorCode::kOutOfRange
                            ? " has " + qs(scan.error().detail) +
                                  " samples a trace, more than the 32767 this "
                                  "utility reads"
                            : " cannot be read";
    box(qs(path) + why, korvane::Icon::kCritical);
    return;
  }
  if (scan->ns_differs)
    box("Number of Samples per trace must be constant !", korvane::Icon::kCritical);
  if (scan->dt_differs) box("Sample rate must be constant !", korvane::Icon::kCritical);
  state_.Sample_Interval = scan->dt;
  state_.Trace_Count = static_cast<int32_t>(std::min<int64_t>(scan->trace_count, INT32_MAX));
  state_.Channels_Per_Record = scan->channels;

  const QString recording =
      qs(korvane::plain_text(suheader::recording_time_ms(scan->dt, scan->ns)));
  if (const auto count = suheader::records(*scan)) Text3->setText(qs(korvane::plain_text(*count)));
  Text4->setText(QString::number(scan->channels));
  Text5->setText(QString::number(scan->ns));
  Text6->setText(QString::number(scan->dt));
  Text7->setText(recording);
  Text8->setText(QString::number(scan->trace_count));
  Text13->setText(QString::number(scan->dt));
  Text14->setText(QString::number(scan->dt));
  Text15->setText(QString::number(scan->ns));
  Text16->setText(QString::number(scan->ns));
  Text11->setText(recording);
  Text12->setText(recording);
  Text17->setText(recording);
  Text10->setText(QString::number(scan->channels));
}

void SuFileUtilityWindow::Command1_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(su_dialog());
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = chosen->toStdString();
  Text1->setText(*chosen);
  Text2->setText(qs(suheader::default_output_name(state_.Input_Path).string()));
  read_file();
}

void SuFileUtilityWindow::Command2_Click() {
  const std::optional<QString> chosen = korvane::save_file_dialog(su_dialog());
  if (!chosen || chosen->isEmpty()) return;
  output_consent_.chosen_in_dialog(*chosen);
  Text2->setText(*chosen);
}

void SuFileUtilityWindow::Text14_Change() {
  Text17->setText(qs(suheader::new_recording_time(text_of(Text14), text_of(Text16))));
}

void SuFileUtilityWindow::Text16_Change() {
  Text17->setText(qs(suheader::new_recording_time(text_of(Text14), text_of(Text16))));
}

void SuFileUtilityWindow::Command3_Click() {
  const auto number = [](const QLineEdit* edit) { return korvane::leading_number(text_of(edit)); };
  state_.Input_Path = text_of(Text1);
  state_.Output_Path = text_of(Text2);
  state_.Channels_Per_Record = korvane::to_int16_or(number(Text4), 0);
  state_.Sample_Interval = korvane::to_int16_or(number(Text6), 0);
  state_.Trace_Count = korvane::to_int32_or(number(Text8), 0);

  const auto tab = static_cast<suheader::UtilityTab>(SSTab1->currentIndex());
  if (tab == suheader::UtilityTab::kFileInfo) {
    box(qs(state_.Output_Path), korvane::Icon::kInformation);
    return;
  }
  auto input = korvane::SuFile::open(state_.Input_Path, korvane::FileAccess::kReadOnly);
  if (!input) {
    box(qs(state_.Input_Path) + " cannot be read as an SU file", korvane::Icon::kCritical);
    return;
  }
  const suheader::UtilityRequest request{.tab = tab,
                                         .input = state_.Input_Path,
                                         .output = state_.Output_Path,
                                         .time_to_set = text_of(Text12),
                                         .new_rate = text_of(Text14),
                                         .new_samples = text_of(Text16),
                                         .first_channel = text_of(Text9),
                                         .last_channel = text_of(Text10)};
  auto run = suheader::utility_run(request, input->trace_count());
  if (!run) {
    box(qs(run.error().detail), korvane::Icon::kCritical);
    return;
  }
  if (!output_consent_.may_replace(qs(state_.Output_Path))) return;
  Command3->setEnabled(false);
  ProgressBar1->setRange(0, 0);  // busy while the tools run
  const BatchResult result =
      Run_SU_Batch({run->pipeline}, ShowMode::kNormal, {.expected = {run->expected}}, state_);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  Command3->setEnabled(true);
  if (result.outcome == BatchOutcome::kBusy) return;
  if (result.outcome == BatchOutcome::kFailed) {
    box(failure_text(qs(state_.Output_Path) + " was not made:", result), korvane::Icon::kCritical);
    return;
  }
  if (!result.ok()) return;  // the runner said why
  output_consent_.allow_rewrite(qs(state_.Output_Path));
  const char* message = tab == suheader::UtilityTab::kTime ? "Time has been changed for file "
                        : tab == suheader::UtilityTab::kSampleRate
                            ? "Trace length has been changed for file "
                            : "Channels have been changed for file ";
  box(message + qs(state_.Output_Path), korvane::Icon::kInformation);
}

}  // namespace conversion
