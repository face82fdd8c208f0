#pragma once
// Helpers that make a QTableWidget behave as the suite's grid control: a
// plain table of text cells addressed by (row, column) from 0, whose first
// rows and columns may be fixed (headings: a header-like look, not
// editable), with cell colours in &H00BBGGRR, sizes in twips and
// comma-separated text files.
//
// Cells hold no item until written; an empty cell, a missing item and a
// cell outside the table all read as empty text. Writes outside the table
// change nothing and give false, as the old grid skipped them.

#include "shared/result.h"

#include <QString>

#include <cstdint>

class QTableWidget;
class QWidget;

namespace korvane {

// Suspends the painting of a widget while it is rewritten and resumes it on
// leaving, so that a fill repaints once. Updates come back on unless the
// widget's own updates were off before (Qt::WA_ForceUpdatesDisabled): a
// widget whose updates are off only because a parent's are (a tab page being
// switched, which runs show-time redraws) is not switched off for good, and
// an outer pause of the same widget keeps its own. Whoever writes a widget
// pauses it with this, never with setUpdatesEnabled(false) and a "restore".
class UpdatesPause {
 public:
  explicit UpdatesPause(QWidget& widget);
  ~UpdatesPause();
  UpdatesPause(const UpdatesPause&) = delete;
  UpdatesPause& operator=(const UpdatesPause&) = delete;

 private:
  QWidget& widget_;
  bool was_off_;
};

// Twips in one pixel of the widget's screen: 1440 / logical DPI (15 at 96 DPI).
double twips_per_pixel_x(const QWidget& widget);
double twips_per_pixel_y(const QWidget& widget);

// Fixes the first rows and columns, gives them the fixed look and hides the
// table's own header views, which the fixed cells stand in for. Cells that
// stop being fixed get the normal look back; rows and columns added later
// get the look in their fixed part.
void grid_set_fixed(QTableWidget& table, int fixed_rows, int fixed_columns);
int grid_fixed_rows(const QTableWidget& table);
int grid_fixed_columns(const QTableWidget& table);
bool grid_is_fixed_cell(const QTableWidget& table, int row, int column);

// Sizes the table; cells beyond the new size are lost.
void grid_set_size(QTableWidget& table, int rows, int columns);
// Empties every cell's text, keeping the size, the fixed cells' look and the colours.
void grid_clear(QTableWidget& table);

QString grid_text(const QTableWidget& table, int row, int column);
bool grid_set_text(QTableWidget& table, int row, int column, const QString& text);
bool grid_set_cell_colour(QTableWidget& table, int row, int column, uint32_t bgr);
bool grid_set_text_colour(QTableWidget& table, int row, int column, uint32_t bgr);

// Column widths and row heights in twips, rounded to whole pixels.
void grid_set_column_width(QTableWidget& table, int column, int twips);
int grid_column_width(const QTableWidget& table, int column);
void grid_set_row_height(QTableWidget& table, int row, int twips);
int grid_row_height(const QTableWidget& table, int row);

struct GridCsvOptions {
  // With the fixed cells, line n of the file is row n - 1 and field k column
  // k - 1; without them, the file holds the data cells only: its first line
  // and field go to the first row and column after the fixed ones, and the
  // fixed cells keep their texts.
  bool include_fixed = true;
  char separator = ',';
};

// Loads comma-separated text (UTF-8, or Windows-1252 when the bytes are not
// valid UTF-8). The table's rows become what the text needs (the fixed rows
// at least); its columns become the widest line with the fixed cells, and
// only grow when the fixed cells stay out, so that headings set beforehand
// survive. Data cells that the text does not reach are emptied.
void grid_load_csv_text(QTableWidget& table, const QString& text,
                        const GridCsvOptions& options = {});
// A file that cannot be read leaves the table as it was.
Status grid_load_csv(QTableWidget& table, const QString& path, const GridCsvOptions& options = {});

// The cells as comma-separated text: one line a row, every column from the
// first to the last, CR LF line ends (see shared/csv_text.h for quoting).
QString grid_csv_text(const QTableWidget& table, const GridCsvOptions& options = {});
// Replaces the file without asking, through a temporary file in the same
// folder, so that a failed save leaves the old file as it was.
Status grid_save_csv(const QTableWidget& table, const QString& path,
                     const GridCsvOptions& options = {});

}  // namespace korvane
