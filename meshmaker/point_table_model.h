#pragma once
// The point table as the XYZ window's grid shows it: one view row a point,
// the grid's heading row as the column titles, cells as PointTable shows
// them, the "Dist. XYZ" cell coloured by the spacing check. The model holds
// the table; the view never copies it into items, so a file of a million
// lines fills at once.

#include <QAbstractTableModel>
#include <functional>

#include "meshmaker/point_table.h"

namespace meshmaker {

class PointTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces the whole table (a read).
  void set_table(PointTable table);
  const PointTable& table() const { return table_; }
  // Changes the table in place (an edit) and shows it again.
  void edit(const std::function<void(PointTable&)>& change);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  // Station, X, Y and Z cells can be typed in: a number becomes the value, any
  // other text stays text.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  PointTable table_;
};

}  // namespace meshmaker
