#include "meshmaker/point_table_model.h"

#include <QBrush>
#include <QColor>

#include "shared/numbers.h"

namespace meshmaker {

void PointTableModel::edit(const std::function<void(PointTable&)>& change) {
  beginResetModel();
  change(table_);
  endResetModel();
}

void PointTableModel::set_table(PointTable table) {
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

int PointTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.shown_rows();
}

int PointTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kPointColumnCount;
}

QVariant PointTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= table_.shown_rows()) return {};
  const auto column = static_cast<PointColumn>(index.column());
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return QString::fromStdString(table_.shown_text(index.row(), column));
  }
  if (role == Qt::BackgroundRole && column == PointColumn::kDistXYZ &&
      index.row() < table_.line_count()) {
    switch (table_.rows[static_cast<std::size_t>(index.row())].check) {
      case SpacingCheck::kRed:
        return QBrush(QColor(255, 0, 0));
      case SpacingCheck::kWhite:
        return QBrush(QColor(255, 255, 255));
      case SpacingCheck::kNone:
        return {};
    }
  }
  return {};
}

QVariant PointTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return QString::fromUtf8(point_column_title(section).data(),
                             static_cast<qsizetype>(point_column_title(section).size()));
  return section + 1;
}

Qt::ItemFlags PointTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  const int column = index.column();
  if (column >= static_cast<int>(PointColumn::kStation) &&
      column <= static_cast<int>(PointColumn::kZ))
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool PointTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= table_.line_count()) return false;
  PointRow& row = table_.rows[static_cast<std::size_t>(index.row())];
  const std::string text = value.toString().toStdString();
  PointValue point;
  if (std::optional<double> number = korvane::whole_text_number(text)) {
    point.number = number;
  } else {
    point.text = text;
  }
  switch (static_cast<PointColumn>(index.column())) {
    case PointColumn::kStation:
      row.station = text;
      break;
    case PointColumn::kX:
      row.x = point;
      break;
    case PointColumn::kY:
      row.y = point;
      break;
    case PointColumn::kZ:
      row.z = point;
      break;
    default:
      return false;
  }
  emit dataChanged(index, index);
  return true;
}

}  // namespace meshmaker
