// The `vibro` window: its controls and the write of the sweep words.
#include "conversion/suutil/sweep_words_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

#include "conversion/hub/hub_boxes.h"
#include "conversion/suutil/file_size.h"
#include "conversion/suutil/sweep_words.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

using korvane::Buttons;
using korvane::Icon;
using window_text::path_of;
using window_text::qs;

constexpr std::array<const char*, kSweepWordCount> kLabels = {
    "Correlation (1=not correlated 2=yes)",
    "Sweep frequency at start",
    "Sweep frequency at end",
    "Sweep lenght in ms",
    "Sweep type (1= linear 2=cos-squared 3= other)",
    "Sweep trace length at start in ms",
    "Sweep trace length at end in ms"};

QLineEdit* box(const char* name, const char* text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  return edit;
}

QString whole_text(double value) {
  return qs(korvane::plain_text(value));
}

}  // namespace

VibroWindow::VibroWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("vibro");
  setWindowTitle("Vibrator data input");
  window_text::fixed_window(this);
  Command3 = new QPushButton("File");
  Command3->setObjectName("Command3");
  Text1 = box("Text1", " ");
  Text2 = box("Text2", "1");
  Text3 = box("Text3", "10");
  Text4 = box("Text4", "100");
  Text5 = box("Text5", "6000");
  Text6 = box("Text6", "1");
  Text7 = box("Text7", "10");
  Text8 = box("Text8", "100");
  Command2 = new QPushButton("Info");
  Command2->setObjectName("Command2");
  Command1 = new QPushButton("Write data");
  Command1->setObjectName("Command1");
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  Text9 = new QLabel;
  Text9->setObjectName("Text9");

  auto* column = new QVBoxLayout(this);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(Command3);
  file_row->addWidget(Text1, 1);
  column->addLayout(file_row);
  auto* grid = new QGridLayout;
  const std::array<QLineEdit*, kSweepWordCount> boxes = {Text2, Text3, Text4, Text5,
                                                         Text6, Text7, Text8};
  const std::array<const char*, kSweepWordCount> keys = {
      "1234567890", "0123456789", "1234567890", "1234567890", "123", "1234567890", "1234567890"};
  for (int k = 0; k < kSweepWordCount; ++k) {
    grid->addWidget(new QLabel(kLabels[static_cast<size_t>(k)]), k, 0);
    boxes[static_cast<size_t>(k)]->setFixedWidth(90);
    grid->addWidget(boxes[static_cast<size_t>(k)], k, 1);
    korvane::install_key_filter(boxes[static_cast<size_t>(k)], keys[static_cast<size_t>(k)]);
  }
  column->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  column->addLayout(buttons);
  column->addWidget(ProgressBar1);
  column->addWidget(Text9);
  resize(460, 330);
  connect(Command1, &QPushButton::clicked, this, &VibroWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &VibroWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &VibroWindow::Command3_Click);
  Form_Load();
}

void VibroWindow::Form_Load() {
  Text1->setText(qs(state_.Current_File));
  if (korvane::FileExists(state_.Current_File) == 0) {
    korvane::message_box(qs(state_.Current_File) + " does not exists!", Buttons::kOk,
                         Icon::kExclamation, check_title());
    return;
  }
  const korvane::Result<SweepWords> words = read_sweep_words(path_of(Text1->text()));
  if (!words) return;
  const std::array<QLineEdit*, kSweepWordCount> boxes = {Text2, Text3, Text4, Text5,
                                                         Text6, Text7, Text8};
  for (int k = 0; k < kSweepWordCount; ++k) {
    const int16_t value = (*words)[static_cast<size_t>(k)];
    if (value != 0) boxes[static_cast<size_t>(k)]->setText(whole_text(value));
  }
}

void VibroWindow::Command3_Click() {
  korvane::FileDialogOptions options;
  options.title = "SU raw data file ";
  options.filter = "SU files|*.SU|";
  options.file_name = "*.SU";
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen) return;
  Text1->setText(*chosen);
}

void VibroWindow::Command2_Click() {
  const QString crlf = qs(state_.CrLf);
  korvane::message_box(" Vibrator data input " + crlf + crlf +
                           "This module will write all vibrator parameters into the trace header" +
                           crlf + "Just enter the correct values and press on WRITE DATA button" +
                           crlf,
                       Buttons::kOk, Icon::kInformation, check_title());
}

void VibroWindow::Command1_Click() {
  const QString path = Text1->text();
  if (korvane::FileExists(path.toStdString()) == 0) {
    korvane::message_box(path + " does not exists!", Buttons::kOk, Icon::kExclamation,
                         check_title());
    return;
  }
  // The boxes are read and checked once: every trace gets the same words.
  const std::array<QLineEdit*, kSweepWordCount> boxes = {Text2, Text3, Text4, Text5,
                                                         Text6, Text7, Text8};
  SweepWords words{};
  for (int k = 0; k < kSweepWordCount; ++k) {
    const double value = korvane::nearest(
        korvane::leading_number(boxes[static_cast<size_t>(k)]->text().toStdString()));
    if (!(value >= -32768 && value <= 32767)) {
      korvane::message_box(QString(kLabels[static_cast<size_t>(k)]) + ": " + whole_text(value) +
                               " does not fit a header word (at most 32767), nothing was written",
                           Buttons::kOk, Icon::kExclamation, check_title());
      return;
    }
    words[static_cast<size_t>(k)] = static_cast<int16_t>(value);
  }

  if (const std::optional<NsDt> read = read_ns_dt(path_of(path))) state_.Nb_Samples = read->ns;
  korvane::Result<int64_t> written = korvane::fail(korvane::ErrorCode::kCancelled);
  {
    const korvane::WaitCursor wait;
    ProgressBar1->show();
    written = write_sweep_words(path_of(path), words, [this](int64_t trace, int64_t traces) {
      if (trace == 1) {
        state_.Trace_Count = static_cast<int32_t>(std::min<int64_t>(traces, INT32_MAX));
        ProgressBar1->setRange(0, static_cast<int>(korvane::nearest(traces / 10.0)));
      }
      ProgressBar1->setValue(
          std::min(ProgressBar1->maximum(), static_cast<int>(korvane::nearest(trace / 10.0)) + 1));
      Text9->setText(qs(korvane::number_text(static_cast<double>(trace))) + "/" +
                     qs(korvane::number_text(static_cast<double>(traces))));
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    ProgressBar1->hide();
  }
  if (!written) {
    korvane::message_box(qs(written.error().detail) + ": the header update failed", Buttons::kOk,
                         Icon::kCritical, check_title());
    return;
  }
  korvane::beep();
  close();
  korvane::message_box("Header update done done !", Buttons::kOk, Icon::kInformation,
                       check_title());
}

}  // namespace conversion
