// The `Utility` window, conversion's start window: its entries, the dispatcher
// and the hover help.
#include "conversion/hub/start_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <filesystem>
#include <string>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/window_registry.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/rich_text.h"
#include "platform/window_helpers.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/rtf_text.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

// Twips of the old layout to pixels at 96 dots per inch.
constexpr int px(int twips) {
  return twips / 15;
}

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString program_title() {
  return qs(kProgramTitle);
}

QString path_text(const fs::path& path) {
  return QString::fromStdString(path.string());
}

constexpr const char* kInfoLines[] = {
    "Select the type of file and press on CONVERT",
    " If you don't know what type of file your seismograph",
    " produce, you must read the owner manual. ",
    " If your seismograph don't appears on the panel  ",
    " you can contact Ostrane.  ",
    " E-mail us some file sample and all available informations ",
    " Number of samples, sample rate, traces per record...  ",
    " ALL TYPE OF FILES CAN BE CONVERTED !",
    " If you are familiar with \xC2\xA8seismic data use OTHER FILE TO SU menu !",
    " This module can convert nearly all type of seismic file ",
};

}  // namespace

Utility::Utility(WindowRegistry& windows, UtilityOptions options, ConversionState& state)
    : QWidget(nullptr), windows_(windows), options_(std::move(options)), state_(state) {
  setObjectName("Utility");
  setWindowTitle("SU file utilities 1.2");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(px(8325), px(8145));

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->addTab(build_general_tab(), " General modules");
  SSTab1->addTab(build_conversion_tab(), "Field record conversion");
  RichTextBox1 = new QTextEdit;
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setFixedSize(px(7095), px(5415));
  auto* info = new QWidget;
  auto* info_layout = new QVBoxLayout(info);
  info_layout->addWidget(RichTextBox1, 0, Qt::AlignHCenter | Qt::AlignTop);
  SSTab1->addTab(info, "Info");
  SSTab1->setCurrentIndex(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(SSTab1);

  // A press on the tab control itself (its tab bar, or a page where no
  // control stands) puts every button back to normal weight.
  SSTab1->installEventFilter(this);
  SSTab1->tabBar()->installEventFilter(this);
  for (int i = 0; i < SSTab1->count(); ++i) SSTab1->widget(i)->installEventFilter(this);
  connect(SSTab1, &QTabWidget::currentChanged, this, &Utility::SSTab1_Click);

  korvane::centre_on_screen(this);
  Form_Load();
}

QWidget* Utility::build_general_tab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  for (const HubEntry& entry : hub_entries()) {
    if (entry.place != EntryPlace::kGeneralTab) continue;
    QAbstractButton* button = make_entry(entry, page);
    button->setFixedWidth(px(3735));
    grid->addWidget(button, entry.row, entry.column);
  }
  Text1 = new QPlainTextEdit(page);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  Text1->setFont(QFont("Arial", 12));
  Text1->setFixedSize(px(7575), px(1935));
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addWidget(Text1, 0, Qt::AlignHCenter);
  return page;
}

QWidget* Utility::build_conversion_tab() {
  auto* page = new QWidget;
  Frame1 = new QGroupBox("To Seismic Unix", page);
  Frame1->setObjectName("Frame1");
  Frame1->setToolTip("Select a file format and press on CONVERT");
  QFont bold = Frame1->font();
  bold.setBold(true);
  Frame1->setFont(bold);
  Frame1->setMouseTracking(true);
  Frame1->installEventFilter(this);
  auto* frame_grid = new QGridLayout(Frame1);

  // The frames whose entries the design never shows.
  auto* radar = new QGroupBox("Radar files to SU", page);
  radar->setObjectName("Frame2");
  auto* radar_grid = new QVBoxLayout(radar);
  auto* reverse = new QGroupBox("Reverse conversion", page);
  reverse->setObjectName("Frame3");
  auto* reverse_grid = new QVBoxLayout(reverse);

  for (const HubEntry& entry : hub_entries()) {
    switch (entry.place) {
      case EntryPlace::kFrame1: {
        QAbstractButton* option = make_entry(entry, Frame1);
        // The entries keep the normal weight, not the bold of the frame's caption.
        QFont normal = option->font();
        normal.setBold(false);
        option->setFont(normal);
        frame_grid->addWidget(option, entry.row, entry.column);
        break;
      }
      case EntryPlace::kRadarFrame:
        radar_grid->addWidget(make_entry(entry, radar));
        break;
      case EntryPlace::kReverseFrame:
        reverse_grid->addWidget(make_entry(entry, reverse));
        break;
      case EntryPlace::kGeneralTab:
        break;
    }
  }
  radar->hide();
  reverse->hide();
  if (auto* hidden = qobject_cast<QRadioButton*>(entries_.at("Option21"))) hidden->setChecked(true);

  Check1 = new QCheckBox("Close SU windows automatically", page);
  Check1->setObjectName("Check1");
  Check1->setToolTip("This option can make problems, you can cancel this option ");
  Command3 = new QPushButton("Info", page);
  Command3->setObjectName("Command3");
  Command3->setToolTip("How to use this module");
  Command2 = new QPushButton("Quit", page);
  Command2->setObjectName("Command2");
  Command2->setToolTip("Click here when conversion is done");
  for (QPushButton* b : {Command3, Command2}) b->installEventFilter(this);
  connect(Command3, &QPushButton::clicked, this, &Utility::Command3_Click);
  connect(Command2, &QPushButton::clicked, this, &Utility::Command2_Click);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Frame1);
  layout->addWidget(radar);
  layout->addWidget(reverse);
  layout->addWidget(Check1);
  layout->addStretch();
  layout->addLayout(buttons);
  return page;
}

