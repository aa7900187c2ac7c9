// Reading .ods documents: the sheets of content.xml. Each cell keeps its typed value (the
// office:value attributes) and the text the program showed for it (its paragraphs).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/zip_parts.h"

namespace kit {
namespace {

// Cells (kMaxReadCells) and bytes a repeated row or cell may copy in all: a file that repeats a
// filled row to the end of the sheet is refused instead of filling memory.
constexpr long kMaxCopiedBytes = 512L << 20;
// A cell's text, as long as a spreadsheet program lets it be: "text:s" may claim any count of
// blanks.
constexpr std::size_t kMaxCellText = 32767;

// The text of a paragraph or span: runs, "text:s" blanks, tabs and line breaks.
void appendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (std::strcmp(child.name(), "text:s") == 0) {
      const auto blanks =
          static_cast<std::size_t>(std::max(1, child.attribute("text:c").as_int(1)));
      out.append(std::min(blanks, kMaxCellText - std::min(kMaxCellText, out.size())), ' ');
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
  return n >= 3 && serialFromParts(y, m, d, hh, mm, ss, serial);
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
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    cell.text = cell.number != 0 ? "1" : "0";
#pragma GCC diagnostic pop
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

  // Why the sheet was refused.
  const std::string& why() const { return why_; }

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
    const long repeat = repeated(col, "table:number-columns-repeated");
    const bool hidden = std::strcmp(col.attribute("table:visibility").value(), "collapse") == 0;
    for (long k = 0; k < repeat && column_ < kMaxSheetColumns; ++k) {
      ++column_;
      if (hidden) sheet_.hiddenColumns.push_back(column_);
    }
  }

  // Repeat counts are taken as long numbers: a file may repeat a cell two billion times.
  static long repeated(const pugi::xml_node& node, const char* attribute) {
    return std::max(1L, static_cast<long>(node.attribute(attribute).as_int(1)));
  }

  bool refuse(std::string why) {
    why_ = std::move(why);
    return false;
  }

  bool readRow(const pugi::xml_node& row) {
    const long repeat = repeated(row, "table:number-rows-repeated");
    std::map<int, ReadCell> cells;
    long col = 0;
    for (pugi::xml_node c : row.children()) {
      if (std::strcmp(c.name(), "table:table-cell") != 0 &&
          std::strcmp(c.name(), "table:covered-table-cell") != 0)
        continue;
      const long copies = repeated(c, "table:number-columns-repeated");
      std::optional<ReadCell> cell = readCell(c);
      if (cell) {
        if (row_ + 1 > kMaxSheetRows || col + copies > kMaxSheetColumns) {
          const long first =
              row_ + 1 > kMaxSheetRows ? col + 1 : std::max<long>(col, kMaxSheetColumns) + 1;
          return refuse(
              outsideSheetText(sheet_.name, cellReference(row_ + 1, static_cast<int>(first))));
        }
        if (!finiteValue(*cell))
          return refuse(
              invalidNumberText(sheet_.name, row_ + 1, static_cast<int>(col) + 1, cell->text));
        if (!count(copies, *cell)) return refuse(tooManyCells());
        for (long k = col + 1; k <= col + copies; ++k) cells[static_cast<int>(k)] = *cell;
      }
      col = std::min<long>(kMaxSheetColumns + 1L, col + copies);
    }
    if (cells.empty()) {
      row_ = static_cast<int>(std::min<long>(kMaxSheetRows, row_ + repeat));
      return true;
    }
    if (row_ + repeat > kMaxSheetRows)
      return refuse(outsideSheetText(sheet_.name, cellReference(kMaxSheetRows + 1, 1)));
    for (const auto& [k, cell] : cells)
      if (!count(repeat - 1, cell)) return refuse(tooManyCells());
    for (const int last = row_ + static_cast<int>(repeat); row_ < last;) {
      ++row_;
      for (const auto& [k, cell] : cells) sheet_.setCell(row_, k, cell);
    }
    return true;
  }

  // Counts `copies` more copies of the cell against the limits; false past them.
  bool count(long copies, const ReadCell& cell) {
    copied_ += copies;
    copiedBytes_ += copies * static_cast<long>(cell.text.size() + cell.shown.size() + 1);
    return copied_ <= kMaxReadCells && copiedBytes_ <= kMaxCopiedBytes;
  }

  std::string tooManyCells() const {
    return "la hoja \"" + sheet_.name + "\" repite demasiadas celdas para leerla";
  }

  ReadSheet& sheet_;
  std::string why_;
  int row_ = 0;
  int column_ = 0;
  long copied_ = 0;
  long copiedBytes_ = 0;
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
    SheetReader reader(sheet);
    if (!reader.readRows(table)) return fail(reader.why() + ": " + path);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace kit
