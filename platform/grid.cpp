#include "platform/grid.h"

#include "platform/canvas_types.h"
#include "shared/atomic_file.h"
#include "shared/csv_text.h"
#include "shared/text_encoding.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

#include <QVariant>
#include <filesystem>
#include <string_view>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvane {
namespace {

// Where the fixed counts live: on the table itself, so that every helper
// (and a table copied between windows' code) sees the same values.
constexpr const char* kFixedRowsProperty = "korvane_fixed_rows";
constexpr const char* kFixedColumnsProperty = "korvane_fixed_columns";
constexpr const char* kFixedHookProperty = "korvane_fixed_hooked";

bool inside(const QTableWidget& table, int row, int column) {
  return row >= 0 && column >= 0 && row < table.rowCount() && column < table.columnCount();
}

void give_fixed_look(QTableWidget& table, QTableWidgetItem& item) {
  item.setFlags(item.flags() & ~Qt::ItemIsEditable);
  item.setBackground(table.palette().brush(QPalette::Button));
  item.setForeground(table.palette().brush(QPalette::ButtonText));
}

void give_normal_look(QTableWidgetItem& item) {
  item.setFlags(item.flags() | Qt::ItemIsEditable);
  item.setBackground(QBrush());
  item.setForeground(QBrush());
}

// The cell's item, made on first use (with the fixed look in the fixed part).
QTableWidgetItem& cell_item(QTableWidget& table, int row, int column) {
  QTableWidgetItem* item = table.item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    if (grid_is_fixed_cell(table, row, column)) give_fixed_look(table, *item);
    table.setItem(row, column, item);  // the table owns the item
  }
  return *item;
}

// Gives the fixed look to the fixed cells of rows [first_row, last_row].
void style_fixed_rows(QTableWidget& table, int first_row, int last_row) {
  const int fixed_rows = grid_fixed_rows(table);
  const int fixed_columns = grid_fixed_columns(table);
  for (int row = first_row; row <= last_row; ++row) {
    const int columns =
        row < fixed_rows ? table.columnCount() : std::min(fixed_columns, table.columnCount());
    for (int column = 0; column < columns; ++column)
      give_fixed_look(table, cell_item(table, row, column));
  }
}

void style_fixed_columns(QTableWidget& table, int first_column, int last_column) {
  const int fixed_rows = grid_fixed_rows(table);
  const int fixed_columns = grid_fixed_columns(table);
  for (int column = first_column; column <= last_column; ++column) {
    const int rows =
        column < fixed_columns ? table.rowCount() : std::min(fixed_rows, table.rowCount());
    for (int row = 0; row < rows; ++row) give_fixed_look(table, cell_item(table, row, column));
  }
}

// Rows and columns added by any code (setRowCount included) get the fixed
// look in their fixed part.
void hook_new_cells(QTableWidget& table) {
  if (table.property(kFixedHookProperty).toBool()) return;
  table.setProperty(kFixedHookProperty, true);
  QTableWidget* target = &table;
  QObject::connect(table.model(), &QAbstractItemModel::rowsInserted, &table,
                   [target](const QModelIndex&, int first, int last) {
                     style_fixed_rows(*target, first, last);
                   });
  QObject::connect(table.model(), &QAbstractItemModel::columnsInserted, &table,
                   [target](const QModelIndex&, int first, int last) {
                     style_fixed_columns(*target, first, last);
                   });
}

void set_cell_text(QTableWidget& table, int row, int column, const QString& text) {
  QTableWidgetItem* item = table.item(row, column);
  if (item == nullptr && text.isEmpty()) return;
  cell_item(table, row, column).setText(text);
}

QString read_text(const QByteArray& bytes) {
  return QString::fromStdString(
      decode_text(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

}  // namespace

UpdatesPause::UpdatesPause(QWidget& widget)
    : widget_(widget), was_off_(widget.testAttribute(Qt::WA_ForceUpdatesDisabled)) {
  widget_.setUpdatesEnabled(false);
}

UpdatesPause::~UpdatesPause() {
  if (!was_off_) widget_.setUpdatesEnabled(true);
}

double twips_per_pixel_x(const QWidget& widget) {
  return 1440.0 / widget.logicalDpiX();
}
double twips_per_pixel_y(const QWidget& widget) {
  return 1440.0 / widget.logicalDpiY();
}

int grid_fixed_rows(const QTableWidget& table) {
  return table.property(kFixedRowsProperty).toInt();
}
int grid_fixed_columns(const QTableWidget& table) {
  return table.property(kFixedColumnsProperty).toInt();
}

bool grid_is_fixed_cell(const QTableWidget& table, int row, int column) {
  return inside(table, row, column) &&
         (row < grid_fixed_rows(table) || column < grid_fixed_columns(table));
}

void grid_set_fixed(QTableWidget& table, int fixed_rows, int fixed_columns) {
  fixed_rows = std::max(0, fixed_rows);
  fixed_columns = std::max(0, fixed_columns);
  const int old_rows = grid_fixed_rows(table);
  const int old_columns = grid_fixed_columns(table);
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < table.columnCount(); ++column) {
      const bool was_fixed = row < old_rows || column < old_columns;
      const bool is_fixed = row < fixed_rows || column < fixed_columns;
      if (was_fixed && !is_fixed) {
        if (QTableWidgetItem* item = table.item(row, column)) give_normal_look(*item);
      }
    }
  }
  table.setProperty(kFixedRowsProperty, fixed_rows);
  table.setProperty(kFixedColumnsProperty, fixed_columns);
  table.horizontalHeader()->hide();
  table.verticalHeader()->hide();
  if (table.rowCount() > 0) style_fixed_rows(table, 0, table.rowCount() - 1);
  hook_new_cells(table);
}