QAbstractButton* Utility::make_entry(const HubEntry& entry, QWidget* parent) {
  QAbstractButton* button = nullptr;
  if (entry.kind == EntryKind::kOption) {
    button = new QRadioButton(qs(entry.caption), parent);
  } else {
    button = new QPushButton(qs(entry.caption), parent);
  }
  const QString name = qs(entry.name);
  button->setObjectName(name);
  if (!entry.tool_tip.empty()) button->setToolTip(qs(entry.tool_tip));
  button->setEnabled(entry.state == EntryState::kVisible && entry_usable(entry));
  if (entry.state == EntryState::kHidden) button->hide();
  button->installEventFilter(this);
  connect(button, &QAbstractButton::clicked, this, [this, name] { Entry_Click(name); });
  entries_[name] = button;
  return button;
}

bool Utility::entry_usable(const HubEntry& entry) const {
  switch (entry.action) {
    case EntryAction::kWindow:
      return windows_.contains(qs(entry.target));
    case EntryAction::kTool:
      return windows_.has_tool(qs(entry.target));
    case EntryAction::kAsciiQuestion:
      return windows_.contains("XASCII2SU") && windows_.contains("ASCII2SU");
    case EntryAction::kLaunch:
      return true;
    case EntryAction::kNone:
      return false;
  }
  return false;
}

void Utility::Form_Load() {
  state_.CrLf = "\r\n";
}

void Utility::Entry_Click(const QString& name) {
  const HubEntry* entry = hub_entry(name.toStdString());
  if (entry == nullptr) return;
  if (entry->kind == EntryKind::kOption) {
    // A click on the selected entry dispatches again: its open window comes
    // to the front.
    if (auto* option = qobject_cast<QRadioButton*>(entries_.at(name))) option->setChecked(true);
    Lance();
    return;
  }
  act(*entry);
}

void Utility::Lance() {
  for (const HubEntry& entry : hub_entries()) {
    if (entry.kind != EntryKind::kOption) continue;
    const auto* option = qobject_cast<QRadioButton*>(entries_.at(qs(entry.name)));
    if (option != nullptr && option->isChecked()) {
      act(entry);
      return;
    }
  }
}

void Utility::act(const HubEntry& entry) {
  switch (entry.action) {
    case EntryAction::kWindow:
      if (entry.mode != ConversionMode::kNone) state_.Conversion_Mode = entry.mode;
      windows_.show(qs(entry.target));
      break;
    case EntryAction::kTool:
      windows_.run_tool(qs(entry.target));
      break;
    case EntryAction::kAsciiQuestion: {
      const std::optional<QString> answer =
          korvane::input_box(qs(kAsciiQuestion), check_title(), "1");
      const std::optional<std::string> text =
          answer ? std::optional<std::string>(answer->toStdString()) : std::nullopt;
      windows_.show(qs(ascii_window(text)));
      break;
    }
    case EntryAction::kLaunch:
      launch(entry.launch);
      break;
    case EntryAction::kNone:
      break;
  }
}

