// MuestraTabla: the pick list over an in-memory list.
#include "forms/base/pick_list.h"

#include <algorithm>
#include <chrono>

#include "common/helpers/convert.h"
#include "core/app/app_gral.h"
#include "forms/base/window_room.h"

namespace rd {
namespace {

// Seconds elapsed since midnight of the system clock's current day, from flooring the time to
// whole days.
int secondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  return static_cast<int>(duration_cast<seconds>(now - day).count());
}

std::string cellText(const Value& v) {
  return DATOATEXTO(v);
}

}  // namespace

MuestraTabla::MuestraTabla() : oForm(windowName()) {}

// Built once, on the first call, and then shared by every MuestraTabla. show therefore releases
// any open window of that name before building a new one.
const std::string& MuestraTabla::windowName() {
  static const std::string name = "Form_MuestraTabla" + std::to_string(secondsSinceMidnight());
  return name;
}

// For text lists, the width comes from the first item's byte length: 9 pixels per byte plus 100.
// The height is 18 per row plus 32 plus the button height. For example, 10 items with a 20-byte
// first item give width 280 and height 212 + hBut. With codes, a right-aligned 40-pixel Cod column
// comes first.
Value MuestraTabla::New(const std::vector<std::string>& aItems, const std::string& cTitle,
                        const Options& options) {
  texts_ = aItems;
  lists_.clear();
  codes_ = options.aCodes;
  const int count = static_cast<int>(aItems.size());
  const int width = 100 + (aItems.empty() ? 0 : static_cast<int>(aItems.front().size()) * 9);
  const int height = count * 18 + 32 + hBut;
  const int winWidth = options.nWidth > 0 ? options.nWidth : width + 30 + (codes_.empty() ? 0 : 60);
  std::vector<kit::GridColumn> columns;
  if (codes_.empty()) {
    columns.push_back({cTitle, winWidth - 20, kit::Align::Left});
  } else {
    columns.push_back({"Cod", 40, kit::Align::Right});
    columns.push_back({cTitle, winWidth - 80, kit::Align::Left});
  }
  return show(cTitle, options, columns, width, height);
}

// Columns are taken from the first row. Titles and widths come from the options, defaulting to an
// empty title and 100 pixels. The width grows by 0.9 of each column only when the options give a
// width for every column. A column is right-aligned when the first row's cell is a number.
Value MuestraTabla::New(const std::vector<std::vector<Value>>& aItems, const std::string& cTitle,
                        const Options& options) {
  lists_ = aItems;
  texts_.clear();
  codes_.clear();
  const int count = static_cast<int>(aItems.size());
  const int columnCount = aItems.empty() ? 1 : static_cast<int>(aItems.front().size());
  double width = 100;
  std::vector<kit::GridColumn> columns;
  for (int i = 0; i < columnCount; ++i) {
    kit::GridColumn col;
    col.title = i < static_cast<int>(options.aHeaders.size()) ? options.aHeaders[i] : "";
    col.width = i < static_cast<int>(options.aWidths.size()) ? options.aWidths[i] : 100;
    if (columnCount <= static_cast<int>(options.aWidths.size())) width += 0.9 * col.width;
    const bool number = !aItems.empty() && aItems.front().size() > static_cast<size_t>(i) &&
                        aItems.front()[i].isNumber();
    col.align = number ? kit::Align::Right : kit::Align::Left;
    columns.push_back(col);
  }
  const int height = count * 18 + 32 + hBut;
  return show(cTitle, options, columns, static_cast<int>(width), height);
}

