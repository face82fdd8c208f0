// The `Convert` window: its controls and the run of each mode.
#include "conversion/importers/mode_converter_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/bison2_window.h"
#include "conversion/importers/double_click.h"
#include "conversion/importers/kgs_file.h"
#include "conversion/suutil/su_repairs.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using window_text::kelto;
using window_text::qs;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

void check_box(const QString& text) {
  korvane::message_box(text, Buttons::kOk, Icon::kNone, kelto());
}

}  // namespace

int32_t source_depth_from_text(const std::optional<QString>& answer) {
  if (!answer) return 0;
  return korvane::to_int32_or(korvane::nearest(korvane::leading_number(answer->toStdString())), 0);
}

ConvertWindow::ConvertWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("Convert");
  switch (state_.Conversion_Mode) {
    case ConversionMode::kKgs2Su:
      setWindowTitle(" Conversion KGS-FPT to SU");
      break;
    case ConversionMode::kKgsi2Su:
      setWindowTitle(" Conversion KGS Integers to SU ");
      break;
    case ConversionMode::kSegd2Su:
      setWindowTitle(" Conversion SEG-D to SU ");
      break;
    default:
      break;
  }
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  Text1 = new QLineEdit(" ");
  Text1->setObjectName("Text1");
  Command3 = new QPushButton("Input file");
  Command3->setObjectName("Command3");
  Text2 = new QLineEdit(" ");
  Text2->setObjectName("Text2");
  Command4 = new QPushButton("Output file");
  Command4->setObjectName("Command4");
  Frame1 = new QGroupBox;
  Frame1->setObjectName("Frame1");
  Option1 = new QRadioButton("Little Endian");
  Option1->setObjectName("Option1");
  Option1->setToolTip("Usual PC format");
  Option1->setChecked(true);
  Option2 = new QRadioButton("Big Endian");
  Option2->setObjectName("Option2");
  Option2->setToolTip("Mainframe type format");
  auto* frame = new QHBoxLayout(Frame1);
  frame->addWidget(Option1);
  frame->addWidget(Option2);
  Frame1->hide();
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  Command1 = new QPushButton("Cancel");
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("Convert");
  Command2->setObjectName("Command2");
  auto* column = new QVBoxLayout(this);
  for (auto [edit, button] : {std::pair{Text1, Command3}, std::pair{Text2, Command4}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    column->addLayout(row);
  }
  column->addWidget(Frame1);
  column->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  column->addLayout(buttons);
  resize(440, 150);
  korvane::centre_on_screen(this);
  on_double_click(Text1, [this] { Lecture(); });
  on_double_click(Text2, [this] { Choix_out(); });
  connect(Command1, &QPushButton::clicked, this, &ConvertWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &ConvertWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &ConvertWindow::Lecture);
  connect(Command4, &QPushButton::clicked, this, &ConvertWindow::Choix_out);
  const std::string& first = state_.Current_File.empty() ? state_.Input_Path : state_.Current_File;
  if (!first.empty()) Text1->setText(QString::fromStdString(first));
}

void ConvertWindow::Lecture() {
  QString title, filter, name;
  switch (state_.Conversion_Mode) {
    case ConversionMode::kKgsi2Su:
      title = "KGS Integer File selection", filter = "KGS File |*.EVD|All files|*.*|", name = "*.EVD";
      break;
    case ConversionMode::kKgs2Su:
      title = "KGS File selection", filter = "KGS File |*.DAT|All files|*.*|", name = "*.DAT";
      break;
    case ConversionMode::kSegd2Su:
      title = "SEG-D File selection", filter = "SEG-D File |*.SGD|All files|*.*|", name = "*.SGD";
      break;
    case ConversionMode::kSegy2Su:
      title = "SEG-Y File selection", filter = "SEG-Y File |*.SGY|All files|*.*|", name = "*.SGY";
      break;
    default:
      return;
  }
  const std::optional<QString> chosen =
      korvane::open_file_dialog(file_dialog(title, filter, name, state_));
  if (!chosen || chosen->isEmpty()) return;
  Text1->setText(*chosen);
  Text2->setText(chosen->left(std::max<qsizetype>(0, chosen->size() - 3)) + "SU");
}

void ConvertWindow::Choix_out() {
  const std::optional<QString> chosen = korvane::open_file_dialog(file_dialog(
      "KGS Integer File selection", "SU File |*.SU|All files|*.*|", "*.SU", state_));
  if (chosen && !chosen->isEmpty()) Text2->setText(*chosen);
}

void ConvertWindow::Command1_Click() {
  close();
}

