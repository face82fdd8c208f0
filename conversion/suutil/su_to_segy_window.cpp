#include "conversion/suutil/su_to_segy_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "conversion/suutil/segy_to_su.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/folders.h"
#include "shared/su_file.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using window_text::path_of;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

QLineEdit* box(const char* name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  edit->setFixedWidth(80);
  edit->setAlignment(Qt::AlignHCenter);
  return edit;
}

// The bytes segywrite writes for traces trmin ... trmax of the input; none
// when the range is not one the input holds.
std::optional<uint64_t> segy_bytes(const korvane::SuFile& input, int64_t trmin, int64_t trmax) {
  const int64_t last = std::min(trmax, input.trace_count());
  if (trmin < 1 || last < trmin) return std::nullopt;
  return static_cast<uint64_t>(kSegyReelBytes) +
         static_cast<uint64_t>(last - trmin + 1) * static_cast<uint64_t>(input.trace_bytes());
}

}  // namespace

SuToSegyWindow::SuToSegyWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("SU2SGY");
  setWindowTitle("SU to SEGY ");
  auto* column = new QVBoxLayout(this);
  Command3 = new QPushButton("Input file");
  Command3->setObjectName("Command3");
  Text1 = new QLineEdit(" ");
  Text1->setObjectName("Text1");
  Command4 = new QPushButton("Output file");
  Command4->setObjectName("Command4");
  Text2 = new QLineEdit(" ");
  Text2->setObjectName("Text2");
  for (auto [button, edit] : {std::pair{Command3, Text1}, std::pair{Command4, Text2}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(edit, 1);
    column->addLayout(row);
  }
  Text8 = box("Text8", "0");
  Text3 = box("Text3", "1");
  Text4 = box("Text4", "10000");
  Text5 = box("Text5", "1");
  Text6 = box("Text6", "1");
  Text7 = box("Text7", "0");
  for (QLineEdit* edit : {Text5, Text6, Text8}) korvane::install_key_filter(edit, "01");
  auto* frame = new QWidget;
  auto* grid = new QGridLayout(frame);
  int row = 0;
  for (auto [label, edit] : {std::pair{"Endian (0 for PC)", Text8}, std::pair{"Trace minimum", Text3},
                             std::pair{"Trace maximum", Text4},
                             std::pair{"Buffered (0 or 1)", Text5},
                             std::pair{"convert (0= dont convert to IBM)", Text6},
                             std::pair{"Maximum errors", Text7}}) {
    grid->addWidget(edit, row, 0);
    grid->addWidget(new QLabel(label), row, 1);
    ++row;
  }
  column->addWidget(frame, 0, Qt::AlignHCenter);
  Command2 = new QPushButton("Convert");
  Command2->setObjectName("Command2");
  Command5 = new QPushButton("Info");
  Command5->setObjectName("Command5");
  Command1 = new QPushButton("Cancel");
  Command1->setObjectName("Command1");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Command2, Command5, Command1}) buttons->addWidget(button);
  column->addLayout(buttons);
  resize(420, 330);
  korvane::centre_on_screen(this);
  connect(Command1, &QPushButton::clicked, this, &SuToSegyWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &SuToSegyWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &SuToSegyWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &SuToSegyWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &SuToSegyWindow::Command5_Click);
}

void SuToSegyWindow::Command3_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(
      file_dialog("SU file selection", "SU file |*.SU*|All files|*.*|", "*.SU", state_));
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = chosen->toStdString();
  Text1->setText(*chosen);
  Text2->setText(chosen->left(std::max<qsizetype>(0, chosen->size() - 2)) + "SGY");
  auto input = korvane::SuFile::open(path_of(*chosen), korvane::FileAccess::kReadOnly);
  if (!input) return;
  state_.Sample_Interval = input->dt();
  // Whole traces only: segywrite writes no partial one.
  Text4->setText(QString::number(input->trace_count()));
}

