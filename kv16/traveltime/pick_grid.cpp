#include "kv16/traveltime/pick_grid.h"

#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "kv16/traveltime/pick_grid_texts.h"
#include "platform/grid.h"

namespace kv16 {

namespace {

constexpr Qt::Alignment kValueAlignment = Qt::AlignRight | Qt::AlignVCenter;

// Pixels column 0 needs to show its widest heading unelided: the text in the
// grid's font, the item view's text margin on either side (the style's focus
// frame margin + 1) and the grid line.
int heading_column_pixels(const QTableWidget& grid) {
  const QFontMetricsF metrics(grid.font());
  double widest = 0;
  for (int row = 0; row < grid.rowCount(); ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(korvane::grid_text(grid, row, 0)));
  }
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  return static_cast<int>(std::ceil(widest)) + 2 * margin + (grid.showGrid() ? 1 : 0);
}

const QWidget& frame_widget(const QTableWidget& grid) {
  for (const QWidget* up = grid.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (const auto* tabs = qobject_cast<const QTabWidget*>(up)) return *tabs;
  }
  if (const QWidget* parent = grid.parentWidget()) return *parent;
  return grid;
}

}  // namespace

void Fill_Buildgrid(QTableWidget& grid, const ProjectModel& model, const BuildgridFrame& frame) {
  const BuildgridTexts texts = Buildgrid_Texts(model);
  const int ns = texts.columns - 4;
  const int ng = texts.rows - 3;
  const korvane::UpdatesPause pause(grid);

  korvane::grid_set_size(grid, texts.rows, texts.columns);
  korvane::grid_set_fixed(grid, 1, 1);
  const BuildgridSizes sizes =
      Buildgrid_Sizes(ns, ng, frame.tab_width_twips, frame.tab_height_twips);
  for (int column = 0; column <= ns + 2; ++column) {
    korvane::grid_set_column_width(grid, column, sizes.column_width);
  }
  korvane::grid_set_row_height(grid, 0, sizes.heading_row_height);
  for (int row = 1; row <= ng; ++row)
    korvane::grid_set_row_height(grid, row, sizes.receiver_row_height);
  const int height_pixels =
      static_cast<int>(sizes.grid_height / std::max(1.0, korvane::twips_per_pixel_y(grid)));
  if (height_pixels > 0) grid.setFixedHeight(height_pixels);
  QFont font = grid.font();
  font.setPointSizeF(kBuildgridFontSize);
  grid.setFont(font);

  for (int row = 0; row < texts.rows; ++row) {
    for (int column = 0; column < texts.columns; ++column) {
      const std::string& text = texts.at(row, column);
      const bool value_cell = row > 0 && column > 0;
      if (text.empty() && !value_cell) {
        korvane::grid_set_text(grid, row, column, QString());
        continue;
      }
      korvane::grid_set_text(grid, row, column, QString::fromStdString(text));
      if (value_cell) {
        if (QTableWidgetItem* item = grid.item(row, column))
          item->setTextAlignment(kValueAlignment);
      }
    }
  }
  grid.setColumnWidth(0, std::max(grid.columnWidth(0), heading_column_pixels(grid)));
  // A Qt view scrolls to a new current cell (a hidden one when it is next
  // shown); the grid stays where the user left it instead, at the top left
  // after the first fill, so that the headings of column 0 stay in sight.
  const bool auto_scroll = grid.hasAutoScroll();
  grid.setAutoScroll(false);
  grid.setCurrentCell(ng, ns + 2);
  grid.setAutoScroll(auto_scroll);
}

void Fill_Buildgrid(QTableWidget& grid, const ProjectModel& model) {
  const QWidget& frame_of_grid = frame_widget(grid);
  const BuildgridFrame frame{
      .tab_width_twips =
          static_cast<int>(frame_of_grid.width() * korvane::twips_per_pixel_x(frame_of_grid)),
      .tab_height_twips =
          static_cast<int>(frame_of_grid.height() * korvane::twips_per_pixel_y(frame_of_grid))};
  Fill_Buildgrid(grid, model, frame);
}

void Read_Buildgrid(const QTableWidget& grid, ProjectModel& model) {
  Read_Buildgrid_Texts(
      [&grid](int row, int column) { return korvane::grid_text(grid, row, column).toStdString(); },
      model);
}

}  // namespace kv16
