// The header window's spreadsheet tab (its fifth): header words exported to a CSV sheet
// and the sheet's changes written back.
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
// Page 4.

void HeaderWindow::XCheck1_Click() {
  const bool all = XCheck1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{XLabel3, xText4, XCombo1}) w->setVisible(!all);
}

void HeaderWindow::XCombo1_Click(int index) {
  if (index < 0 || index >= korvane::kHeaderWordCount) return;
  Selected_Words[static_cast<size_t>(index)] = true;
  xText4->setText(xText4->text() + " " + QString::number(index + 1) + ",");
  QApplication::clipboard()->clear();
}

void HeaderWindow::XCommand1_Click() {
  korvane::FileDialogOptions options;
  options.title = "Seismic Unix File selection";
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  options.must_exist = true;
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path) return;
  xText1->setText(*path);
  auto geometry = Recherche_Nb_Trace(path_of(*path));
  if (!geometry) {
    error_box(korvane::file_error_text(path->toStdString(), geometry.error()));
    return;
  }
  exchange_count_ = geometry->trace_count;
  xText2->setText("1");
  xProgressBar->setRange(1, static_cast<int>(std::clamp<int64_t>(exchange_count_, 1, INT32_MAX)));
  xText3->setText(plain(static_cast<double>(exchange_count_)));
}

void HeaderWindow::xText3_Change() {
  if (exchange_rules_off_) return;
  if (korvane::box_value(xText3) > static_cast<double>(exchange_count_)) {
    xText3->setText(plain(static_cast<double>(exchange_count_)));
  }
}

void HeaderWindow::xText2_Change() {
  if (exchange_rules_off_) return;
  if (korvane::box_value(xText3) < 1) xText3->setText("1");
}

void HeaderWindow::end_exchange() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  xProgressBar->hide();
  for (QLineEdit* e : {xText2, xText3}) e->setEnabled(true);
  running_ = false;
}

namespace {

// The progress of an exchange on its bar, traces first .. last.
korvane::ProgressCallback bar_progress(QProgressBar* bar, const TraceRange& range) {
  const int64_t scale = range.size() / 1000000 + 1;
  bar->setRange(
      static_cast<int>(std::min<int64_t>(range.first, INT32_MAX)),
      static_cast<int>(std::min<int64_t>(range.first + (range.size() - 1) / scale, INT32_MAX)));
  return [bar, range, scale](int64_t done, int64_t total) {
    const int64_t k = range.first + (done * range.size() / std::max<int64_t>(total, 1) - 1) / scale;
    bar->setValue(static_cast<int>(std::min<int64_t>(k, INT32_MAX)));
    bar->repaint();
    return true;
  };
}

}  // namespace

void HeaderWindow::XCommand2_Click() {
  if (running_) return;
  // 1. A blank box or a path that names no file: nothing happens.
  const QString text = xText1->text();
  std::error_code error;
  if (text.trimmed().isEmpty() || !std::filesystem::is_regular_file(path_of(text), error)) return;
  const std::filesystem::path path = path_of(text);
  // 2. The hourglass waits for the boxes below, so that they show the arrow.
  if (XCheck1->isChecked()) std::fill_n(Selected_Words.begin(), 80, true);
  xProgressBar->show();
  // 3. ns and the count of the file opened, not of the file chosen last.
  auto file = open_for_header_writes(path);
  if (!file) {
    end_exchange();
    error_box(korvane::file_error_text(path.string(), file.error()));
    return;
  }
  warn_partial_trace(*file);
  const int ns = file->ns();
  // 4-5. The exchange file beside the SU file.
  const std::filesystem::path sheet = exchange_path_for(path);
  if (std::filesystem::exists(sheet, error)) {
    const korvane::Answer answer = korvane::message_box(
        qs(sheet.string()) + " already exists and will be erased", korvane::Buttons::kOkCancel);
    if (answer != korvane::Answer::kOk) {
      end_exchange();
      return;
    }
  }
  // 9.
  const TraceRange range =
      exchange_range(korvane::box_value(xText2), korvane::box_value(xText3), file->trace_count());
  for (QLineEdit* e : {xText2, xText3}) e->setEnabled(false);
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // 7, 8, 10.
  auto content = exchange_text(*file, range, Selected_Words, bar_progress(xProgressBar, range));
  korvane::Status saved = content ? korvane::write_file_atomically(sheet, *content)
                                  : korvane::Status{korvane::Failure{content.error()}};
  if (!saved) {
    end_exchange();
    error_box(korvane::file_error_text(content ? sheet.string() : path.string(), saved.error()));
    return;
  }
  // 6. The spreadsheet program shows the file; the user edits and saves it.
  const korvane::Status opened = open_sheet_(qs(sheet.string()));
  // 11.
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  xProgressBar->hide();
  if (!opened) {
    korvane::message_box("No spreadsheet program opens " + qs(sheet.string()) +
                             ": open it with yours, edit and save it, then answer.",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
  }
  const korvane::Answer answer =
      korvane::message_box("Save modification and close EXCEL ?", korvane::Buttons::kYesNo,
                           korvane::Icon::kNone, "Header edit");
  // 12.
  if (answer != korvane::Answer::kYes) {
    end_exchange();
    return;
  }
  // 13.
  write_back(path, sheet, ns, range, *content);
  end_exchange();
}

void HeaderWindow::write_back(const std::filesystem::path& path, const std::filesystem::path& sheet,
                              int ns, const TraceRange& exported,
                              const std::string& exported_text) {
  // 1. The range again from the boxes, still disabled, so the exported one.
  auto file = open_for_header_writes(path);
  if (!file) {
    error_box(korvane::file_error_text(path.string(), file.error()));
    return;
  }
  const TraceRange range =
      exchange_range(korvane::box_value(xText2), korvane::box_value(xText3), file->trace_count());
  const QString nothing = "\r\nNothing has been written into " + qs(path.string());
  if (file->ns() != ns || range.first != exported.first || range.last != exported.last) {
    error_box(qs(path.string()) + " has changed since the export." + nothing);
    return;
  }
  if (range.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  xProgressBar->show();
  // 2-3. Every cell is read and checked before the first write.
  const uint64_t limit = std::max<uint64_t>(korvane::kSmallFileLimit,
                                            static_cast<uint64_t>(range.size() + 1) * 90 * 64);
  auto content = korvane::read_whole_file(sheet, limit);
  if (!content) {
    end_exchange();
    error_box(korvane::file_error_text(sheet.string(), content.error()) + nothing);
    return;
  }
  // The sheet as kv16 wrote it: the user saved no change.
  const QString no_change = "No change was found in " + qs(sheet.string()) + "." + nothing;
  if (*content == exported_text) {
    end_exchange();
    info_box(no_change);
    return;
  }
  auto values = read_exchange_text(*content, range, Selected_Words);
  if (!values) {
    end_exchange();
    error_box(qs(sheet.string()) + " : " + qs(values.error().detail) + nothing);
    return;
  }
  auto written = write_exchange_values(*file, *values, bar_progress(xProgressBar, range));
  end_exchange();
  if (!written) {
    error_box(korvane::file_error_text(path.string(), written.error()));
  } else if (*written == 0) {
    info_box(no_change);
  }
}

}  // namespace suheader
