#pragma once

// Private widget classes of the kit (no moc: they declare no signals or slots of their own).

#include <QAbstractTableModel>
#include <QScrollArea>
#include <QWidget>

#include "kit/gui/gui.h"

namespace kit::detail {

// The model behind a virtual grid: a row count and a cell source asked only for what is shown.
class GridModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  void setColumns(std::vector<GridColumn> columns);
  void setRows(int rows);  // resets the model
  void setTitle(int column, const std::string& title);
  const std::vector<GridColumn>& columns() const { return columns_; }
  CellSource source;

 private:
  std::vector<GridColumn> columns_;
  int rows_ = 0;
};

// The drawing surface of a canvas; the scroll area around it gives the scroll bars.
class CanvasSurface final : public QWidget {
 public:
  CanvasSurface(int serial, std::string control, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int serial_;
  std::string control_;
};

}  // namespace kit::detail
