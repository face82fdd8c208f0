#include "conversion/suutil/repair_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/suutil/su_repairs.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using window_text::fixed_window;
using window_text::kelto;
using window_text::less_last;
using window_text::path_of;
using window_text::qs;
using korvane::Answer;
using korvane::Buttons;
using korvane::ErrorCode;
using korvane::Icon;

int64_t whole(const QString& text) {
  const double value = korvane::nearest(korvane::leading_number(text.toStdString()));
  return value >= -2.0e12 && value <= 2.0e12 ? static_cast<int64_t>(value) : 0;
}
QString size_text(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  return qs(korvane::number_text(error ? 0.0 : static_cast<double>(size)));
}

// The progress bar follows a long loop, which the events keep alive.
korvane::ProgressCallback bar_progress(QProgressBar* bar) {
  return [bar](int64_t done, int64_t total) {
    bar->setRange(0, static_cast<int>(std::min<int64_t>(total, 1 << 30)));
    bar->setValue(static_cast<int>(std::min<int64_t>(done, 1 << 30)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  };
}

}  // namespace

// ---------------------------------------------------------------------------

ReverseWindow::ReverseWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("reversex");
  setWindowTitle("Reverse channels");
  fixed_window(this);
  Command1 = new QPushButton("Input file");
  Command1->setObjectName("Command1");
  Text1 = new QLineEdit("???");
  Text1->setObjectName("Text1");
  auto combo = [](const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setEditText("0");
    box->setMinimumWidth(70);
    return box;
  };
  Combo1 = combo("Combo1");
  Combo4 = combo("Combo4");
  Combo2 = combo("Combo2");
  Combo3 = combo("Combo3");
  Text2 = new QLineEdit("0");
  Text2->setObjectName("Text2");
  Text2->setFixedWidth(70);
  Command3 = new QPushButton("REVERSE");
  Command3->setObjectName("Command3");
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);

  auto* column = new QVBoxLayout(this);
  auto* input = new QHBoxLayout;
  input->addWidget(Command1);
  input->addWidget(Text1, 1);
  column->addLayout(input);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("From Shot number"), 0, 0);
  grid->addWidget(Combo1, 0, 1);
  grid->addWidget(new QLabel("to shot"), 0, 2);
  grid->addWidget(Combo4, 0, 3);
  grid->addWidget(new QLabel("From geophone"), 1, 0);
  grid->addWidget(Combo2, 1, 1);
  grid->addWidget(new QLabel("to geophone"), 1, 2);
  grid->addWidget(Combo3, 1, 3);
  grid->addWidget(new QLabel("Channels"), 2, 0);
  grid->addWidget(Text2, 2, 1);
  column->addLayout(grid);
  column->addWidget(Command3);
  column->addWidget(ProgressBar1);
  connect(Command1, &QPushButton::clicked, this, &ReverseWindow::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &ReverseWindow::Command3_Click);

  Text1->setText(QString::fromStdString(state_.Current_File));
  lecture_XFichier();
}

void ReverseWindow::Command1_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(
      file_dialog("Load ", "Seismic Unix (SU)|*.SU|All files|*.*|", "*.SU", state_));
  if (!chosen || chosen->isEmpty()) return;
  Text1->setText(*chosen);
  lecture_XFichier();
}

void ReverseWindow::lecture_XFichier() {
  const QString path = Text1->text();
  if (path.size() < 5 || korvane::FileExists(path.toStdString()) == 0) return;
  const auto found = read_reversal_file(path_of(path));
  if (!found) return;
  state_.Sample_Interval = found->dt;
  state_.Trace_Count = static_cast<int32_t>(std::min<int64_t>(found->trace_count, INT32_MAX));
  state_.Channels_Per_Record = static_cast<int16_t>(found->channels);
  Text2->setText(QString::number(found->channels));
  auto fill = [](QComboBox* box, int64_t count, bool last) {
    box->clear();
    for (int64_t i = 1; i <= count; ++i) box->addItem(QString::number(i));
    if (count > 0) box->setCurrentIndex(last ? static_cast<int>(count - 1) : 0);
  };
  fill(Combo1, found->records, false);
  fill(Combo4, found->records, true);
  fill(Combo2, found->channels, false);
  fill(Combo3, found->channels, true);
}

