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
  void multiData(const QModelIndex& index, QModelRoleDataSpan roles) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  void setColumns(std::vector<GridColumn> columns);
  void setRows(int rows);  // resets the model
  void setTitle(int column, const std::string& title);
  const std::vector<GridColumn>& columns() const { return columns_; }
  CellSource source;

 private:
  QVariant cellData(const GridCell& cell, int column, int role) const;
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

// A page of a tab control. Its controls stand on its surface; when they reach below the page,
// the page scrolls up and down, and a control that takes the focus is scrolled into view. It
// never scrolls sideways: a control past the right edge stays a fault of its screen.
class TabPage final : public QScrollArea {
 public:
  TabPage();
  QWidget* surface() const { return widget(); }
  // The height its controls take, from the top of the surface to the lowest one's bottom.
  int contentHeight() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void refit();
};

// The surface of page `page` (1-based) of a tab control, where that page's controls go.
QWidget* tabPageSurface(QWidget* tabControl, int page);

}  // namespace kit::detail
