// The header window's "Header Editor" tab: the grid of one trace's header
// words, its reading, edits, copy and paste.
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
// Page 0.

void HeaderWindow::lecture_data() {
  const QString path = Texth1->text();
  if (path.trimmed().isEmpty()) {
    korvane::message_box("No file selected ");
    return;
  }
  const int64_t first = korvane::box_number(Texth2);
  const int64_t last = korvane::box_number(Texth3);
  auto block = suheader::lecture_data(path_of(path), first, last);
  if (!block) {
    error_box(korvane::file_error_text(path.toStdString(), block.error()));
    return;
  }
  // The file was read: it becomes the program's SU file, with its geometry.
  kv16::project_model().SU_File = path.toStdString();
  kv16::su_context().Nb_Samples = block->ns;
  kv16::su_context().Trace_Count = block->trace_count;
  Header_Values_ = std::move(*block);
}

void HeaderWindow::Affiche_grille() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FlexArray->setUpdatesEnabled(false);
  filling_ = true;
  const int64_t count =
      Header_Values_ ? Header_Values_->trace_count : kv16::su_context().Trace_Count;
  const int n = static_cast<int>(std::min<int64_t>(
      {std::clamp<int64_t>(count, 0, kBlockTraces), FlexArray->columnCount() - 2}));
  const int64_t first = std::max(korvane::box_number(Texth2), 1);
  for (int r = 1; r <= n; ++r) {
    const int64_t trace = first + r - 1;
    set_grid_text(0, r + 1, signed_text(static_cast<double>(trace)));
    for (int c = 1; c <= 91; ++c) {
      korvane::grid_set_cell_colour(*FlexArray, c, r + 1, kWhite);
      std::optional<double> value;
      if (Header_Values_) value = Header_Values_->value(trace, c);
      set_grid_text(c, r + 1, value ? qs(value_text(c, *value)) : QString());
      if (QTableWidgetItem* item = FlexArray->item(c, r + 1)) item->setToolTip({});
    }
  }
  filling_ = false;
  FlexArray->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
}

void HeaderWindow::Commandh1_Click() {
  lecture_data();
  Affiche_grille();
}

void HeaderWindow::set_bounds(const BlockBounds& bounds) {
  applying_rule_ = true;
  Texth2->setText(signed_text(static_cast<double>(bounds.first)));
  Texth3->setText(signed_text(static_cast<double>(bounds.last)));
  applying_rule_ = false;
}

void HeaderWindow::Texth2_Change() {
  if (applying_rule_) return;
  set_bounds(first_trace_rule(korvane::box_number(Texth2), kv16::su_context().Trace_Count));
}

void HeaderWindow::Command16_Click() {
  set_bounds(previous_block(korvane::box_number(Texth2), kv16::su_context().Trace_Count));
  Commandh1_Click();
}

void HeaderWindow::Command17_Click() {
  set_bounds(next_block(korvane::box_number(Texth2), kv16::su_context().Trace_Count));
  Commandh1_Click();
}

void HeaderWindow::Command9_Click() {
  info_box(QStringList{" HEADER VALUE EDITOR", "",
                       " You can display into a grid all Header values of 120 traces   ",
                       " To display selected traces just enter the first trace number to display "
                       "and then click DISPLAY  ",
                       " You can modify any value, be careful !!!, just type a new value  ",
                       " Corrected cell background color is displayed in grey  "
                       " Use Ctrl+C to copy and Ctrl+V to paste  "}
               .join("\r\n"));
}

void HeaderWindow::FlexArray_AfterEdit(int row, int column) {
  if (row < 1 || row > korvane::kHeaderWordCount || column < 2) return;
  const QString text = korvane::grid_text(*FlexArray, row, column);
  if (text.isEmpty() || !Header_Values_) return;
  const double value = korvane::leading_number(text.toStdString());
  const int64_t trace = static_cast<int64_t>(
      korvane::leading_number(korvane::grid_text(*FlexArray, 0, column).toStdString()));
  // The write goes into the file the grid shows, with the ns it was read with.
  const CellWrite written = Enregistre_dans_Header(*Header_Values_, trace, row, value);
  filling_ = true;
  if (written.status) {
    set_grid_text(row, column, qs(value_text(row, written.stored.value_or(value))));
    korvane::grid_set_cell_colour(*FlexArray, row, column, kWrittenColour);
  } else {
    set_grid_text(row, column, written.stored ? qs(value_text(row, *written.stored)) : QString());
    korvane::grid_set_cell_colour(*FlexArray, row, column, kFailedColour);
    if (QTableWidgetItem* item = FlexArray->item(row, column)) {
      item->setToolTip("Not written: " + qs(written.status.error().detail));
    }
  }
  filling_ = false;
}

void HeaderWindow::copy_cells() const {
  const QList<QTableWidgetSelectionRange> ranges = FlexArray->selectedRanges();
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  if (ranges.isEmpty()) return;
  const QTableWidgetSelectionRange& range = ranges.front();
  QStringList rows;
  for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
    QStringList cells;
    for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
      cells << korvane::grid_text(*FlexArray, r, c);
    }
    rows << cells.join('\t');
  }
  clipboard->setText(rows.join("\r\n"));
}

void HeaderWindow::paste_cells() {
  const QList<QTableWidgetSelectionRange> ranges = FlexArray->selectedRanges();
  if (ranges.isEmpty()) return;
  const QTableWidgetSelectionRange& range = ranges.front();
  QString text = QApplication::clipboard()->text();
  text.replace("\r\n", "\n");
  QStringList rows = text.split('\n');
  if (!rows.isEmpty() && rows.back().isEmpty()) rows.removeLast();
  // Pasting changes the grid only: nothing is written, nothing turns grey.
  filling_ = true;
  for (int r = 0; r < rows.size(); ++r) {
    const int row = range.topRow() + r;
    if (row > range.bottomRow() && range.rowCount() > 1) break;
    const QStringList cells = rows[r].split('\t');
    for (int c = 0; c < cells.size(); ++c) {
      const int column = range.leftColumn() + c;
      if (column > range.rightColumn() && range.columnCount() > 1) break;
      if (!korvane::grid_is_fixed_cell(*FlexArray, row, column)) {
        set_grid_text(row, column, cells[c]);
      }
    }
  }
  filling_ = false;
}

}  // namespace suheader