void Utility::launch(Launch program) {
  const fs::path folder = korvane::program_folder();
  // Starts the outside program `relative` of the program folder; on failure
  // gives the path that was looked for.
  auto start = [&](std::string_view relative) -> std::optional<fs::path> {
    const std::optional<fs::path> found = find_outside_program(folder, relative);
    const fs::path shown = found ? *found : folder / fs::path(relative);
    if (found && korvane::start_program(path_text(*found))) return std::nullopt;
    return shown;
  };
  switch (program) {
    case Launch::kSu2Seg2:
      if (auto failed = start("SU2SEG2.EXE")) {
        korvane::message_box(path_text(*failed) + "is missing", Buttons::kOk, Icon::kCritical,
                             check_title());
      }
      break;
    case Launch::kPicker:
      if (!korvane::start_suite_program("picker")) {
        korvane::message_box("Unable to shell application:" + korvane::suite_program_path("picker"),
                             Buttons::kOk, Icon::kNone, program_title());
      }
      break;
    case Launch::kPickery:
      if (auto failed = start("PICKERY.EXE")) {
        korvane::message_box("Unable to shell application:" + path_text(*failed), Buttons::kOk,
                             Icon::kNone, program_title());
      }
      break;
    case Launch::kRename:
      if (korvane::message_box("If you installed The RENAME FreeWare (found on CD) click YES",
                               Buttons::kYesNo, Icon::kQuestion, check_title()) == Answer::kYes) {
        if (start("The Rename/rename.exe")) {
          korvane::message_box("RENAME must be in the c:\\program files\\The Rename folder",
                               Buttons::kOk, Icon::kNone, program_title());
        }
      } else {
        korvane::message_box("Install RENAME from CD-ROM...", Buttons::kOk, Icon::kInformation,
                             check_title());
      }
      break;
    case Launch::kNone:
      break;
  }
}

void Utility::SSTab1_Click(int tab) {
  const std::optional<fs::path> manual =
      korvane::find_file_nocase(korvane::program_folder() / "manual" / "utility.rtf");
  if (!manual || tab != 2) return;
  const korvane::Result<std::string> bytes = korvane::read_whole_file(*manual);
  if (!bytes) return;
  // Shown formatted; a file that is no RTF document leaves the box as it was.
  if (korvane::looks_like_rtf(*bytes))
    (void)korvane::show_document_text(*RichTextBox1, *bytes);
}

void Utility::Command3_Click() {
  QString text;
  for (const char* line : kInfoLines) text += QString::fromUtf8(line) + qs(state_.CrLf);
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, check_title());
}

void Utility::Command2_Click() {
  close();
}

void Utility::closeEvent(QCloseEvent* event) {
  event->accept();
  if (options_.on_close) {
    options_.on_close();
  } else {
    // The other windows go with the program, without their own closing steps.
    QCoreApplication::exit(0);
  }
}

void Utility::set_bold(QWidget* widget, bool bold) {
  QFont f = widget->font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  widget->setFont(f);
}

void Utility::hover(QAbstractButton* button) {
  if (button == Command3 || button == Command2) {
    set_bold(button, true);
    return;
  }
  const HubEntry* entry = hub_entry(button->objectName().toStdString());
  if (entry == nullptr) return;
  if (entry->kind == EntryKind::kOption) {
    if (entry->bolds && entry->place == EntryPlace::kFrame1 &&
        entry->state == EntryState::kVisible) {
      set_bold(button, true);
    }
    return;
  }
  set_bold(button, true);
  if (!entry->hover_caption.empty()) button->setText(qs(entry->hover_caption));
  if (!entry->help.empty()) {
    std::string help(entry->help);
    Replace_All(help, "\r\n", state_.CrLf);
    Text1->setPlainText(QString::fromStdString(help));
  }
}

void Utility::restore_buttons() {
  for (auto& [name, button] : entries_) {
    if (qobject_cast<QPushButton*>(button) != nullptr) set_bold(button, false);
  }
  set_bold(Command3, false);
  set_bold(Command2, false);
}

void Utility::restore_frame_entries() {
  for (auto& [name, button] : entries_) {
    if (button->parentWidget() == Frame1) set_bold(button, false);
  }
}

bool Utility::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      if (auto* button = qobject_cast<QAbstractButton*>(watched)) hover(button);
      break;
    case QEvent::MouseButtonPress:
      if (watched == SSTab1 || watched == SSTab1->tabBar() ||
          (watched->isWidgetType() && SSTab1->indexOf(static_cast<QWidget*>(watched)) >= 0)) {
        restore_buttons();
      }
      break;
    case QEvent::MouseMove:
      if (watched == Frame1) restore_frame_entries();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace conversion
