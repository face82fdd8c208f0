#include "conversion/hub/splitter_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/hub/file_splitter.h"
#include "conversion/hub/hub_boxes.h"
#include "platform/dialogs.h"
#include "platform/elided_text.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

const QString kTitle = QStringLiteral("Fraxon");

Answer box(const QString& text, Buttons buttons, Icon icon) {
  return korvane::message_box(text, buttons, icon, kTitle);
}

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QString number(double value) {
  return qs(korvane::number_text(value));
}

}  // namespace

SplitterWindow::SplitterWindow(ConversionState& state) : state_(state) {
  setObjectName("spliter");
  setWindowTitle("Ostrane File spliter");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  layout->addWidget(SSTab1);

  const auto button = [](QWidget* parent, QPushButton*& target, const char* name,
                         const char* caption, const char* tip) {
    target = new QPushButton(caption, parent);
    target->setObjectName(name);
    if (tip != nullptr) target->setToolTip(tip);
    return target;
  };

  auto* split = new QWidget;
  auto* split_grid = new QGridLayout(split);
  split_grid->addWidget(
      button(split, Command1, "Command1", "File to Split", "Click here to select a file"), 0, 0);
  Text1 = new QLineEdit(split);
  Text1->setObjectName("Text1");
  split_grid->addWidget(Text1, 0, 1, 1, 2);
  auto* Label1 = new QLabel("File size", split);
  Label1->setObjectName("Label1");
  split_grid->addWidget(Label1, 1, 0);
  Combo1 = new QComboBox(split);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Combo1->setToolTip("Select or type the output file size  (bytes)");
  split_grid->addWidget(Combo1, 1, 1);
  split_grid->addWidget(button(split, Command5, "Command5", "Split", "Press here to split your file"),
                        1, 2);
  List2 = new QListWidget(split);
  List2->setObjectName("List2");
  korvane::elide_paths_in_middle(List2);
  split_grid->addWidget(List2, 0, 3, 3, 1);
  split_grid->setColumnStretch(3, 1);
  SSTab1->addTab(split, "Split a file");

  auto* join = new QWidget;
  auto* join_grid = new QGridLayout(join);
  join_grid->addWidget(button(join, Command2, "Command2", "Select files",
                              "Click here and select SPT files to be jointed"),
                       0, 0);
  Text4 = new QLineEdit(" ", join);
  Text4->setObjectName("Text4");
  Text4->setReadOnly(true);
  Text4->setFrame(false);
  Text4->setStyleSheet("background: palette(window); color: gray;");
  Text4->setMaximumWidth(60);
  join_grid->addWidget(Text4, 1, 0);
  join_grid->addWidget(
      button(join, Command3, "Command3", "Output file", "You can select, type a name"), 2, 0);
  Text3 = new QLineEdit(" ", join);
  Text3->setObjectName("Text3");
  join_grid->addWidget(Text3, 2, 1);
  join_grid->addWidget(button(join, Command4, "Command4", "Joint files", nullptr), 2, 2);
  List1 = new QListWidget(join);
  List1->setObjectName("List1");
  List1->setSortingEnabled(true);
  korvane::elide_paths_in_middle(List1);
  join_grid->addWidget(List1, 0, 1, 2, 2);
  join_grid->setColumnStretch(1, 1);
  SSTab1->addTab(join, "Joint files");

  auto* info = new QWidget;
  auto* info_layout = new QVBoxLayout(info);
  Text2 = new QPlainTextEdit(info);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  info_layout->addWidget(Text2);
  SSTab1->addTab(info, "Info");

  connect(Command1, &QPushButton::clicked, this, &SplitterWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &SplitterWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &SplitterWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &SplitterWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &SplitterWindow::Command5_Click);

  // 7185 x 2685 twips at 15 twips a pixel.
  setFixedSize(479, 179);
  korvane::centre_on_screen(this);
  Form_Load();
}

void SplitterWindow::Form_Load() {
  Combo1->addItems({"1440000", "720000", "360000"});
  Combo1->setCurrentIndex(0);
  Text2->setPlainText(
      " Use this small program to divide a large file into smaller files and then rebuild the "
      "original one easily.\n"
      "Files are saved in the current folder with their original file name + an incremental "
      "number + their original extension + SPT extension\n"
      "Original file must have an usual 3 digits extension, like DOC or EXE, any binary or ASCII "
      "file can be cut and rebuild!\n"
      "     Example: MyFile.doc will be divided into MyFile_1_doc.spt + MyFile_2_doc.spt\n\n");
}

void SplitterWindow::Command1_Click() {
  korvane::FileDialogOptions options = file_dialog("File to be splitted", "All files|*.*|", "*.*", state_);
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  Text1->setText(*chosen);
}

