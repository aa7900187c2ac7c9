// Reading .xlsx workbooks: the zip container (minizip) and its XML parts (pugixml).
#include <minizip/unzip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "kit/spreadsheet/workbook.h"

namespace kit {
namespace {

// Uncompressed size limit of one part: a damaged or hostile file cannot exhaust memory.
constexpr std::size_t kMaxPartBytes = 256u << 20;

class ZipFile {
 public:
  explicit ZipFile(const std::string& path) : zip_(unzOpen64(path.c_str())) {}
  ~ZipFile() {
    if (zip_ != nullptr) unzClose(zip_);
  }
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;
  bool ok() const { return zip_ != nullptr; }

  // The bytes of a part, or nothing when the part is missing or unreadable.
  std::optional<std::string> read(const std::string& name) {
    if (unzLocateFile(zip_, name.c_str(), 0) != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kMaxPartBytes || unzOpenCurrentFile(zip_) != UNZ_OK)
      return std::nullopt;
    std::string bytes;
    char buf[16384];
    for (;;) {
      const int n = unzReadCurrentFile(zip_, buf, sizeof buf);
      if (n < 0) {
        unzCloseCurrentFile(zip_);
        return std::nullopt;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
      if (bytes.size() > kMaxPartBytes) {
        unzCloseCurrentFile(zip_);
        return std::nullopt;
      }
    }
    if (unzCloseCurrentFile(zip_) != UNZ_OK) return std::nullopt;  // checksum mismatch
    return bytes;
  }

 private:
  unzFile zip_;
};

bool parse(pugi::xml_document& doc, const std::optional<std::string>& bytes) {
  return bytes && doc.load_buffer(bytes->data(), bytes->size());
}

// All the text of a shared or inline string (its runs joined).
std::string stringItemText(const pugi::xml_node& si) {
  std::string text;
  for (const pugi::xpath_node& t : si.select_nodes(".//*[local-name()='t']"))
    text += t.node().text().get();
  return text;
}

// "B12" -> {12, 2}; {0, 0} when malformed.
std::pair<int, int> cellPosition(const char* ref) {
  int col = 0, row = 0;
  const char* p = ref;
  for (; *p >= 'A' && *p <= 'Z'; ++p) col = col * 26 + (*p - 'A' + 1);
  for (; *p >= '0' && *p <= '9'; ++p) row = row * 10 + (*p - '0');
  if (*p != '\0' || col > 16384 || row > 1048576) return {0, 0};
  return {row, col};
}

struct CellStyle {
  bool bold = false;
  std::string numberFormat;
};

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
    auto it = formats.find(xf.attribute("numFmtId").as_int());
    if (it != formats.end()) style.numberFormat = it->second;
    styles.push_back(style);
  }
  return styles;
}

ReadSheet readSheet(const pugi::xml_document& doc, const std::vector<std::string>& shared,
                    const std::vector<CellStyle>& styles) {
  ReadSheet sheet;
  for (pugi::xml_node col : doc.child("worksheet").child("cols").children("col")) {
    if (!col.attribute("hidden").as_bool()) continue;
    const int last = std::min(col.attribute("max").as_int(), 16384);
    for (int k = col.attribute("min").as_int(); k >= 1 && k <= last; ++k)
      sheet.hiddenColumns.push_back(k);
  }
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
    for (pugi::xml_node c : row.children("c")) {
      auto [r, k] = cellPosition(c.attribute("r").value());
      if (r == 0) continue;
      ReadCell cell;
      const std::string type = c.attribute("t").value();
      const char* value = c.child_value("v");
      if (type == "s") {
        const auto index = static_cast<std::size_t>(std::strtoul(value, nullptr, 10));
        if (index < shared.size()) cell.text = shared[index];
      } else if (type == "inlineStr") {
        cell.text = stringItemText(c.child("is"));
      } else if (type == "str" || type == "b" || type == "e") {
        cell.text = value;
      } else if (*value != '\0') {
        cell.isNumber = true;
        cell.number = std::strtod(value, nullptr);
        cell.text = value;
      } else {
        continue;  // a styled empty cell
      }
      const auto s = static_cast<std::size_t>(c.attribute("s").as_uint());
      if (s < styles.size()) {
        cell.bold = styles[s].bold;
        cell.numberFormat = styles[s].numberFormat;
      }
      sheet.cells[r][k] = std::move(cell);
    }
  }
  return sheet;
}

}  // namespace

const ReadCell* ReadSheet::cell(int row, int col) const {
  auto r = cells.find(row);
  if (r == cells.end()) return nullptr;
  auto c = r->second.find(col);
  return c == r->second.end() ? nullptr : &c->second;
}

std::optional<std::vector<ReadSheet>> readWorkbook(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<ReadSheet>> {
    if (error) *error = why;
    return std::nullopt;
  };
  ZipFile zip(path);
  if (!zip.ok()) return fail("el archivo no es una planilla .xlsx: " + path);
  pugi::xml_document workbook, rels;
  if (!zip.read("xl/workbook.xml") && zip.read("content.xml"))
    return fail("las planillas en formato .ods todavía no se pueden leer: " + path);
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
    ReadSheet sheet = readSheet(doc, shared, styles);
    sheet.name = s.attribute("name").value();
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace kit