void ReverseWindow::Command3_Click() {
  ReversalRange range;
  int64_t* targets[] = {&range.channels, &range.first_channel, &range.last_channel,
                        &range.first_record, &range.last_record};
  const std::pair<QString, const char*> values[] = {
      {Text2->text(), "Channel number missing"},
      {Combo2->currentText(), "First trace number missing"},
      {Combo3->currentText(), "Last trace number missing"},
      {Combo1->currentText(), "1st shot number missing"},
      {Combo4->currentText(), "Last shot number missing"},
  };
  for (size_t i = 0; i < std::size(values); ++i) {
    *targets[i] = whole(values[i].first);
    if (*targets[i] == 0) {
      korvane::message_box(values[i].second, Buttons::kOk, Icon::kNone, kelto());
      return;
    }
  }
  state_.Channels_Per_Record = korvane::to_int16_or(static_cast<double>(range.channels), 0);
  state_.First_Trace = korvane::to_int32_or(static_cast<double>(range.first_channel), 0);
  state_.Last_Trace = korvane::to_int32_or(static_cast<double>(range.last_channel), 0);
  const fs::path path = path_of(Text1->text());
  if (auto su = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly)) {
    state_.Nb_Samples = su->ns();
    state_.Sample_Interval = su->dt();
  }
  korvane::Status done;
  {
    const korvane::WaitCursor wait;
    Command3->setEnabled(false);
    done = reverse_channels(path, range, bar_progress(ProgressBar1));
    Command3->setEnabled(true);
  }
  if (!done) {
    QString why;
    switch (done.error().code) {
      case ErrorCode::kInvalidArgument:
        why = "the trace numbers must lie between 1 and the channel number";
        break;
      case ErrorCode::kOutOfRange:
        why = "the records and traces chosen reach past the end of the file";
        break;
      case ErrorCode::kNotFound:
      case ErrorCode::kBadFormat:
      case ErrorCode::kTruncated:
        why = "it is not an SU file";
        break;
      default:
        why = qs(done.error().detail);
    }
    korvane::message_box(Text1->text() + " has not been changed: " + why, Buttons::kOk,
                         Icon::kExclamation, check_title());
    return;
  }
  korvane::message_box(Text1->text() + " has been updated", Buttons::kYesNo, Icon::kNone,
                       check_title());
}

// ---------------------------------------------------------------------------

MergeWindow::MergeWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("Add_SU_files");
  setWindowTitle("Add Seismic Unix files");
  fixed_window(this);
  Command1 = new QPushButton("Press here to select  SU files");
  Command1->setObjectName("Command1");
  List1 = new QListWidget;
  List1->setObjectName("List1");
  Text2 = new QLineEdit;
  Text2->setObjectName("Text2");
  auto line = [](const char* name, const char* text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setFixedWidth(80);
    return box;
  };
  Text4 = line("Text4", "1024");
  Text4->setToolTip("number of sample per trace");
  Text5 = line("Text5", "24");
  Text9 = line("Text9", "1");
  Check1 = new QCheckBox;
  Check1->setObjectName("Check1");
  Check1->setChecked(true);
  Check1->setToolTip("if checked, unitary SU files are deleted");
  Command2 = new QPushButton("Append SU files");
  Command2->setObjectName("Command2");
  Command6 = new QPushButton("?");
  Command6->setObjectName("Command6");
  Text10 = new QLabel("  ");
  Text10->setObjectName("Text10");
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);

  auto* column = new QVBoxLayout(this);
  column->addWidget(Command1);
  column->addWidget(List1);
  column->addWidget(new QLabel("Output file"));
  column->addWidget(Text2);
  auto* frame = new QGridLayout;
  frame->addWidget(new QLabel("Number of samples / trace"), 0, 0);
  frame->addWidget(Text4, 0, 1);
  frame->addWidget(new QLabel("Number of traces per shot"), 1, 0);
  frame->addWidget(Text5, 1, 1);
  frame->addWidget(new QLabel("Number of files"), 2, 0);
  frame->addWidget(Text9, 2, 1);
  frame->addWidget(new QLabel("Delete  single SU file"), 3, 0);
  frame->addWidget(Check1, 3, 1);
  column->addLayout(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2, 1);
  buttons->addWidget(Command6);
  column->addLayout(buttons);
  column->addWidget(Text10);
  column->addWidget(ProgressBar1);
  resize(420, 420);
  connect(Command1, &QPushButton::clicked, this, &MergeWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &MergeWindow::Command2_Click);
  connect(Command6, &QPushButton::clicked, this, &MergeWindow::Command6_Click);
}

void MergeWindow::Command1_Click() {
  korvane::FileDialogOptions options =
      file_dialog("SU file to convert selection", "Record |*.su|All files|*.*|", "*.su", state_);
  options.allow_multiple = true;
  options.must_exist = true;
  const std::optional<QStringList> chosen = korvane::open_files_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = chosen->front().toStdString();
  Affiche_file(*chosen);
}

void MergeWindow::Affiche_file(const QStringList& files) {
  List1->clear();
  List1->addItems(files);
  Text9->setText(QString::number(files.size()));
  if (files.isEmpty()) {
    Text2->clear();
    return;
  }
  Text2->setText(less_last(files.front(), 3) + "_raw.su");
  auto first = korvane::SuFile::open(path_of(files.front()), korvane::FileAccess::kReadOnly);
  if (!first) {
    Text4->setText("0");
    return;
  }
  state_.Trace_Count = korvane::to_int32_or(
      korvane::nearest(static_cast<double>(first->file_bytes()) /
                       static_cast<double>(first->trace_bytes())),
      state_.Trace_Count);
  Text4->setText(QString::number(first->ns()));
  Text5->setText(QString::number(state_.Trace_Count));
}