void SplitterWindow::Command2_Click() {
  korvane::FileDialogOptions options =
      file_dialog("Fraxon file selection", "Record |*.spt|All files|*.*|", "*.spt", state_);
  options.allow_multiple = true;
  std::optional<QStringList> chosen = korvane::open_files_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  if (chosen->size() >= kMaxJoined) {
    box("Maximum 100 files", Buttons::kOk, Icon::kInformation);
    *chosen = chosen->mid(0, kMaxJoined);
  }
  state_.Input_Path = chosen->back().toStdString();
  List1->clear();
  for (const QString& piece : *chosen) korvane::add_path_item(List1, piece);
  List1->sortItems();
  Text4->setText(QString::number(List1->count()));
  if (const auto proposal = join_proposal(chosen->front().toStdString())) {
    Text3->setText(qs(proposal->string()));
  }
}

void SplitterWindow::Command3_Click() {
  const std::optional<QString> chosen =
      korvane::open_file_dialog(file_dialog("File to reconstructed", "All files|*.*|", "*.*", state_));
  if (!chosen || chosen->isEmpty()) return;
  Text3->setText(*chosen);
}

void SplitterWindow::Command5_Click() {
  const QString path = Text1->text();
  if (path.size() < 5) return;
  const std::optional<int32_t> size =
      korvane::to_int32(korvane::leading_number(Combo1->currentText().toStdString()));
  if (!size || *size < 1) {
    box("The file size must be a number of bytes above 0", Buttons::kOk, Icon::kCritical);
    return;
  }
  if (*size < 500000 && box("He! are you sure to make so small files ?", Buttons::kYesNo,
                            Icon::kNone) != Answer::kYes) {
    return;
  }
  std::error_code error;
  const fs::path source = path.toStdString();
  const uintmax_t length = fs::file_size(source, error);
  if (error || !korvane::file_exists(source)) {
    box(path + " cannot be read", Buttons::kOk, Icon::kCritical);
    return;
  }
  const std::optional<int> count = piece_count(length, *size);
  if (!count) {
    box("He! " + number(static_cast<double>(length / static_cast<uint64_t>(*size) + 1)) +
            " files are too many: choose a larger file size",
        Buttons::kOk, Icon::kCritical);
    return;
  }
  if (*count == 1) {
    box("He! This file is smaller than the request file !", Buttons::kOk, Icon::kCritical);
    return;
  }
  if (*count > 20 && box("He! are you sure to make " + number(*count) + " files ?",
                         Buttons::kYesNo, Icon::kNone) != Answer::kYes) {
    return;
  }
  SplitEvents events;
  events.overwrite = [](const fs::path& piece) {
    return box(qs(piece.string()) + "file already exists, overwrite ?", Buttons::kYesNo,
               Icon::kQuestion) == Answer::kYes;
  };
  events.written = [this](const fs::path& piece) {
    korvane::add_path_item(List2, qs(piece.string()));
  };
  korvane::Status done = [&] {
    const korvane::WaitCursor wait;
    return split_file(source, *size, *count, events);
  }();
  if (!done) {
    if (done.error().code != korvane::ErrorCode::kCancelled) {
      box("The split stopped: " + qs(done.error().detail), Buttons::kOk, Icon::kCritical);
    }
    return;
  }
  box(path + " " + number(static_cast<double>(length)) + " bytes has been splitted into " +
          number(*count) + " files",
      Buttons::kOk, Icon::kInformation);
}

void SplitterWindow::Command4_Click() {
  const QString output = Text3->text().trimmed();
  if (output.isEmpty()) {
    box("Choose the output file", Buttons::kOk, Icon::kCritical);
    return;
  }
  const fs::path output_path = output.toStdString();
  std::vector<fs::path> pieces;
  const int n = std::clamp<int>(korvane::to_int16_or(korvane::leading_number(Text4->text().toStdString()), 0),
                                0, List1->count());
  for (int k = 0; k < n; ++k) pieces.push_back(List1->item(k)->text().toStdString());
  for (const fs::path& piece : pieces) {
    std::error_code error;
    if (fs::equivalent(piece, output_path, error)) {
      box(output + " is one of the pieces: choose another output file", Buttons::kOk,
          Icon::kCritical);
      return;
    }
  }
  if (korvane::file_exists(output_path) &&
      box("This file already exists, overwrite ?", Buttons::kYesNo, Icon::kNone) != Answer::kYes) {
    return;
  }
  korvane::Result<uint64_t> joined = [&] {
    const korvane::WaitCursor wait;
    return join_files(pieces, output_path);
  }();
  if (!joined) {
    const korvane::Error& error = joined.error();
    if (error.code == korvane::ErrorCode::kNotFound) {
      box(qs(error.detail) + " does not exists !", Buttons::kOk, Icon::kCritical);
    } else if (error.code == korvane::ErrorCode::kInvalidArgument) {
      box(output + " is one of the pieces: choose another output file", Buttons::kOk,
          Icon::kCritical);
    } else {
      box("The join stopped: " + qs(error.detail), Buttons::kOk, Icon::kCritical);
    }
    return;
  }
  box(output + " " + number(static_cast<double>(*joined)) + " bytes has been recorded from " +
          number(n) + " files",
      Buttons::kOk, Icon::kInformation);
}

}  // namespace conversion