void SuToSegyWindow::Command4_Click() {
  korvane::FileDialogOptions options =
      file_dialog("SEG-Y file selection", "SEGY |*.SGY*|All files|*.*|", "*.SGY", state_);
  // No question in the dialog: the window asks its own before it converts,
  // for a name typed in the box as well.
  options.overwrite_prompt = false;
  const std::optional<QString> chosen = korvane::save_file_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  state_.Output_Path = chosen->toStdString();
  Text2->setText(*chosen);
}

void SuToSegyWindow::Command2_Click() {
  if (state_.Input_Path.empty()) return;
  const QString input_text = Text1->text().trimmed();
  const QString output_text = Text2->text().trimmed();
  if (input_text.isEmpty() || output_text.isEmpty()) return;
  const fs::path input = path_of(input_text);
  const fs::path output = path_of(output_text);
  const auto words = segywrite_words(
      output, {Text8->text().toStdString(), Text3->text().toStdString(),
               Text4->text().toStdString(), Text5->text().toStdString(),
               Text6->text().toStdString(), Text7->text().toStdString()});
  if (!words) {
    korvane::message_box("Check the value of \"" + QString::fromStdString(words.error().detail) +
                             "\": 0 or 1, or a whole number of 0 or more",
                         Buttons::kOk, Icon::kExclamation, check_title());
    return;
  }
  std::error_code error;
  if (fs::exists(output, error) &&
      korvane::message_box(output_text + " already exists, delete this file ?", Buttons::kYesNo,
                           Icon::kQuestion, check_title()) != Answer::kYes) {
    return;
  }
  auto su = korvane::SuFile::open(input, korvane::FileAccess::kReadOnly);
  if (!su) {
    korvane::message_box(" Conversion problem...verify parameters", Buttons::kOk,
                         Icon::kCritical, check_title());
    return;
  }
  auto folder = korvane::writable_folder_for_outputs();
  const fs::path work = folder ? *folder : korvane::work_folder();
  const std::string hfile = "hfile=" + (work / "header").string();
  const std::string bfile = "bfile=" + (work / "binary").string();
  std::vector<std::string> write_words = *words;
  write_words.push_back(hfile);
  write_words.push_back(bfile);
  const std::vector<sutools::ToolPipeline> steps = {
      {.inputs = {input},
       .tools = {{"segyhdrs", {hfile, bfile}}},
       .output = work / "binary",
       .tool_writes_output = true},
      {.inputs = {input},
       .tools = {{"segywrite", std::move(write_words)}},
       .output = output,
       .tool_writes_output = true},
  };
  const int64_t trmin = static_cast<int64_t>(Text3->text().trimmed().toLongLong());
  const int64_t trmax = static_cast<int64_t>(Text4->text().trimmed().toLongLong());
  BatchOptions options;
  options.expected = {{.bytes = 400}, {.bytes = segy_bytes(*su, trmin, trmax)}};
  setEnabled(false);
  const BatchResult run = Run_SU_Batch(steps, ShowMode::kNormal, options, state_);
  setEnabled(true);
  for (const char* name : {"header", "binary"}) fs::remove(work / name, error);
  if (run.outcome == BatchOutcome::kBusy) return;
  if (run.ok()) {
    korvane::message_box(" Conversion OK", Buttons::kOk, Icon::kInformation, check_title());
  } else {
    korvane::message_box(failure_text(" Conversion problem...verify parameters", run), Buttons::kOk,
                         Icon::kCritical, check_title());
  }
}

void SuToSegyWindow::Command5_Click() {
  const QString crlf = QString::fromStdString(state_.CrLf);
  QString text;
  const char* lines[] = {"Optional parameter:",
                         "",
                         " buff=1 for buffered device (9-track reel tape drive)",
                         " buff=0 possibly useful for 8mm EXABYTE drive",
                         " conv=1 =0 dont convert to IBM format",
                         " trmin=1 first trace to write",
                         " trmax=INT_MAX  last trace to write",
                         " endian=1   =0 for little-endian machines (PCs, DEC,etc...)",
                         " errmax=0   allowable number of consecutive tape IO errors"};
  for (const char* line : lines) text += QString(line) + crlf;
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, check_title());
}

void SuToSegyWindow::Command1_Click() {
  close();
}

}  // namespace conversion
