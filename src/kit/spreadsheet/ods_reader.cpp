// Reading .ods documents: the sheets of content.xml. Each cell keeps its typed value (the
// office:value attributes) and the text the program showed for it (its paragraphs).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/zip_parts.h"

namespace kit {
namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// Cells a repeated row or cell may copy in all: a file that repeats a filled row to the end of
// the sheet is refused instead of filling memory.
constexpr long kMaxCopiedCells = 5'000'000;

// The text of a paragraph or span: runs, "text:s" blanks, tabs and line breaks.
void appendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (std::strcmp(child.name(), "text:s") == 0) {
      out.append(static_cast<std::size_t>(std::max(1, child.attribute("text:c").as_int(1))), ' ');
    } else if (std::strcmp(child.name(), "text:tab") == 0) {
      out += '\t';
    } else if (std::strcmp(child.name(), "text:line-break") == 0) {
      out += '\n';
    } else if (std::strncmp(child.name(), "office:annotation", 17) != 0) {
      appendText(child, out);
    }
  }
}

// Days and fraction of "2024-05-31" or "2024-05-31T12:00:00"; false when it does not read so.
bool readDateValue(const char* text, double* serial) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  double ss = 0;
  const int n = std::sscanf(text, "%d-%d-%dT%d:%d:%lf", &y, &m, &d, &hh, &mm, &ss);
  if (n < 3 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  *serial = static_cast<double>(serialFromDate(y, m, d)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
  return true;
}

// "PT12H30M15S" as a fraction of a day.
double readDuration(const char* text) {
  double total = 0, part = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if ((*p >= '0' && *p <= '9') || *p == '.') {
      char* end = nullptr;
      part = std::strtod(p, &end);
      p = end - 1;
    } else if (*p == 'H') {
      total += part * 3600;
    } else if (*p == 'M') {
      total += part * 60;
    } else if (*p == 'S') {
      total += part;
    }
  }
  return total / 86400.0;
}

// The cell, or nothing when it holds neither a value nor text.
std::optional<ReadCell> readCell(const pugi::xml_node& c) {
  ReadCell cell;
  bool first = true;
  bool hasText = false;
  for (pugi::xml_node p : c.children("text:p")) {
    if (!first) cell.shown += '\n';
    appendText(p, cell.shown);
    first = false;
    hasText = true;
  }
  const std::string type = c.attribute("office:value-type").value();
  cell.isFormula = static_cast<bool>(c.attribute("table:formula"));
  if (type == "float" || type == "percentage" || type == "currency") {
    cell.isNumber = true;
    cell.text = c.attribute("office:value").value();
    cell.number = std::strtod(cell.text.c_str(), nullptr);
  } else if (type == "date") {
    if (!readDateValue(c.attribute("office:date-value").value(), &cell.number)) return cell;
    cell.isDate = true;
    cell.text = serialDateText(cell.number);
  } else if (type == "time") {
    cell.isNumber = true;
    cell.number = readDuration(c.attribute("office:time-value").value());
    cell.text = std::to_string(cell.number);
  } else if (type == "boolean") {
    cell.isLogical = true;
    cell.number = std::strcmp(c.attribute("office:boolean-value").value(), "true") == 0 ? 1 : 0;
    cell.text = cell.number != 0 ? "1" : "0";
  } else if (type == "string" || (type.empty() && hasText)) {
    const pugi::xml_attribute value = c.attribute("office:string-value");
    cell.text = value ? value.value() : cell.shown;
    if (cell.isFormula && cell.text.size() > 1 && cell.text.front() == '#' && type.empty())
      cell.isError = true;
  } else if (type.empty()) {
    return std::nullopt;
  }
  if (!hasText) cell.shown = plainShownText(cell);
  return cell;
}

class SheetReader {
 public:
  explicit SheetReader(ReadSheet& sheet) : sheet_(sheet) {}

  // Rows of the table or of a row group, header rows included, in order.
  bool readRows(const pugi::xml_node& parent) {
    for (pugi::xml_node node : parent.children()) {
      const char* name = node.name();
      if (std::strcmp(name, "table:table-row") == 0) {
        if (!readRow(node)) return false;
      } else if (std::strcmp(name, "table:table-header-rows") == 0 ||
                 std::strcmp(name, "table:table-row-group") == 0 ||
                 std::strcmp(name, "table:table-rows") == 0) {
        if (!readRows(node)) return false;
      } else if (std::strcmp(name, "table:table-column") == 0) {
        readColumn(node);
      } else if (std::strcmp(name, "table:table-columns") == 0 ||
                 std::strcmp(name, "table:table-header-columns") == 0 ||
                 std::strcmp(name, "table:table-column-group") == 0) {
        for (pugi::xml_node col : node.children("table:table-column")) readColumn(col);
      }
    }
    return true;
  }

 private:
  void readColumn(const pugi::xml_node& col) {
    const int repeat = std::max(1, col.attribute("table:number-columns-repeated").as_int(1));
    const bool hidden = std::strcmp(col.attribute("table:visibility").value(), "collapse") == 0;
    for (int k = 0; k < repeat && column_ < kMaxColumns; ++k) {
      ++column_;
      if (hidden) sheet_.hiddenColumns.push_back(column_);
    }
  }

  bool readRow(const pugi::xml_node& row) {
    const int repeat = std::max(1, row.attribute("table:number-rows-repeated").as_int(1));
    std::map<int, ReadCell> cells;
    int col = 0;
    for (pugi::xml_node c : row.children()) {
      if (std::strcmp(c.name(), "table:table-cell") != 0 &&
          std::strcmp(c.name(), "table:covered-table-cell") != 0)
        continue;
      const int copies = std::max(1, c.attribute("table:number-columns-repeated").as_int(1));
      std::optional<ReadCell> cell = readCell(c);
      if (cell) {
        const int last = std::min(kMaxColumns, col + copies);
        copied_ += last - col;
        if (copied_ > kMaxCopiedCells) return false;
        for (int k = col + 1; k <= last; ++k) cells[k] = *cell;
      }
      col = std::min(kMaxColumns, col + copies);
    }
    if (cells.empty()) {
      row_ = std::min(kMaxRows, row_ + repeat);
      return true;
    }
    const int last = std::min(kMaxRows, row_ + repeat);
    copied_ += static_cast<long>(cells.size()) * (last - row_);
    if (copied_ > kMaxCopiedCells) return false;
    while (row_ < last) sheet_.cells[++row_] = cells;
    return true;
  }

  ReadSheet& sheet_;
  int row_ = 0;
  int column_ = 0;
  long copied_ = 0;
};

}  // namespace

std::optional<std::vector<ReadSheet>> readOds(ZipFile& zip, const std::string& path,
                                              std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<ReadSheet>> {
    if (error) *error = why;
    return std::nullopt;
  };
  pugi::xml_document content;
  if (!parse(content, zip.read("content.xml"))) return fail("la planilla está dañada: " + path);
  const pugi::xml_node spreadsheet =
      content.child("office:document-content").child("office:body").child("office:spreadsheet");
  if (!spreadsheet) return fail("el documento no es una planilla de cálculo: " + path);
  std::vector<ReadSheet> sheets;
  for (pugi::xml_node table : spreadsheet.children("table:table")) {
    ReadSheet sheet;
    sheet.name = table.attribute("table:name").value();
    if (!SheetReader(sheet).readRows(table))
      return fail("la planilla repite demasiadas celdas para leerla: " + path);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace kit
