// The sheets and cells of a legacy .xls (BIFF, inside an OLE2 compound file) as FreeXL reads
// them: cells come as their stored values; formulas give the result the spreadsheet program
// stored with them.
#include "kit/spreadsheet/xls_walk.h"

#include <freexl.h>

#include <cstdio>
#include <string>

#include "kit/spreadsheet/cell_values.h"

namespace kit {

namespace {

// "YYYY-MM-DD" (a date, possibly followed by a time) as the spreadsheets' day count.
bool serialFromText(const char* text, double* serial) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  const int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
  return n >= 3 && serialFromParts(y, m, d, hh, mm, ss, serial);
}

class Handle {
 public:
  explicit Handle(const std::string& path) { ok_ = freexl_open(path.c_str(), &h_) == FREEXL_OK; }
  ~Handle() {
    if (h_) freexl_close(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return ok_; }
  const void* get() const { return h_; }

 private:
  const void* h_ = nullptr;
  bool ok_ = false;
};

// The cell FreeXL gives as the reader's cell; false for a kind that holds no value.
bool readCell(const FreeXL_CellValue& v, ReadCell* cell) {
  auto text = [&v] { return v.value.text_value ? v.value.text_value : ""; };
  switch (v.type) {
    case FREEXL_CELL_INT:
      cell->isNumber = true;
      cell->number = v.value.int_value;
      return true;
    case FREEXL_CELL_DOUBLE:
      cell->isNumber = true;
      cell->number = v.value.double_value;
      return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
      cell->text = text();
      return true;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      // A date the program's dates cannot hold keeps the library's text.
      if (v.value.text_value && serialFromText(v.value.text_value, &cell->number) &&
          isDateSerial(cell->number)) {
        cell->isDate = true;
      } else {
        cell->number = 0;
        cell->text = text();
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

bool walkXls(const std::string& path, SheetSink& sink, std::string* error) {
  auto refuse = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  Handle xls(path);
  if (!xls.ok()) return refuse(damagedFileText(path));
  unsigned int info = 0;
  if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
      info == FREEXL_BIFF_OBFUSCATED)
    return refuse("el archivo .xls está protegido con contraseña: " + path);
  // Every workbook a spreadsheet program writes holds a sheet: none is a damaged directory.
  unsigned int sheets = 0;
  if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
    return refuse(damagedFileText(path));
  if (sheets > static_cast<unsigned>(kMaxReadSheets)) return refuse(tooManySheetsText(path));
  for (unsigned short s = 0; s < sheets; ++s) {
    const char* named = nullptr;
    const std::string name =
        freexl_get_worksheet_name(xls.get(), s, &named) == FREEXL_OK && named ? named : "";
    if (!sink.sheet(name)) return refuse(damagedFileText(path));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(xls.get(), s) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.get(), &rows, &cols) != FREEXL_OK)
      continue;
    if (rows > static_cast<unsigned>(kMaxSheetRows) || cols > kMaxSheetColumns)
      return refuse(outsideSheetText(name, rows > static_cast<unsigned>(kMaxSheetRows)
                                               ? cellReference(kMaxSheetRows + 1, 1)
                                               : cellReference(1, kMaxSheetColumns + 1)) +
                    ": " + path);
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        ReadCell cell;
        if (freexl_get_cell_value(xls.get(), r, c, &v) != FREEXL_OK || !readCell(v, &cell))
          continue;
        if (!finiteValue(cell))
          return refuse(
              invalidNumberText(name, static_cast<int>(r) + 1, c + 1, std::to_string(cell.number)) +
              ": " + path);
        if (cell.isNumber) {
          char buf[64];
          std::snprintf(buf, sizeof buf, "%.15g", cell.number);
          cell.text = buf;
        } else if (cell.isDate) {
          cell.text = serialDateText(cell.number);
        }
        cell.shown = plainShownText(cell);
        if (!sink.cell(static_cast<int>(r) + 1, c + 1, std::move(cell)))
          return refuse(damagedFileText(path));
      }
    }
  }
  return true;
}

}  // namespace kit
