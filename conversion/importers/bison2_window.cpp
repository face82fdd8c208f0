#include "conversion/importers/bison2_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <optional>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/double_click.h"
#include "conversion/suutil/su_repairs.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "shared/associated_program.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/profile.h"
#include "shared/shell_script.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using window_text::qs;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

constexpr const char* kProgram = "Bison2SU";

}  // namespace

std::string bison2su_program(const std::string& directory1) {
  if (korvane::find_su_tool(kProgram, directory1)) return kProgram;
  if (auto found = korvane::resolve_program(kProgram)) return found->string();
  return kProgram;
}

Bison2Window::Bison2Window(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("Bison2su");
  setWindowTitle("Bison2 conversion using Bison2SU");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  Text1 = new QLineEdit(" ");
  Text1->setObjectName("Text1");
  Command1 = new QPushButton("Input file");
  Command1->setObjectName("Command1");
  Text2 = new QLineEdit(" ");
  Text2->setObjectName("Text2");
  Command2 = new QPushButton("Output file");
  Command2->setObjectName("Command2");
  Check1 = new QCheckBox("Swap bite");
  Check1->setObjectName("Check1");
  Command3 = new QPushButton("Convert");
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("Exit");
  Command4->setObjectName("Command4");
  Command5 = new QPushButton("Info");
  Command5->setObjectName("Command5");
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(Text1, 0, 0);
  grid->addWidget(Command1, 0, 1);
  grid->addWidget(Text2, 1, 0);
  grid->addWidget(Command2, 1, 1);
  column->addLayout(grid);
  column->addWidget(Check1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Command3, Command4, Command5}) buttons->addWidget(button);
  column->addLayout(buttons);
  resize(420, 150);
  on_double_click(Text1, [this] { Choix_IP(); });
  on_double_click(Text2, [this] { Choix_OP(); });
  connect(Command1, &QPushButton::clicked, this, &Bison2Window::Choix_IP);
  connect(Command2, &QPushButton::clicked, this, &Bison2Window::Choix_OP);
  connect(Command3, &QPushButton::clicked, this, &Bison2Window::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Bison2Window::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &Bison2Window::Command5_Click);
}

void Bison2Window::Choix_IP() {
  korvane::FileDialogOptions options = file_dialog("Bison file selection", "Bison 2 |*.DAT", {},
                                                   state_);
  options.must_exist = true;
  // One file: the converter reads one file on its standard input.
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = chosen->toStdString();
  Text1->setText(*chosen);
  if (chosen->size() >= 3) Text2->setText(chosen->left(chosen->size() - 3) + "SU");
}

void Bison2Window::Choix_OP() {
  korvane::FileDialogOptions options =
      file_dialog("SU file selection", "SU file |*.SU|All files|*.*|", "*.SU", state_);
  // No question in the dialog: the window asks its own before it converts,
  // for a name typed in the box as well.
  options.overwrite_prompt = false;
  const std::optional<QString> chosen = korvane::save_file_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  Text2->setText(*chosen);
  state_.Output_Path = chosen->toStdString();
}

void Bison2Window::Command3_Click() {
  const QString output = Text2->text().trimmed();
  state_.Output_Path = output.toStdString();
  if (output.isEmpty()) return;
  const QString input = Text1->text().trimmed();
  const QString kelto = qs(kProgramTitle);
  if (input.isEmpty() || korvane::FileExists(input.toStdString()) == 0) {
    korvane::message_box("Input file " + Text1->text() + " does not exist !", Buttons::kOk,
                         Icon::kNone, kelto);
    return;
  }
  const fs::path in = input.toStdString();
  const fs::path out = output.toStdString();
  if (same_file(in, out)) {
    korvane::message_box("Same Input / Output", Buttons::kOk, Icon::kNone, kelto);
    return;
  }
  if (korvane::FileExists(state_.Output_Path) != 0 &&
      korvane::message_box("Outfile name already exists, kill this file ?", Buttons::kYesNo,
                           Icon::kQuestion, check_title()) != Answer::kYes) {
    return;
  }
  const auto settings = korvane::Profile::load(korvane::settings_file(kSettingsFileName));
  std::string directory1 = su_directory1(settings ? *settings : korvane::Profile());
  if (!fs::path(directory1).is_absolute()) directory1.clear();
  sutools::ToolPipeline run{.inputs = {in},
                            .tools = {{bison2su_program(directory1), {}}},
                            .output = out};
  if (Check1->isChecked()) run.tools.front().args.push_back("swap");
  Command3->setEnabled(false);
  const BatchResult result = Run_SU_Batch({run}, ShowMode::kNormal, {}, state_);
  Command3->setEnabled(true);
  if (result.ok()) {
    korvane::message_box(" Conversion OK", Buttons::kOk, Icon::kInformation, check_title());
  } else if (result.outcome == BatchOutcome::kFailed) {
    korvane::message_box(failure_text(" Conversion problem...verify parameters", result),
                         Buttons::kOk, Icon::kCritical, check_title());
  }
}

void Bison2Window::Command4_Click() {
  close();
}

void Bison2Window::Command5_Click() {
  QString text;
  for (const char* line :
       {"Bison 2 to SU Translation", " This module can convert BISON 2 file to SU format ",
        " using BISON2SU.EXE ", "You must convert files one by one, then add SU files ",
        "More informations are found in SU modules OSTRANE\\SRC\\THIRDPARTY\\BISON2SU "}) {
    text += QString(line) + qs(state_.CrLf);
  }
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, check_title());
}

void register_bison2_windows(WindowRegistry& registry) {
  registry.add({"Bison2su", [] { return std::make_unique<Bison2Window>(); }, OnClose::kHide});
}

}  // namespace conversion
