// Reading .xlsx workbooks: the zip container (minizip) and its XML parts (pugixml).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/zip_parts.h"

namespace kit {
namespace {

// All the text of a shared or inline string (its runs joined).
std::string stringItemText(const pugi::xml_node& si) {
  std::string text;
  for (const pugi::xpath_node& t : si.select_nodes(".//*[local-name()='t']"))
    text += t.node().text().get();
  return text;
}

// The number a run of digits reads as, while it stays within `limit`; nothing past it, so that no
// length of digits overflows.
std::optional<int> boundedNumber(const char*& p, int limit) {
  int n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if ((n = n * 10 + (*p - '0')) > limit) return std::nullopt;
  return n;
}

// "B12" -> {12, 2}; nothing when it is not a cell reference inside the sheet limits.
std::optional<std::pair<int, int>> cellPosition(const char* ref) {
  int col = 0;
  const char* p = ref;
  for (; *p >= 'A' && *p <= 'Z'; ++p)
    if ((col = col * 26 + (*p - 'A' + 1)) > kMaxSheetColumns) return std::nullopt;
  const auto row = boundedNumber(p, kMaxSheetRows);
  if (!row || *p != '\0' || col == 0 || *row == 0) return std::nullopt;
  return std::pair{*row, col};
}

// A row's number ("12"); nothing when it is not one inside the sheet limits.
std::optional<int> rowPosition(const char* ref) {
  const char* p = ref;
  const auto row = boundedNumber(p, kMaxSheetRows);
  if (!row || *p != '\0' || *row == 0) return std::nullopt;
  return row;
}

struct CellStyle {
  bool bold = false;
  bool centred = false;
  bool date = false;
  std::string numberFormat;
};

// Whether a number format shows a date or time: a day, year, hour or second code outside quoted
// text, escapes and bracketed parts ("[$-409]", colours).
bool isDateFormat(const std::string& format) {
  bool quoted = false;
  int bracket = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char ch = format[i];
    if (quoted) {
      quoted = ch != '"';
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == '\\' || ch == '_' || ch == '*') {
      ++i;  // the next character is shown literally
    } else if (ch == '[') {
      ++bracket;
    } else if (ch == ']') {
      bracket = std::max(0, bracket - 1);
    } else if (bracket == 0 && std::strchr("dDyYhHsS", ch) != nullptr) {
      return true;
    }
  }
  return false;
}

// The built-in formats that show dates and times.
bool isBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
         (id >= 50 && id <= 58);
}

