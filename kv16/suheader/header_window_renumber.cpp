// The header window's "Important HW update" tab: trace, FLDR and TRACF numbers
// written again over a whole file.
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
// Page 3.

void HeaderWindow::Command6_Click() {
  korvane::FileDialogOptions options;
  options.title = "SU File selection";
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  if (auto path = korvane::open_file_dialog(options)) Text11->setText(*path);
}

std::optional<std::filesystem::path> HeaderWindow::renumbering_file() {
  if (running_) return std::nullopt;
  const QString path = Text11->text();
  if (path.isEmpty() || !std::filesystem::is_regular_file(path_of(path))) {
    error_box(path + " does not exists");
    return std::nullopt;
  }
  auto file = open_for_header_writes(path_of(path));
  if (!file) {
    error_box(korvane::file_error_text(path.toStdString(), file.error()));
    return std::nullopt;
  }
  return path_of(path);
}

void HeaderWindow::run_renumbering(const std::filesystem::path& path,
                                   const RenumberRequest& request, const QString& done_text) {
  auto file = open_for_header_writes(path);
  if (!file) {
    error_box(korvane::file_error_text(path.string(), file.error()));
    return;
  }
  warn_partial_trace(*file);
  running_ = true;
  for (QCheckBox* c : {Check8, Check9, Check10}) c->setEnabled(false);
  Command6->setEnabled(false);
  auto written = renumber(*file, request, [this](int64_t done, int64_t total) {
    Text12->setText("Processing trace " + signed_text(static_cast<double>(done)) + " of " +
                    signed_text(static_cast<double>(total)));
    QApplication::processEvents();
    return true;
  });
  const int ns = file->ns();
  const int64_t count = file->trace_count();
  running_ = false;
  for (QCheckBox* c : {Check8, Check9, Check10}) c->setEnabled(true);
  Command6->setEnabled(true);
  if (!written) {
    error_box(korvane::file_error_text(path.string(), written.error()));
    return;
  }
  kv16::project_model().SU_File = path.string();
  kv16::su_context().Nb_Samples = ns;
  kv16::su_context().Trace_Count = count;
  info_box(done_text);
}

void HeaderWindow::Check10_Click() {
  auto path = renumbering_file();
  if (!path) return;
  auto geometry = Recherche_Nb_Trace(*path);
  if (!geometry) return;
  if (!confirmed("Would you update header values with trace numbers 1 to " +
                 signed_text(static_cast<double>(geometry->trace_count)))) {
    return;
  }
  run_renumbering(*path, {Renumbering::kTraces, 0, 0}, "The trace number has been updated");
}

void HeaderWindow::Check8_Click() {
  auto path = renumbering_file();
  if (!path) return;
  kv16::SU_Context& context = kv16::su_context();
  QString proposed = plain(context.Channels_Per_Record);
  int channels = 0;
  for (;;) {
    const std::optional<QString> answer = korvane::input_box(
        " This module will update the trace sequence number within original field record. "
        "Enter the number of channels per record",
        kv16::app_title(), proposed);
    const double number = korvane::leading_number(answer.value_or(QString()).toStdString());
    if (number == 0) return;
    const std::optional<int16_t> rounded = korvane::to_int16(number);
    if (rounded && *rounded >= 1) {
      channels = *rounded;
      break;
    }
    error_box("The number of channels per record must be a whole number from 1 to 32767");
    proposed = answer.value_or(QString());
  }
  context.Channels_Per_Record = channels;
  if (!confirmed("Would you update header values with channel numbers " + signed_text(channels))) {
    return;
  }
  run_renumbering(*path, {Renumbering::kChannels, channels, 0},
                  "Number of channel per shot has been updated");
}

void HeaderWindow::Check9_Click() {
  auto path = renumbering_file();
  if (!path) return;
  int32_t first = 0;
  if (auto file = korvane::SuFile::open(*path, korvane::FileAccess::kReadOnly)) {
    if (auto header = file->read_header(1)) first = header->fldr();
  }
  const int channels = kv16::su_context().Channels_Per_Record;
  const std::optional<QString> answer =
      korvane::input_box(" This module will update field number record. One record has " +
                             signed_text(channels) + " traces. Enter the first field number",
                         kv16::app_title(), plain(first));
  const double number = korvane::leading_number(answer.value_or(QString()).toStdString());
  if (number == 0) return;
  first = korvane::to_int32_or(number, first);
  if (!confirmed("Would you update the FLDR, first number is " + signed_text(first))) return;
  run_renumbering(*path, {Renumbering::kFieldRecords, channels, first},
                  "Record field number has been updated");
}

}  // namespace suheader
