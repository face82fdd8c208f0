#include "kv16/suheader/renumber_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/suheader/renumber.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"

namespace suheader {
namespace {

constexpr const char* kPrompt =
    " This module will update the trace sequence number and Field record number of your "
    "original SU file.Enter the number of channels per record (0=exit)";

void box(const QString& text, korvane::Icon icon) {
  korvane::message_box(text, korvane::Buttons::kOk, icon, kv16::app_title());
}

std::filesystem::path path_of(const QString& text) {
  return std::filesystem::path(text.toStdString());
}

// The channel count typed: no value for 0 (the user's way out), an empty
// answer and Cancel; otherwise the rounded number, which may be below 1.
std::optional<double> channel_answer(const std::optional<QString>& answer) {
  const double number = korvane::leading_number(answer.value_or(QString()).toStdString());
  if (number == 0) return std::nullopt;
  return number;
}

struct RunDone {
  int ns = 0;
  int64_t count = 0;
};

// Renumbers the file's records and channels, the bar showing the traces done.
korvane::Result<RunDone> run(const QString& path, int channels, int32_t first_record,
                             QProgressBar* bar) {
  auto file = open_for_header_writes(path_of(path));
  if (!file) return korvane::Failure{file.error()};
  if (const std::string warning = partial_trace_warning(*file); !warning.empty()) {
    box(korvane::qs(warning), korvane::Icon::kExclamation);
  }
  const int64_t count = file->trace_count();
  // The bar's range is an int: past a million traces it counts in steps.
  const int64_t scale = count / 1000000 + 1;
  bar->setRange(0, static_cast<int>(count / scale));
  bar->setValue(0);
  bar->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto written = renumber(*file, {Renumbering::kRecordsAndChannels, channels, first_record},
                          [bar, scale](int64_t done, int64_t) {
                            bar->setValue(static_cast<int>(done / scale));
                            bar->repaint();
                            return true;
                          });
  QApplication::restoreOverrideCursor();
  if (!written) return korvane::Failure{written.error()};
  return RunDone{file->ns(), count};
}

}  // namespace

QString update_fldr_help_text() {
  return QStringLiteral(
      "HOW MODIFY TRACE NUMBER AND FIELD RECORD NUMBER\r\n"
      "\r\n"
      "If your recorder does not write the trace number and shot number correctly \r\n"
      "or at all into the trace header, you must correct this problem using this module, \r\n"
      "Just input the trace number per record and the first record number\r\n"
      "For more informations contact your Korvane support");
}

UpdateFldrWindow::UpdateFldrWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Update_FLDR");
  setWindowTitle("Update FLDR and TRACF");
  setModal(true);

  auto* grid = new QGridLayout(this);
  Command1 = new QPushButton("Input SU  file", this);
  Command1->setObjectName("Command1");
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setMinimumWidth(320);
  grid->addWidget(Command1, 0, 0);
  grid->addWidget(Text1, 0, 1, 1, 3);

  Label1 = new QLabel("Trace number /shot", this);
  Label1->setObjectName("Label1");
  Text3 = new QLineEdit(this);
  Text3->setObjectName("Text3");
  Label2 = new QLabel("First field record number", this);
  Label2->setObjectName("Label2");
  Text4 = new QLineEdit(this);
  Text4->setObjectName("Text4");
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(Text3, 1, 1);
  grid->addWidget(Label2, 1, 2);
  grid->addWidget(Text4, 1, 3);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setVisible(false);
  Command4 = new QPushButton("?", this);
  Command4->setObjectName("Command4");
  Command3 = new QPushButton("RENUMBER", this);
  Command3->setObjectName("Command3");
  grid->addWidget(ProgressBar1, 2, 0, 1, 2);
  grid->addWidget(Command4, 2, 2);
  grid->addWidget(Command3, 2, 3);

  connect(Command1, &QPushButton::clicked, this, &UpdateFldrWindow::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &UpdateFldrWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &UpdateFldrWindow::Command4_Click);
  reset();
}

void UpdateFldrWindow::reset() {
  Text1->clear();
  Text3->setText("24");
  Text4->setText("1");
  ProgressBar1->setVisible(false);
}

void UpdateFldrWindow::Command1_Click() {
  korvane::FileDialogOptions options;
  options.title = "Korvane File selection";
  options.initial_folder = QString::fromStdString(kv16::project_model().Project_Dir);
  options.file_name = "*.SU";
  options.filter = "SU FIle SU |*.SU|";
  if (auto path = korvane::open_file_dialog(options)) Text1->setText(*path);
}

void UpdateFldrWindow::Command4_Click() {
  box(update_fldr_help_text(), korvane::Icon::kInformation);
}

void UpdateFldrWindow::Command3_Click() {
  if (running_) return;
  const QString path = Text1->text();
  const int16_t typed_channels = korvane::to_int16_or(korvane::box_value(Text3), 0);
  const int32_t first_record = korvane::to_int32_or(korvane::box_value(Text4), 0);

  if (path.isEmpty() || !std::filesystem::is_regular_file(path_of(path))) {
    box(path + " does not exists", korvane::Icon::kCritical);
    return;
  }

  // A count that rounds below 1 would never close a record: asked again.
  QString proposed = QString::number(typed_channels);
  int channels = 0;
  for (;;) {
    const std::optional<QString> answer =
        korvane::input_box(kPrompt, kv16::app_title(), proposed);
    const std::optional<double> number = channel_answer(answer);
    if (!number) return;
    const std::optional<int16_t> rounded = korvane::to_int16(*number);
    if (rounded && *rounded >= 1) {
      channels = *rounded;
      break;
    }
    box("The number of channels per record must be a whole number from 1 to 32767",
        korvane::Icon::kExclamation);
    proposed = answer.value_or(QString());
  }
  Text3->setText(QString::number(channels));

  running_ = true;
  auto done = run(path, channels, first_record, ProgressBar1);
  running_ = false;
  if (!done) {
    box(korvane::file_error_text(path.toStdString(), done.error()), korvane::Icon::kCritical);
    return;
  }

  kv16::project_model().SU_File = path.toStdString();
  kv16::SU_Context& context = kv16::su_context();
  context.Channels_Per_Record = channels;
  context.Nb_Samples = done->ns;
  context.Trace_Count = done->count;
  box("Number of channel per shot has been updated", korvane::Icon::kInformation);
  accept();
}

void UpdateFldrWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void UpdateFldrWindow::reject() {
  if (!running_) QDialog::reject();
}

}  // namespace suheader