void grid_set_size(QTableWidget& table, int rows, int columns) {
  table.setRowCount(std::max(0, rows));
  table.setColumnCount(std::max(0, columns));
}

void grid_clear(QTableWidget& table) {
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < table.columnCount(); ++column) {
      if (QTableWidgetItem* item = table.item(row, column)) item->setText(QString());
    }
  }
}

QString grid_text(const QTableWidget& table, int row, int column) {
  if (!inside(table, row, column)) return {};
  const QTableWidgetItem* item = table.item(row, column);
  return item != nullptr ? item->text() : QString();
}

bool grid_set_text(QTableWidget& table, int row, int column, const QString& text) {
  if (!inside(table, row, column)) return false;
  cell_item(table, row, column).setText(text);
  return true;
}

bool grid_set_cell_colour(QTableWidget& table, int row, int column, uint32_t bgr) {
  if (!inside(table, row, column)) return false;
  cell_item(table, row, column).setBackground(to_qcolor(bgr));
  return true;
}

bool grid_set_text_colour(QTableWidget& table, int row, int column, uint32_t bgr) {
  if (!inside(table, row, column)) return false;
  cell_item(table, row, column).setForeground(to_qcolor(bgr));
  return true;
}

void grid_set_column_width(QTableWidget& table, int column, int twips) {
  table.setColumnWidth(column, static_cast<int>(std::lround(twips / twips_per_pixel_x(table))));
}

int grid_column_width(const QTableWidget& table, int column) {
  return static_cast<int>(std::lround(table.columnWidth(column) * twips_per_pixel_x(table)));
}

void grid_set_row_height(QTableWidget& table, int row, int twips) {
  table.setRowHeight(row, static_cast<int>(std::lround(twips / twips_per_pixel_y(table))));
}

int grid_row_height(const QTableWidget& table, int row) {
  return static_cast<int>(std::lround(table.rowHeight(row) * twips_per_pixel_y(table)));
}

void grid_load_csv_text(QTableWidget& table, const QString& text, const GridCsvOptions& options) {
  const std::vector<CsvRow> lines = split_csv_text(text.toStdString(), options.separator);
  int widest = 0;
  for (const CsvRow& line : lines) widest = std::max(widest, static_cast<int>(line.size()));
  const int fixed_rows = grid_fixed_rows(table);
  const int fixed_columns = grid_fixed_columns(table);
  const int lines_count = static_cast<int>(lines.size());

  // First row and column of the table that the text's first cell goes to.
  int top = 0;
  int left = 0;
  if (options.include_fixed) {
    grid_set_size(table, std::max(lines_count, fixed_rows), std::max(widest, fixed_columns));
  } else {
    top = fixed_rows;
    left = fixed_columns;
    grid_set_size(table, fixed_rows + lines_count,
                  std::max(table.columnCount(), fixed_columns + widest));
  }

  const UpdatesPause pause(table);
  for (int row = top; row < table.rowCount(); ++row) {
    const int line = row - top;
    for (int column = left; column < table.columnCount(); ++column) {
      const int field = column - left;
      QString cell;
      if (line < lines_count && field < static_cast<int>(lines[line].size()))
        cell = QString::fromStdString(lines[line][field]);
      set_cell_text(table, row, column, cell);
    }
  }
}

Status grid_load_csv(QTableWidget& table, const QString& path, const GridCsvOptions& options) {
  QFile file(path);
  if (!file.exists()) return fail(ErrorCode::kNotFound, path.toStdString());
  if (!file.open(QIODevice::ReadOnly)) return fail(ErrorCode::kOpenFailed, path.toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return fail(ErrorCode::kReadFailed, path.toStdString());
  grid_load_csv_text(table, read_text(bytes), options);
  return {};
}

QString grid_csv_text(const QTableWidget& table, const GridCsvOptions& options) {
  const int top = options.include_fixed ? 0 : grid_fixed_rows(table);
  const int left = options.include_fixed ? 0 : grid_fixed_columns(table);
  std::vector<CsvRow> rows;
  for (int row = top; row < table.rowCount(); ++row) {
    CsvRow cells;
    for (int column = left; column < table.columnCount(); ++column)
      cells.push_back(grid_text(table, row, column).toStdString());
    rows.push_back(std::move(cells));
  }
  return QString::fromStdString(join_csv_text(rows, options.separator));
}

Status grid_save_csv(const QTableWidget& table, const QString& path,
                     const GridCsvOptions& options) {
  // The suite's own atomic write: it checks every write and the flush, so a
  // disk that fills up mid-save leaves the old file, where a short write
  // could pass unseen through a buffered save.
  const QByteArray bytes = grid_csv_text(table, options).toUtf8();
  return write_file_atomically(
      std::filesystem::path(path.toStdString()),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace korvane
