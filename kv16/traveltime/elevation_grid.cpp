#include "kv16/traveltime/elevation_grid.h"

#include <QTableWidget>
#include <cstddef>

#include "kv16/traveltime/receiver_geometry.h"
#include "platform/grid.h"
#include "shared/numbers.h"

namespace kv16 {

int Update_Receiver_Elevations(QTableWidget& buildgrid, ProjectModel& model) {
  const int row = model.Nb_Geophones + 2;
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    const auto index = static_cast<std::size_t>(s);
    if (index >= model.Shot_Elevation.size()) break;
    model.Shot_Elevation[index] =
        korvane::leading_number(korvane::grid_text(buildgrid, row, s).toStdString());
  }
  const int updated = Update_Receiver_Elevations(model);
  for (const GridCellText& cell : Elevation_Cell_Texts(model)) {
    if (!korvane::grid_set_text(buildgrid, cell.row, cell.column,
                                QString::fromStdString(cell.text))) {
      continue;
    }
    if (QTableWidgetItem* item = buildgrid.item(cell.row, cell.column)) {
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  return updated;
}

}  // namespace kv16