// The start row is the last row when nStart is out of range or not positive. Full screen takes the
// whole room. The width is clamped to at least 2.5 button widths and then to the screen, so the
// screen wins. The returned answer_ is whatever Selecciona left in it by the time kit::activate
// returns.
Value MuestraTabla::show(const std::string& cTitle, const Options& options,
                         std::vector<kit::GridColumn> gridColumns, int width, int height) {
  const AppGral& app = oApp();
  const int count = static_cast<int>(texts_.empty() ? lists_.size() : texts_.size());
  int start = options.nStart;
  if (start <= 0 || start > count) start = count;
  int winWidth = options.nWidth > 0 ? options.nWidth : width + 30 + (codes_.empty() ? 0 : 60);
  int winHeight = height + 100;
  const WindowRoom room = windowRoom();
  const int screenWidth = room.width, screenHeight = room.height;
  if (options.lFullScreen) {
    winWidth = screenWidth;
    winHeight = screenHeight;
  }
  winHeight = std::min(winHeight, screenHeight);
  winWidth = std::max(winWidth, static_cast<int>(2.5 * wBut));
  winWidth = std::min(winWidth, screenWidth);
  answer_ = 0;
  if (kit::windowExists(oForm)) kit::release(oForm);

  hMensajes = 2;
  FormMovs(oForm, winWidth, winHeight, cTitle, [this, options] { Selecciona(options); });
  const int gridWidth = winWidth - wBorder - y - wBorder;
  const int gridHeight = winHeight - hTitle - 70 - 2 * h;
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "Grid_1",
                   .rect = {y, x, gridWidth, std::max(gridHeight, h)}});
  // A single-column text list gets its column re-sized from the final, clamped window width.
  if (texts_.empty() == false && codes_.empty() && gridColumns.size() == 1) {
    gridColumns[0].width = winWidth - 20;
  }
  kit::setGridColumns(oForm, "Grid_1", gridColumns);
  // The grid asks for cells by 1-based row and column through LlenaGrid.
  kit::setGridSource(oForm, "Grid_1",
                     [this](int row, int col) { return kit::GridCell(LlenaGrid(row, col)); });
  kit::setProperty(oForm, "Grid_1", "FontName",
                   options.cFont.empty() ? app.cFontBrowse : options.cFont);
  kit::setProperty(oForm, "Grid_1", "FontSize", app.nFontSizeBrowse);
  kit::setProperty(oForm, "Grid_1", "GridLines", !app.lNoLines);
  const std::string win = oForm;
  kit::bind(win, "Grid_1", kit::EventKind::DoubleClick,
            [this, options](kit::Event&) { Selecciona(options); });
  kit::bind(win, "Grid_1", kit::EventKind::Enter,
            [this, options](kit::Event&) { Selecciona(options); });
  kit::bind(win, "Grid_1", kit::EventKind::GotFocus,
            [this, win](kit::Event&) { Grid_GotFocus(win); });
  kit::bind(win, "Grid_1", kit::EventKind::LostFocus,
            [this, win](kit::Event&) { Grid_LostFocus(win); });
  FinFormMovs(oForm, [this, options] { Selecciona(options); });
  kit::gridRefresh(oForm, "Grid_1", count, start, false);
  kit::bind(win, "", kit::EventKind::FirstShow,
            [win](kit::Event&) { kit::setFocus(win, "Grid_1"); });
  kit::activate(oForm);
  return answer_;
}

// Rows and columns are 1-based. Row 0 wraps r to a huge value, and any out-of-range cell gives "".
// With codes, column 1 shows the code and every other column shows the text.
std::string MuestraTabla::LlenaGrid(int nRow, int nColumn) const {
  const size_t r = static_cast<size_t>(nRow - 1);
  if (!lists_.empty()) {
    if (r >= lists_.size() || nColumn < 1 || static_cast<size_t>(nColumn) > lists_[r].size()) {
      return "";
    }
    return cellText(lists_[r][static_cast<size_t>(nColumn - 1)]);
  }
  if (r >= texts_.size()) return "";
  if (!codes_.empty()) {
    if (nColumn == 1) return r < codes_.size() ? cellText(codes_[r]) : "";
    return texts_[r];
  }
  return texts_[r];
}

// The answer stays 0 when the grid has no row selected. The window is released in every case,
// chosen row or not.
void MuestraTabla::Selecciona(const Options& options) {
  const int row = static_cast<int>(kit::getValue(oForm, "Grid_1").number());
  answer_ = 0;
  const size_t r = static_cast<size_t>(row - 1);
  if (row >= 1) {
    if (!lists_.empty() && r < lists_.size() && !lists_[r].empty()) {
      const auto& entry = lists_[r];
      if (options.nMode == 2 && entry.size() >= 2) {
        // Mode 2 joins the first two cells as text, so {"A", 12} gives "A" followed by the text of
        // 12. Otherwise the answer is the first cell.
        answer_ = valueText(entry[0]) + valueText(entry[1]);
      } else {
        answer_ = entry[0];
      }
    } else if (lists_.empty() && r < texts_.size()) {
      answer_ = texts_[r];
    }
    // The answer is written into the target control only when that window and control exist.
    if (kit::windowExists(options.cWin) && kit::controlExists(options.cWin, options.cCtrl)) {
      kit::setValue(options.cWin, options.cCtrl, answer_);
    }
  }
  kit::release(oForm);
}

}  // namespace rd