void MergeWindow::Command2_Click() {
  const QString output = Text2->text().trimmed();
  if (List1->count() == 0 || output.isEmpty()) {
    korvane::message_box("No file selected", Buttons::kOk, Icon::kNone, kelto());
    return;
  }
  std::vector<fs::path> inputs;
  for (int i = 0; i < List1->count(); ++i) inputs.push_back(path_of(List1->item(i)->text()));
  const fs::path out = path_of(output);
  for (const fs::path& input : inputs) {
    if (same_file(input, out)) {
      korvane::message_box(output + " is one of the files to append: choose another output",
                           Buttons::kOk, Icon::kExclamation, check_title());
      return;
    }
  }
  state_.Output_Path = output.toStdString();
  if (korvane::FileExists(state_.Output_Path) != 0) {
    if (korvane::message_box(output + " file already exists, append new files ?",
                             Buttons::kYesNo, Icon::kQuestion, check_title()) != Answer::kYes) {
      return;
    }
    // The old output is replaced by the merge, once it is complete.
    if (korvane::message_box("Erase " + output + " ?", Buttons::kYesNo, Icon::kQuestion,
                             check_title()) != Answer::kYes) {
      return;
    }
  }
  korvane::Status merged;
  {
    const korvane::WaitCursor wait;
    Command2->setEnabled(false);
    merged = merge_su_files(inputs, out, [this](int64_t done, int64_t total) {
      Text10->setText("Adding file " + qs(korvane::number_text(static_cast<double>(done))));
      return bar_progress(ProgressBar1)(done, total);
    });
    Command2->setEnabled(true);
  }
  if (!merged) {
    korvane::message_box(qs(merged.error().detail) + ": the merge stopped, no file was changed",
                         Buttons::kOk, Icon::kCritical, check_title());
    return;
  }
  if (Check1->isChecked()) {
    // Only now that every input is in the output.
    for (int i = List1->count() - 1; i >= 0; --i) {
      std::error_code error;
      if (fs::remove(inputs[static_cast<size_t>(i)], error) || !fs::exists(inputs[static_cast<size_t>(i)])) {
        delete List1->takeItem(i);
      }
    }
  }
  korvane::message_box(output + " has been recorded OK size:" + size_text(out), Buttons::kOk,
                       Icon::kInformation, check_title());
}

void MergeWindow::Command6_Click() {
  const QString crlf = qs(state_.CrLf);
  QString text;
  for (const char* line :
       {"How to append files", "1.- You select all SU files using Alt+Ctrl button when you click   ",
        "2.- You can add all files of a same seismic line together",
        "3.- Files MUST HAVE THE SAME SIZE, same sample number and same channels    ",
        "4.- If necessary you can convert the file to SEG-Y using conversion module  ", "    "}) {
    text += QString(line) + crlf;
  }
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, check_title());
}

// ---------------------------------------------------------------------------