bool ConvertWindow::checks() {
  state_.Input_Path = Text1->text().toStdString();
  state_.Output_Path = Text2->text().toStdString();
  const QString input = Text1->text();
  if (input.isEmpty()) {
    check_box("File name missing");
    return false;
  }
  if (korvane::FileExists(state_.Input_Path) == 0) {
    check_box("Input file " + input + " does not exist !");
    return false;
  }
  std::error_code error;
  const uintmax_t size = fs::file_size(fs::path(state_.Input_Path), error);
  if (error || size == 0) {
    check_box("Input file " + input + " is empty !");
    return false;
  }
  const QString output = Text2->text().trimmed();
  if (output.isEmpty()) {
    check_box("File name missing");
    return false;
  }
  state_.Output_Path = output.toStdString();
  if (output.compare(input, Qt::CaseInsensitive) == 0 ||
      same_file(fs::path(state_.Input_Path), fs::path(state_.Output_Path))) {
    check_box("Same Input / Output");
    return false;
  }
  if (korvane::FileExists(state_.Output_Path) != 0 &&
      korvane::message_box("Outfile name already exists, kill this file ?", Buttons::kYesNo,
                           Icon::kQuestion, check_title()) != Answer::kYes) {
    return false;
  }
  return true;
}

void ConvertWindow::Command2_Click() {
  const ConversionMode mode = state_.Conversion_Mode;
  if (mode == ConversionMode::kNone) return;
  if (!checks()) return;
  Command2->setEnabled(false);
  switch (mode) {
    case ConversionMode::kKgsi2Su:
      convert_kgs_mode(true);
      break;
    case ConversionMode::kKgs2Su:
      convert_kgs_mode(false);
      break;
    case ConversionMode::kSegd2Su:
      convert_tool_mode(true);
      break;
    case ConversionMode::kSegy2Su:
      convert_tool_mode(false);
      break;
    default:
      break;
  }
  if (isVisible() || !testAttribute(Qt::WA_DeleteOnClose)) Command2->setEnabled(true);
}

void ConvertWindow::convert_kgs_mode(bool integer) {
  const KgsLayout layout = integer ? KgsLayout::kInteger : KgsLayout::kFloating;
  const fs::path input = state_.Input_Path;
  const fs::path output = state_.Output_Path;
  const auto kgs = read_kgs_file(input, layout);
  if (!kgs) {
    check_box(Text1->text() + ": " + qs(kgs.error().detail));
    return;
  }
  state_.Nb_Samples = kgs->ns;
  state_.Trace_Count = korvane::to_int32_or(static_cast<double>(kgs->trace_count), 0);
  if (integer) {
    state_.Channels_Per_Record = korvane::to_int16_or(kgs->channels, 0);
  } else {
    state_.Sample_Interval = kgs->dt;
  }
  ProgressBar1->setRange(0, std::max(1, state_.Trace_Count));
  const int32_t depth = source_depth_from_text(korvane::input_box(
      " Source depth below surface", "Enter Values not available in KGS header", "1"));
  korvane::Result<int64_t> done = korvane::fail(korvane::ErrorCode::kCancelled);
  {
    const korvane::WaitCursor wait;
    done = convert_kgs(input, output, layout, depth, [this](int64_t t, int64_t) {
      ProgressBar1->setValue(static_cast<int>(std::min<int64_t>(t, 1 << 30)));
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  }
  if (!done) {
    check_box(QString::fromStdString(output.string()) + " was not written: " +
              qs(done.error().detail));
    return;
  }
  if (kgs->partial_bytes > 0) {
    check_box(Text1->text() + ": the last " + QString::number(kgs->partial_bytes) +
              " bytes hold no whole trace and were left out");
  }
  korvane::message_box_closing("Conversion OK", 3000, Buttons::kOk, Icon::kInformation,
                               qs(kConvertedTitle));
  close();
}

void ConvertWindow::convert_tool_mode(bool segd) {
  const fs::path input = state_.Input_Path;
  const fs::path output = state_.Output_Path;
  sutools::ToolPipeline pipeline{.output = output};
  BatchOptions options;
  if (segd) {
    pipeline.tools = {{"segdread", {"tape=" + input.string()}}};
    options.start_failure_text = "SEGDREAD error";
  } else {
    auto folder = korvane::writable_folder_for_outputs();
    const fs::path work = folder ? *folder : korvane::work_folder();
    pipeline.tools = {{"segyread",
                       {"tape=" + input.string(), Option1->isChecked() ? "endian=1" : "endian=0",
                        "hfile=" + (work / "header").string(),
                        "bfile=" + (work / "binary").string()}},
                      {"segyclean", {}}};
  }
  const BatchResult run = Run_SU_Batch({pipeline}, ShowMode::kNormal, options, state_);
  if (run.outcome == BatchOutcome::kFailed) {
    check_box(failure_text(segd ? "SEGDREAD error" : "SEGYREAD error", run));
  }
}

void register_convert_windows(WindowRegistry& registry) {
  registry.add({"Convert", [] { return std::make_unique<ConvertWindow>(); }, OnClose::kUnload});
  register_bison2_windows(registry);
}

}  // namespace conversion
