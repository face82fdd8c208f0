// The header window's "HW change" tab: one header word changed over a range
// of traces, by a constant, an increment or an ASCII file.
#include "kv16/suheader/header_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/process.h"
#include "platform/window_helpers.h"
#include "shared/associated_program.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

#include "kv16/suheader/header_window_parts.h"

namespace suheader {

using namespace window_parts;

// ---------------------------------------------------------------------------
// Page 1.

void HeaderWindow::mode_Click(QCheckBox* box) {
  if (!box->isChecked()) return;
  for (QCheckBox* other : {Check1, Check2, Check3, Check4, Check5, Check6, Check7}) {
    if (other != box) other->setChecked(false);
  }
}

WordChangeMode HeaderWindow::checked_mode() const {
  const std::pair<QCheckBox*, WordChangeMode> order[] = {
      {Check7, WordChangeMode::kMultiply},    {Check4, WordChangeMode::kConstant},
      {Check6, WordChangeMode::kIncremental}, {Check1, WordChangeMode::kFile},
      {Check2, WordChangeMode::kShot},        {Check3, WordChangeMode::kReceiver},
      {Check5, WordChangeMode::kChannel}};
  for (const auto& [box, mode] : order) {
    if (box->isChecked()) return mode;
  }
  return WordChangeMode::kNone;
}

void HeaderWindow::Lecture() {
  korvane::FileDialogOptions options;
  options.title = "SU File selection";
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path || path->size() < 5) return;
  Text10->setText(*path);
  if (auto geometry = Recherche_Nb_Trace(path_of(*path))) {
    Text3->setText(plain(static_cast<double>(geometry->trace_count)));
  }
}

void HeaderWindow::Text5_Click() {
  korvane::FileDialogOptions options;
  options.title = "Data File selection";
  options.file_name = "*.TXT";
  options.filter = "Data file text |*.TXT|All files|*.*|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (path && path->size() >= 5) Text5->setText(*path);
}

void HeaderWindow::spreadsheet_Click() {
  const std::optional<korvane::DesktopProgram> program = korvane::associated_program("XLS");
  if (!program) {
    error_box("You must intstall EXCEL");
    return;
  }
  // The data file goes to the program as one argument, never through a shell.
  QStringList args;
  if (!Text5->text().trimmed().isEmpty()) args << Text5->text().trimmed();
  if (!korvane::start_desktop_program(*program, args)) {
    korvane::message_box("Unable to shell " + qs(program->program) + " ");
  }
}

void HeaderWindow::Command1_Click() {
  if (running_) return;
  WordChangeRequest request;
  const std::optional<int> word = typed_word_of(Combo1);
  if (!word) return;
  request.word = *word;
  const QString path = Text10->text();
  request.first = korvane::box_number(Text2);
  request.last = korvane::box_number(Text3);
  request.traces_per_shot = korvane::to_int16_or(korvane::box_value(Text6), 0);
  request.step = korvane::to_int16_or(korvane::box_value(Text8), 0);
  request.value = korvane::box_value(Text4);
  request.factor = korvane::box_value(Text9);
  request.start = korvane::box_value(Text7);
  request.mode = checked_mode();
  const QString data_file = Text5->text().trimmed();
  const bool uses_data = request.mode == WordChangeMode::kFile ||
                         request.mode == WordChangeMode::kShot ||
                         request.mode == WordChangeMode::kReceiver;

  // The checks, in order; the first that fails stops the change.
  std::error_code error;
  QString problem;
  if (path.trimmed().isEmpty()) {
    problem = "File name missing";
  } else if (!std::filesystem::is_regular_file(path_of(path), error)) {
    problem = "Input file " + path + " does not exist !";
  } else if (std::filesystem::file_size(path_of(path), error) == 0) {
    problem = "Input file " + path + " is empty !";
  } else if (request.first == request.last) {
    problem = "Same trace...";
  } else if (request.first > request.last) {
    problem = "First trace must be < Last trace..";
  } else if (!Check4->isChecked() && request.traces_per_shot < 1) {
    problem = "Number of channel required";
  } else if (request.word == 0) {
    problem = "You must select a word to change";
  } else if (uses_data && data_file.isEmpty()) {
    problem = "You must select a data file";
  }
  if (!problem.isEmpty()) {
    korvane::message_box(problem);
    return;
  }
  if (request.mode == WordChangeMode::kNone) {
    nothing_changed(path, "no input type is ticked");
    return;
  }

  if (uses_data) {
    auto text = korvane::read_whole_file(path_of(data_file));
    if (!text) {
      error_box(korvane::file_error_text(data_file.toStdString(), text.error()));
      return;
    }
    request.data = data_values(*text);
  }
  auto file = open_for_header_writes(path_of(path));
  if (!file) {
    error_box(korvane::file_error_text(path.toStdString(), file.error()));
    return;
  }
  warn_partial_trace(*file);
  const int64_t first = std::max<int64_t>(request.first, 1);
  const int64_t last = std::max(first, std::min(request.last, file->trace_count()));
  const int64_t scale = (last - first) / 1000000 + 1;
  ProgressBar1->setRange(static_cast<int>(first / scale), static_cast<int>(last / scale));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto report = change_word(*file, request, [this, first, scale](int64_t done, int64_t) {
    ProgressBar1->setValue(static_cast<int>((first + done - 1) / scale));
    ProgressBar1->repaint();
    return true;
  });
  const uint64_t length = file->file_bytes();
  QApplication::restoreOverrideCursor();
  if (!report) {
    error_box(korvane::file_error_text(path.toStdString(), report.error()));
    return;
  }
  if (report->refused > 0 || report->missing > 0) {
    QStringList parts;
    if (report->refused > 0) {
      parts << QString::number(report->refused) +
                   " traces kept their word: the new value does "
                   "not fit it (first: trace " +
                   QString::number(report->first_refused_trace) + ", " + qs(report->first_refusal) +
                   ")";
    }
    if (report->missing > 0) {
      parts << QString::number(report->missing) +
                   " traces kept their word: the data file has no value for them";
    }
    korvane::message_box("Something wrong happens: " + QString::number(report->written) +
                             " traces were updated in " + path + ", " + parts.join("; ") +
                             "  check the header !",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
    return;
  }
  if (report->written == 0) {
    const bool outside = first > std::min(request.last, file->trace_count());
    nothing_changed(path, outside
                              ? "it holds " + QString::number(file->trace_count()) +
                                    " traces, none of traces " + QString::number(request.first) +
                                    " to " + QString::number(request.last)
                              : "the data file holds no value");
    return;
  }
  korvane::message_box(
      "OK, Header has been updated in " + path + signed_text(static_cast<double>(length)),
      korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
}

}  // namespace suheader
