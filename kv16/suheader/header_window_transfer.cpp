// The header window's "Transfer HW" tab: header words copied from one SU file
// into another.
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
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

#include "kv16/suheader/header_window_parts.h"

namespace suheader {

using namespace window_parts;

// ---------------------------------------------------------------------------
// Page 2.

void HeaderWindow::Optionc_Click() {
  const bool one_word = Optionc2->isChecked();
  Labelc1->setVisible(one_word);
  Comboc1->setVisible(one_word);
}

void HeaderWindow::Select_inputc() {
  korvane::FileDialogOptions options;
  options.title = "SU file ";
  options.file_name = "*.SU";
  options.filter = "SU files|*.SU|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path) return;
  Textc1->setText(*path);
  if (auto geometry = Recherche_Nb_Trace(path_of(*path))) {
    Textc4->setText(plain(static_cast<double>(geometry->trace_count)));
  }
}

void HeaderWindow::select_outputc() {
  korvane::FileDialogOptions options;
  options.title = "SU file ";
  options.initial_folder = qs(kv16::project_model().Project_Dir);
  options.file_name = "*.SU";
  options.filter = "SU files|*.SU|";
  // The output is an existing SU file whose header words the copy changes in
  // place; it is never replaced, so there is nothing to ask.
  options.overwrite_prompt = false;
  const std::optional<QString> path = korvane::save_file_dialog(options);
  if (!path) return;
  Textc2->setText(*path);
  if (auto geometry = Recherche_Nb_Trace(path_of(*path))) {
    Textc5->setText(plain(static_cast<double>(geometry->trace_count)));
  }
}

void HeaderWindow::Commandc1_Click() {
  if (Optionc2->isChecked()) {
    Copy_one_word();
  } else {
    Copy_All_Header();
  }
}

korvane::ProgressCallback HeaderWindow::copy_progress(bool one_word) {
  return [this, one_word](int64_t done, int64_t total) {
    const int64_t scale = total / 1000000 + 1;
    ProgressBarc1->setRange(0, static_cast<int>(total / scale));
    ProgressBarc1->setValue(static_cast<int>(done / scale));
    Textc3->setText(one_word ? "Working Trace: " + signed_text(static_cast<double>(done)) + "/" +
                                   signed_text(static_cast<double>(total))
                             : "Working on trace n\u00b0" + signed_text(static_cast<double>(done)));
    QApplication::processEvents();
    return true;
  };
}

namespace {

// Whether the two paths name one file, however spelled (shared/file_tests).
bool same_file(const QString& a, const QString& b) {
  return korvane::same_file(path_of(a), path_of(b));
}

uint64_t length_of(const QString& path, bool& exists) {
  std::error_code error;
  exists = std::filesystem::is_regular_file(path_of(path), error);
  const uint64_t size = exists ? std::filesystem::file_size(path_of(path), error) : 0;
  return error ? 0 : size;
}

}  // namespace

void HeaderWindow::Copy_All_Header() {
  if (running_) return;
  const QString input = Textc1->text();
  const QString output = Textc2->text();
  bool in_exists = false, out_exists = false;
  const uint64_t in_length = length_of(input, in_exists);
  const uint64_t out_length = length_of(output, out_exists);
  if (!in_exists) return error_box(input + " does not exists !");
  if (in_length < korvane::kTraceHeaderBytes) return error_box(input + " is empty !");
  if (!out_exists || out_length < korvane::kTraceHeaderBytes) {
    return error_box("Output file is empty !");
  }
  if (same_file(input, output)) return error_box(" Impossible, same file....");

  auto in = korvane::SuFile::open(path_of(input), korvane::FileAccess::kReadOnly);
  if (!in) return error_box(korvane::file_error_text(input.toStdString(), in.error()));
  auto out = open_for_header_writes(path_of(output));
  if (!out) return error_box(korvane::file_error_text(output.toStdString(), out.error()));
  if (in->trace_count() != out->trace_count()) {
    return error_box("The two files must have the same trace number... ");
  }
  if (in->ns() != out->ns()) {
    return error_box("The two files must have the same number of samples per trace... ");
  }
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto copied = suheader::Copy_All_Header(*in, *out, copy_progress(false));
  QApplication::restoreOverrideCursor();
  running_ = false;
  if (!copied) return error_box(korvane::file_error_text(output.toStdString(), copied.error()));
  info_box("The Copy_Header has been copied from " + input + " to " + output);
}

void HeaderWindow::Copy_one_word() {
  if (running_) return;
  const std::optional<int> typed = typed_word_of(Comboc1);
  if (!typed) return;
  const int word = *typed;
  const QString input = Textc1->text();
  const QString output = Textc2->text();
  if (same_file(input, output)) return error_box("Impossible, same file");
  bool in_exists = false, out_exists = false;
  const uint64_t in_length = length_of(input, in_exists);
  if (!in_exists) return void(korvane::message_box(" Input file " + input + " does not exist !"));
  if (in_length == 0) return void(korvane::message_box("Input file " + input + " is empty !"));
  const uint64_t out_length = length_of(output, out_exists);
  if (!out_exists) {
    return void(korvane::message_box(" Output file " + output + " does not exist !"));
  }
  if (out_length == 0) return void(korvane::message_box("Output file " + output + " is empty !"));

  auto in = korvane::SuFile::open(path_of(input), korvane::FileAccess::kReadOnly);
  if (!in) return error_box(korvane::file_error_text(input.toStdString(), in.error()));
  auto out = open_for_header_writes(path_of(output));
  if (!out) return error_box(korvane::file_error_text(output.toStdString(), out.error()));
  if (in->trace_count() != out->trace_count()) {
    return error_box(" Your files don't have the same trace number");
  }
  if (word == 0) return;
  if (in->ns() != out->ns() && (word == korvane::kWordNs || word == korvane::kWordDt)) {
    return error_box(" Your files don't have the same number of samples per trace");
  }
  // The values file is named after the output: a file of that name is asked
  // about before anything is written.
  const std::string values_file = values_path_for(output.toStdString());
  if (Checkc1->isChecked() && !korvane::confirm_replace(qs(values_file))) return;
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto copied = suheader::Copy_one_word(*in, *out, word, copy_progress(true));
  QApplication::restoreOverrideCursor();
  running_ = false;
  if (!copied) return error_box(korvane::file_error_text(output.toStdString(), copied.error()));
  if (!Checkc1->isChecked()) return info_box("Finished");
  korvane::Status saved = korvane::write_file_atomically(values_file, values_text(*copied));
  if (!saved) return error_box(korvane::file_error_text(values_file, saved.error()));
  info_box(qs(values_file) + " has been recorded");
}

}  // namespace suheader