std::vector<CellStyle> readStyles(ZipFile& zip) {
  pugi::xml_document doc;
  std::vector<CellStyle> styles;
  if (!parse(doc, zip.read("xl/styles.xml"))) return styles;
  const pugi::xml_node sheet = doc.child("styleSheet");
  std::map<int, std::string> formats = {{2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
  for (pugi::xml_node f : sheet.child("numFmts").children("numFmt"))
    formats[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
  std::vector<bool> boldFonts;
  for (pugi::xml_node font : sheet.child("fonts").children("font")) {
    const pugi::xml_node b = font.child("b");
    boldFonts.push_back(b && b.attribute("val").as_bool(true));
  }
  for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
    CellStyle style;
    const auto font = static_cast<std::size_t>(xf.attribute("fontId").as_uint());
    style.bold = font < boldFonts.size() && boldFonts[font];
    style.centred =
        std::string_view(xf.child("alignment").attribute("horizontal").value()) == "center";
    const int id = xf.attribute("numFmtId").as_int();
    auto it = formats.find(id);
    if (it != formats.end()) style.numberFormat = it->second;
    style.date = isBuiltInDateFormat(id) || (it != formats.end() && isDateFormat(it->second));
    styles.push_back(style);
  }
  return styles;
}

// Reads the sheet's cells into `sheet`; false, with the reason in `why`, when a cell lies beyond
// the sheet or holds a number that is not finite. Cells without a reference (it may be left out)
// follow the one before them, and rows likewise.
bool readSheet(const pugi::xml_document& doc, const std::vector<std::string>& shared,
               const std::vector<CellStyle>& styles, ReadSheet& sheet, std::string& why) {
  for (pugi::xml_node col : doc.child("worksheet").child("cols").children("col")) {
    if (!col.attribute("hidden").as_bool()) continue;
    const int last = std::min(col.attribute("max").as_int(), kMaxSheetColumns);
    for (int k = col.attribute("min").as_int(); k >= 1 && k <= last; ++k)
      sheet.hiddenColumns.push_back(k);
  }
  int r = 0;
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
    const char* rowRef = row.attribute("r").value();
    const auto rowAt = *rowRef != '\0' ? rowPosition(rowRef) : std::optional<int>(r + 1);
    if (!rowAt || *rowAt > kMaxSheetRows) {
      why = outsideSheetText(sheet.name, *rowRef != '\0' ? rowRef : cellReference(r + 1, 1));
      return false;
    }
    r = *rowAt;
    int k = 0;
    for (pugi::xml_node c : row.children("c")) {
      const char* ref = c.attribute("r").value();
      const auto at = *ref != '\0' ? cellPosition(ref) : std::optional(std::pair{r, k + 1});
      if (!at || at->second > kMaxSheetColumns) {
        why = outsideSheetText(sheet.name, *ref != '\0' ? ref : cellReference(r, k + 1));
        return false;
      }
      r = at->first;
      k = at->second;
      ReadCell cell;
      const std::string type = c.attribute("t").value();
      const char* value = c.child_value("v");
      const auto s = static_cast<std::size_t>(c.attribute("s").as_uint());
      const CellStyle* style = s < styles.size() ? &styles[s] : nullptr;
      cell.isFormula = static_cast<bool>(c.child("f"));
      if (type == "s") {
        const auto index = static_cast<std::size_t>(std::strtoul(value, nullptr, 10));
        if (index < shared.size()) cell.text = shared[index];
      } else if (type == "inlineStr") {
        cell.text = stringItemText(c.child("is"));
      } else if (type == "str") {
        cell.text = value;
      } else if (type == "e") {
        cell.isError = true;
        cell.text = value;
      } else if (type == "b") {
        cell.isLogical = true;
        cell.number = std::strtod(value, nullptr) != 0 ? 1 : 0;
        // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        cell.text = cell.number != 0 ? "1" : "0";
#pragma GCC diagnostic pop
      } else if (*value != '\0') {
        cell.number = std::strtod(value, nullptr);
        cell.text = value;
        cell.isNumber = true;
        if (!finiteValue(cell)) {
          why = invalidNumberText(sheet.name, r, k, value);
          return false;
        }
        // A date format over a number no date of the readers has shows the number.
        if (style != nullptr && style->date && isDateSerial(cell.number)) {
          cell.isNumber = false;
          cell.isDate = true;
          cell.text = serialDateText(cell.number);
        }
      } else if (type.empty() && !cell.isFormula) {
        continue;  // a styled empty cell
      }
      cell.shown = plainShownText(cell);
      if (style != nullptr) {
        cell.bold = style->bold;
        cell.centred = style->centred;
        cell.numberFormat = style->numberFormat;
      }
      sheet.setCell(r, k, cell);
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<ReadSheet>> readXlsx(ZipFile& zip, const std::string& path,
                                               std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<ReadSheet>> {
    if (error) *error = why;
    return std::nullopt;
  };
  pugi::xml_document workbook, rels;
  if (!parse(workbook, zip.read("xl/workbook.xml")) ||
      !parse(rels, zip.read("xl/_rels/workbook.xml.rels")))
    return fail("la planilla está dañada: " + path);

  std::vector<std::string> shared;
  pugi::xml_document strings;
  if (parse(strings, zip.read("xl/sharedStrings.xml"))) {
    for (pugi::xml_node si : strings.child("sst").children("si"))
      shared.push_back(stringItemText(si));
  }
  const std::vector<CellStyle> styles = readStyles(zip);

  std::map<std::string, std::string> targets;
  for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
    targets[r.attribute("Id").value()] = r.attribute("Target").value();

  std::vector<ReadSheet> sheets;
  for (pugi::xml_node s : workbook.child("workbook").child("sheets").children("sheet")) {
    std::string target = targets[s.attribute("r:id").value()];
    if (target.empty()) return fail("la planilla está dañada: " + path);
    target = target.front() == '/' ? target.substr(1) : "xl/" + target;
    pugi::xml_document doc;
    if (!parse(doc, zip.read(target))) return fail("la planilla está dañada: " + path);
    ReadSheet sheet;
    sheet.name = s.attribute("name").value();
    std::string why;
    if (!readSheet(doc, shared, styles, sheet, why)) return fail(why + ": " + path);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace kit
