// Virtual grids: a row count and a cell source; only the visible cells are asked for.

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include "kit/gui/internal/records.h"
#include "kit/gui/internal/widgets.h"

namespace kit {
namespace detail {
namespace {

// The grid's widget as a table view, or null when the widget is not one; every caller checks for
// null before using it.
QTableView* view(const ControlRec& c) {
  return qobject_cast<QTableView*>(c.widget.data());
}

// Text is always centred vertically; Left and any other value fall back to left alignment.
Qt::Alignment align(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

// A flat table: an index with a valid parent has no children, so only the root reports rows and
// columns.
int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

// What a cell shows in one role; a role the grid does not set is empty.
QVariant GridModel::cellData(const GridCell& cell, int column, int role) const {
  // A colour of -1 or no picture gives an empty QVariant, so the view draws its default. Alignment
  // comes from the column, not from the cell.
  switch (role) {
    case Qt::DisplayRole:
      return q(cell.text);
    case Qt::DecorationRole:
      return cell.picture.empty() ? QVariant() : QVariant(icon(cell.picture));
    case Qt::ForegroundRole:
      return cell.foreColor < 0 ? QVariant() : QVariant(colour(cell.foreColor));
    case Qt::BackgroundRole:
      return cell.backColor < 0 ? QVariant() : QVariant(colour(cell.backColor));
    case Qt::FontRole: {
      if (!cell.bold) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(align(columns_[size_t(column)].align));
    default:
      return {};
  }
}

// Alignment is answered without asking the source, because it depends only on the column. The
// other roles ask the source with 1-based numbers: model index (0, 2) calls source(1, 3). Without
// a source, every cell is empty.
QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !source) return {};
  if (role == Qt::TextAlignmentRole) return cellData({}, index.column(), role);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::DecorationRole:
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole:
      return cellData(source(index.row() + 1, index.column() + 1), index.column(), role);
    default:
      return {};
  }
}

// A cell is drawn from all its roles at once: the source is asked once for them, not once a role.
void GridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roles) const {
  // With no source, every requested role is cleared, so the view keeps no data from earlier.
  if (!index.isValid() || !source) {
    for (QModelRoleData& r : roles) r.clearData();
    return;
  }
  // A single source call serves every role in the span.
  const GridCell cell = source(index.row() + 1, index.column() + 1);
  for (QModelRoleData& r : roles) r.setData(cellData(cell, index.column(), r.role()));
}

// Only horizontal sections inside the column list have a title and alignment.
QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
  if (role == Qt::DisplayRole) return q(columns_[size_t(section)].title);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(align(columns_[size_t(section)].align));
  return {};
}

// A reset, because the column count can change and the view must drop its old indexes.
void GridModel::setColumns(std::vector<GridColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

// A negative count becomes 0 rows.
void GridModel::setRows(int rows) {
  beginResetModel();
  rows_ = std::max(0, rows);
  endResetModel();
}

// `column` is 1-based and out-of-range values are ignored. Only that section is repainted: column
// 3 signals section 2.
void GridModel::setTitle(int column, const std::string& title) {
  if (column < 1 || column > int(columns_.size())) return;
  columns_[size_t(column - 1)].title = title;
  emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

// Widths are set after the reset, so the view already has those columns; a view of another kind
// keeps its widths.
void gridSetColumns(ControlRec& c, const std::vector<GridColumn>& cols) {
  if (!c.model) return;
  c.model->setColumns(cols);
  if (auto* v = view(c))
    for (int i = 0; i < int(cols.size()); ++i) v->setColumnWidth(i, cols[size_t(i)].width);
}

// The source is replaced without a reset; cells are asked for again at the next repaint or
// refresh.
void gridSetSource(ControlRec& c, CellSource src) {
  if (c.model) c.model->source = std::move(src);
}

int gridRows(const ControlRec& c) {
  return c.model ? c.model->rowCount() : 0;
}

// The current row counts only while it is also selected: current row 4, selected, gives 5;
// otherwise 0.
int gridSelected(const ControlRec& c) {
  auto* v = view(c);
  if (!v || !v->selectionModel()) return 0;
  QModelIndex i = v->currentIndex();
  return i.isValid() && v->selectionModel()->isRowSelected(i.row()) ? i.row() + 1 : 0;
}

// A row outside 1..rowCount clears the selection; with 5 rows, row 0 or 6 leaves none selected.
void gridSelect(ControlRec& c, int row) {
  auto* v = view(c);
  if (!v || !c.model) return;
  if (row < 1 || row > c.model->rowCount()) {
    v->selectionModel()->clear();
    return;
  }
  // The whole row is selected through its first cell and scrolled into view.
  QModelIndex i = c.model->index(row - 1, 0);
  v->selectionModel()->setCurrentIndex(
      i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  v->scrollTo(i);
}

void gridShowFocus(ControlRec& c, bool focused) {
  auto* v = view(c);
  if (!v) return;
  // The grid without the focus draws its selected row in a quiet colour, so that the user sees
  // which of two grids the keys will move.
  const QPalette base = QApplication::palette(v);
  // Both the Active and Inactive groups get the colours, so the chosen look holds whether or not
  // the window is active.
  QColor back = focused ? base.color(QPalette::Active, QPalette::Highlight) : QColor(200, 206, 216);
  QColor text = focused ? base.color(QPalette::Active, QPalette::HighlightedText) : QColor(0, 0, 0);
  QPalette p = v->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, back);
    p.setColor(group, QPalette::HighlightedText, text);
  }
  v->setPalette(p);
}

// -1 when the control has no table view.
int gridSelectionColour(const ControlRec& c) {
  auto* v = view(c);
  return v ? rgbOf(v->palette().color(QPalette::Active, QPalette::Highlight)) : -1;
}

// setRows resets the model, which drops the selection, so widths are fitted and the row selected
// afterwards. The viewport update makes the visible cells be asked for again.
void gridRefreshRows(ControlRec& c, int rows, int selected, bool fit) {
  auto* v = view(c);
  if (!v || !c.model) return;
  c.model->setRows(rows);
  if (fit) {
    auto* header = v->horizontalHeader();
    for (int i = 0; i < c.model->columnCount(); ++i)
      v->setColumnWidth(i, header->sectionSizeHint(i));
  }
  gridSelect(c, selected);
  v->viewport()->update();
}

}  // namespace detail

using namespace detail;

// False when the control is missing or has no grid model.
bool setGridColumns(const std::string& window, const std::string& grid,
                    const std::vector<GridColumn>& columns) {
  auto c = findControl(window, grid);
  if (!c || !c->model) return false;
  gridSetColumns(*c, columns);
  return true;
}

bool setGridSource(const std::string& window, const std::string& grid, CellSource source) {
  auto c = findControl(window, grid);
  if (!c || !c->model) return false;
  gridSetSource(*c, std::move(source));
  return true;
}

bool gridRefresh(const std::string& window, const std::string& grid, int rows, int selected,
                 bool fitToHeaders) {
  auto c = findControl(window, grid);
  if (!c || !c->model) return false;
  gridRefreshRows(*c, rows, selected, fitToHeaders);
  return true;
}

// The text goes through data(), so it comes from the source; "" outside the grid or when there is
// no source.
std::string gridCellText(const std::string& window, const std::string& grid, int row, int column) {
  auto c = findControl(window, grid);
  if (!c || !c->model) return {};
  GridModel& m = *c->model;
  if (row < 1 || row > m.rowCount() || column < 1 || column > m.columnCount()) return {};
  return m.data(m.index(row - 1, column - 1), Qt::DisplayRole).toString().toStdString();
}

}  // namespace kit