ExtractWindow::ExtractWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("Add_file");
  setWindowTitle("SU File extraction");
  fixed_window(this);
  Command3 = new QPushButton("Input file ");
  Command3->setObjectName("Command3");
  Text1 = new QLineEdit;
  Text1->setObjectName("Text1");
  Command4 = new QPushButton("Output file");
  Command4->setObjectName("Command4");
  Text2 = new QLineEdit(" ");
  Text2->setObjectName("Text2");
  Text2->setToolTip("You can change here the name");
  Text2->installEventFilter(this);
  Text3 = new QLineEdit("1");
  Text3->setObjectName("Text3");
  Text4 = new QLineEdit("24");
  Text4->setObjectName("Text4");
  for (QLineEdit* box : {Text3, Text4}) {
    box->setFixedWidth(80);
    korvane::install_key_filter(box, "0123456789");
  }
  Option2 = new QRadioButton("Extract traces");
  Option2->setObjectName("Option2");
  Option1 = new QRadioButton("Add files");
  Option1->setObjectName("Option1");
  Option2->setChecked(true);
  Option1->hide();
  Option2->hide();
  Command2 = new QPushButton("START");
  Command2->setObjectName("Command2");
  Command2->setDefault(true);
  Command1 = new QPushButton("Exit/Cancel");
  Command1->setObjectName("Command1");
  Command1->setShortcut(Qt::Key_Escape);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);

  auto* column = new QVBoxLayout(this);
  for (auto [button, box] : {std::pair{Command3, Text1}, std::pair{Command4, Text2}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(box, 1);
    column->addLayout(row);
  }
  auto* frame = new QGridLayout;
  frame->addWidget(new QLabel("Extract traces from file"), 0, 0, 1, 2);
  frame->addWidget(new QLabel("First trace "), 1, 0);
  frame->addWidget(Text3, 1, 1);
  frame->addWidget(new QLabel("Last trace"), 2, 0);
  frame->addWidget(Text4, 2, 1);
  column->addLayout(frame);
  column->addWidget(Option2);
  column->addWidget(Option1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  column->addLayout(buttons);
  column->addWidget(ProgressBar1);
  resize(420, 240);
  connect(Command1, &QPushButton::clicked, this, &ExtractWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &ExtractWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &ExtractWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &ExtractWindow::Choix_Output);

  const QString current = QString::fromStdString(state_.Current_File);
  Text1->setText(current);
  if (current.size() >= 4) Text2->setText(less_last(current, 4) + "X.SU");
  probe(current);
}

bool ExtractWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text2 && event->type() == QEvent::MouseButtonDblClick) {
    Choix_Output();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ExtractWindow::probe(const QString& path) {
  auto su = korvane::SuFile::open(path_of(path), korvane::FileAccess::kReadOnly);
  if (!su) return;
  state_.Nb_Samples = su->ns();
  state_.Trace_Count = korvane::to_int32_or(static_cast<double>(su->trace_count()), 0);
}

void ExtractWindow::Command3_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(
      file_dialog("SU File selection", "SU file |*.SU|All files|*.*|", "*.SU", state_));
  if (!chosen || chosen->size() <= 4) return;
  Text1->setText(*chosen);
  state_.Input_Path = chosen->toStdString();
  probe(*chosen);
  Text4->setText(QString::number(state_.Trace_Count));
  Text2->setText(less_last(*chosen, 4) + "X.SU");
}

void ExtractWindow::Choix_Output() {
  korvane::FileDialogOptions options =
      file_dialog("SU File selection", "SU file |*.SU|All files|*.*|", "*.SU", state_);
  const std::optional<QString> chosen = korvane::save_file_dialog(options);
  if (chosen && chosen->size() > 4) {
    output_consent_.chosen_in_dialog(*chosen);
    Text2->setText(*chosen);
  }
}

void ExtractWindow::Command2_Click() {
  const QString input = Text1->text().trimmed();
  const QString output = Text2->text().trimmed();
  state_.Input_Path = input.toStdString();
  state_.Output_Path = output.toStdString();
  if (input.isEmpty() || output.isEmpty()) {
    korvane::message_box("No file selected", Buttons::kOk, Icon::kNone, kelto());
    return;
  }
  const fs::path out = path_of(output);
  if (Option1->isChecked()) {
    const std::vector<fs::path> paths = addition_paths(input.toStdString());
    for (const fs::path& path : paths) {
      if (same_file(path, out)) {
        korvane::message_box("Same Input / Output", Buttons::kOk, Icon::kNone, kelto());
        return;
      }
    }
    if (!output_consent_.may_replace(output)) return;
    korvane::Status added;
    {
      const korvane::WaitCursor wait;
      added = add_files(paths, out);
    }
    if (!added) {
      korvane::message_box(qs(added.error().detail) + ": the files could not be added",
                           Buttons::kOk, Icon::kCritical, check_title());
      return;
    }
    korvane::message_box(output + "  has been recorded. Size:" + size_text(out), Buttons::kOk,
                         Icon::kNone, kelto());
    close();
    return;
  }
  if (same_file(path_of(input), out)) {
    korvane::message_box("Same Input / Output", Buttons::kOk, Icon::kNone, kelto());
    return;
  }
  if (!output_consent_.may_replace(output)) return;
  // The input as it is now, not as the last choice left it.
  probe(input);
  const int64_t first = whole(Text3->text());
  const int64_t last = whole(Text4->text());
  korvane::Result<uint64_t> bytes = korvane::fail(ErrorCode::kCancelled);
  {
    const korvane::WaitCursor wait;
    bytes = extract_traces(path_of(input), out, first, last, bar_progress(ProgressBar1));
  }
  if (!bytes) {
    const QString why =
        bytes.error().code == ErrorCode::kOutOfRange
            ? "The traces must lie between 1 and" +
                  qs(korvane::number_text(static_cast<double>(state_.Trace_Count)))
            : qs(bytes.error().detail) + ": nothing was written";
    korvane::message_box(why, Buttons::kOk, Icon::kExclamation, kelto());
    return;
  }
  korvane::message_box(output + "  has been recorded. Size:" +
                           qs(korvane::number_text(static_cast<double>(*bytes))),
                       Buttons::kOk, Icon::kNone, kelto());
  close();
}

void ExtractWindow::Command1_Click() {
  close();
}

}  // namespace conversion
