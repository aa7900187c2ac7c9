// Legacy .xls workbooks (BIFF, inside an OLE2 compound file), read through FreeXL. Cells come as
// their stored values; formulas give the result the spreadsheet program stored with them.
#include <freexl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"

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

}  // namespace

bool isOle2File(const std::string& path) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream in(path, std::ios::binary);
  unsigned char head[8] = {};
  return in.read(reinterpret_cast<char*>(head), sizeof head) &&
         std::memcmp(head, kSignature, sizeof head) == 0;
}

std::optional<std::vector<ReadSheet>> readXls(const std::string& path, std::string* error) {
  Handle xls(path);
  unsigned int info = 0;
  if (!xls.ok()) {
    if (error) *error = "el archivo .xls no se puede leer: " + path;
    return std::nullopt;
  }
  if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
      info == FREEXL_BIFF_OBFUSCATED) {
    if (error) *error = "el archivo .xls está protegido con contraseña: " + path;
    return std::nullopt;
  }
  unsigned int sheets = 0;
  freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
  std::vector<ReadSheet> out;
  for (unsigned short s = 0; s < sheets; ++s) {
    ReadSheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls.get(), s, &name) == FREEXL_OK && name) sheet.name = name;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(xls.get(), s) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.get(), &rows, &cols) != FREEXL_OK) {
      out.push_back(std::move(sheet));
      continue;
    }
    if (rows > static_cast<unsigned>(kMaxSheetRows) || cols > kMaxSheetColumns) {
      if (error)
        *error = outsideSheetText(sheet.name, rows > static_cast<unsigned>(kMaxSheetRows)
                                                  ? cellReference(kMaxSheetRows + 1, 1)
                                                  : cellReference(1, kMaxSheetColumns + 1)) +
                 ": " + path;
      return std::nullopt;
    }
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(xls.get(), r, c, &v) != FREEXL_OK) continue;
        ReadCell cell;
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell.isNumber = true;
            cell.number = v.value.int_value;
            break;
          case FREEXL_CELL_DOUBLE:
            cell.isNumber = true;
            cell.number = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
            cell.text = v.value.text_value ? v.value.text_value : "";
            break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
            if (v.value.text_value && serialFromText(v.value.text_value, &cell.number)) {
              cell.isDate = true;
            } else {
              cell.text = v.value.text_value ? v.value.text_value : "";
            }
            break;
          case FREEXL_CELL_TIME:
            cell.text = v.value.text_value ? v.value.text_value : "";
            break;
          default:
            continue;
        }
        if (!finiteValue(cell)) {
          if (error)
            *error = invalidNumberText(sheet.name, static_cast<int>(r) + 1, c + 1,
                                       std::to_string(cell.number)) +
                     ": " + path;
          return std::nullopt;
        }
        if (cell.isNumber) {
          char buf[64];
          std::snprintf(buf, sizeof buf, "%.15g", cell.number);
          cell.text = buf;
        } else if (cell.isDate) {
          cell.text = serialDateText(cell.number);
        }
        cell.shown = plainShownText(cell);
        sheet.cells[static_cast<int>(r) + 1][c + 1] = std::move(cell);
      }
    }
    out.push_back(std::move(sheet));
  }
  return out;
}

}  // namespace kit
