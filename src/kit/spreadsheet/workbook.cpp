// The in-memory workbook and its .xlsx writer (libxlsxwriter).
#include "kit/spreadsheet/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace kit {
namespace {

// Counted in characters (UTF-8 lead bytes), not bytes, by validSheetName.
constexpr int kMaxSheetName = 31;
// A limit in bytes: cellText cuts any text longer than this many bytes, even when it has fewer
// characters.
constexpr std::size_t kMaxCellText = 32767;

// Counts the bytes that do not have the form 10xxxxxx, so each UTF-8 sequence counts once; "año"
// is 4 bytes and 3 characters.
std::size_t charCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A sheet name the file format accepts: no []:*?/\ and at most 31 characters.
std::string validSheetName(const std::string& name, int position) {
  // Forbidden characters are dropped, not replaced: "Ventas: enero?" becomes "Ventas enero".
  // Counting on lead bytes stops before the 32nd character starts, so the continuation bytes of
  // the 31st are still kept. An empty result, or one that begins or ends with an apostrophe,
  // becomes "Hoja" plus the 1-based position.
  std::string clean;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (std::string_view("[]:*?/\\").find(static_cast<char>(c)) != std::string_view::npos) continue;
    if ((c & 0xC0) != 0x80 && ++chars > kMaxSheetName) break;
    clean += static_cast<char>(c);
  }
  if (clean.empty() || clean.front() == '\'' || clean.back() == '\'')
    clean = "Hoja" + std::to_string(position);
  return clean;
}

// Text as written in the cell: within the format's length, UTF-8 sequences kept whole.
std::string cellText(const std::string& text) {
  if (text.size() <= kMaxCellText) return text;
  // text[cut] is the first byte left out; stepping back over continuation bytes drops a sequence
  // that would be cut in two. If byte 32767 is the second byte of "ñ", cut becomes 32766 and both
  // bytes go.
  std::size_t cut = kMaxCellText;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

// Characters a number takes when shown with its format: digits, groups and decimals.
std::size_t shownNumberLength(double value, const std::string& format) {
  // The decimals are every character after the format's '.': "#,##0.00" gives 2. Then 1234567.891
  // prints as "1234567.89" (10 characters). There are 7 digits before the point, which gives
  // (7-1)/3 = 2 group separators, so the length is 12, as in "1,234,567.89".
  const auto point = format.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::size_t digits = std::string(buf).find('.');
  if (digits == std::string::npos) digits = std::string(buf).size();
  std::size_t groups = format.find(',') != std::string::npos && digits > 3 ? (digits - 1) / 3 : 0;
  return std::string(buf).size() + groups;
}

// The look a cell is written with. Every field is in tie(), so two keys are equal only when the
// whole look is; colour -1 means no font colour.
struct StyleKey {
  bool bold = false, border = false;
  int colour = -1;
  std::string numberFormat;
  bool centred = false;
  auto tie() const { return std::tie(bold, border, colour, numberFormat, centred); }
  bool operator<(const StyleKey& o) const { return tie() < o.tie(); }
};

// Formats are objects of the file: one per distinct look, made on first use.
class FormatCache {
 public:
  // One format per key and font size, made on first use. Equal looks share one format pointer. The
  // formats belong to the workbook, which frees them when workbook_close runs.
  FormatCache(lxw_workbook* book, const std::string& fontName) : book_(book), font_(fontName) {}
  lxw_format* get(const StyleKey& key, double fontSize) {
    auto& slot = formats_[{key, fontSize}];
    if (slot != nullptr) return slot;
    slot = workbook_add_format(book_);
    if (key.bold) format_set_bold(slot);
    if (key.border) format_set_border(slot, LXW_BORDER_THIN);
    if (key.colour >= 0) {
      // The colour keeps red in its low byte. It is turned around into the 0xRRGGBB the library
      // takes, so 0x0000FF becomes 0xFF0000.
      const int r = key.colour & 255, g = (key.colour >> 8) & 255, b = (key.colour >> 16) & 255;
      format_set_font_color(slot, static_cast<lxw_color_t>((r << 16) | (g << 8) | b));
    }
    if (!key.numberFormat.empty()) format_set_num_format(slot, key.numberFormat.c_str());
    if (key.centred) format_set_align(slot, LXW_ALIGN_CENTER);
    if (fontSize > 0) format_set_font_size(slot, fontSize);
    if (!font_.empty()) format_set_font_name(slot, font_.c_str());
    return slot;
  }

 private:
  lxw_workbook* book_;
  std::string font_;
  std::map<std::pair<StyleKey, double>, lxw_format*> formats_;
};

// The widths of the columns fitted to their contents, found in one pass over the cells: a
// search of every row for each such column would walk a large sheet's cells many times over.
std::map<int, double> autoFitWidths(const Worksheet& sheet) {
  // Only the columns marked autoFit are measured. Columns not in this map are skipped by the walk
  // below.
  std::map<int, std::size_t> longest;
  for (const auto& [col, settings] : sheet.columns())
    if (settings.autoFit) longest.emplace(col, 0);
  if (!longest.empty()) {
    for (const auto& [row, cells] : sheet.cells()) {
      // The iterator only moves forward through a row, because a row's cells and this map both go
      // by rising column. Once it passes the last fitted column, the rest of the row cannot match.
      auto fit = longest.begin();  // both in column order
      for (const auto& [col, c] : cells) {
        while (fit != longest.end() && fit->first < col) ++fit;
        if (fit == longest.end()) break;
        if (fit->first != col) continue;
        fit->second = std::max(fit->second, c.kind == SheetCell::Kind::Number
                                                ? shownNumberLength(c.number, c.numberFormat)
                                                : charCount(c.text));
      }
    }
  }
  const double scale = sheet.fontSize() > 0 ? sheet.fontSize() / 11.0 : 1.0;
  std::map<int, double> widths;
  for (const auto& [col, chars] : longest)
    widths.emplace(col, std::clamp(static_cast<double>(chars) * scale * 1.1 + 2, 4.0, 255.0));
  return widths;
}

void writeSheet(lxw_workbook* book, FormatCache& formats, const Worksheet& sheet, int position) {
  // Row and column numbers here are 1-based, and the library's are 0-based.
  lxw_worksheet* ws = workbook_add_worksheet(book, validSheetName(sheet.name(), position).c_str());
  // When the library refuses the name (for instance one already used), the sheet still gets
  // written under the library's own default name.
  if (ws == nullptr) ws = workbook_add_worksheet(book, nullptr);
  const double size = sheet.fontSize();
  const SheetPage& page = sheet.page();
  if (!page.header.empty()) {
    lxw_header_footer_options options{};
    // Page measures are kept in points and the library takes inches (72 points each). The header
    // margin defaults to 0.3 inch.
    options.margin = page.headerMargin > 0 ? page.headerMargin / 72 : 0.3;
    worksheet_set_header_opt(ws, page.header.c_str(), &options);
  }
  if (page.topMargin > 0 || page.bottomMargin > 0) {
    // A -1 margin leaves the library's default, so only the margins set here change.
    worksheet_set_margins(ws, -1, -1, page.topMargin > 0 ? page.topMargin / 72 : -1,
                          page.bottomMargin > 0 ? page.bottomMargin / 72 : -1);
  }
  const std::map<int, double> fittedWidths = autoFitWidths(sheet);
  for (const auto& [col, settings] : sheet.columns()) {
    StyleKey key;
    key.numberFormat = settings.numberFormat;
    double width = LXW_DEF_COL_WIDTH;
    if (settings.autoFit)
      width = fittedWidths.at(col);
    else if (settings.width)
      width = *settings.width;
    lxw_row_col_options options{};
    options.hidden = settings.hidden ? 1 : 0;
    worksheet_set_column_opt(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                             width, formats.get(key, size), &options);
  }
  for (const auto& [row, style] : sheet.rowStyles()) {
    StyleKey key{style.bold, style.border, style.colour, "", false};
    worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), LXW_DEF_ROW_HEIGHT,
                      formats.get(key, size));
  }
  for (const auto& [row, cells] : sheet.cells()) {
    // A cell written with a format shows that format alone. So the row's bold, border and colour
    // are repeated in each cell's key, or the cells would lose them.
    const RowStyle* rowStyle = sheet.rowStyle(row);
    for (const auto& [col, c] : cells) {
      // A cell carries the whole look: its own, its row's and its column's number format.
      StyleKey key;
      key.bold = c.bold || (rowStyle && rowStyle->bold);
      key.border = rowStyle && rowStyle->border;
      key.colour = rowStyle ? rowStyle->colour : -1;
      key.centred = c.centred;
      if (c.kind == SheetCell::Kind::Number) {
        const ColumnSettings* column = sheet.column(col);
        // A number takes its own format first, then its column's; a text cell never takes a number
        // format.
        key.numberFormat = !c.numberFormat.empty() ? c.numberFormat
                           : column                ? column->numberFormat
                                                   : "";
      }
      lxw_format* format = formats.get(key, size);
      const auto r = static_cast<lxw_row_t>(row - 1);
      const auto k = static_cast<lxw_col_t>(col - 1);
      if (c.kind == SheetCell::Kind::Number)
        worksheet_write_number(ws, r, k, c.number, format);
      else
        worksheet_write_string(ws, r, k, cellText(c.text).c_str(), format);
    }
  }
}

}  // namespace

void Worksheet::setText(int row, int col, std::string text) {
  // operator[] makes the cell when absent. The bold and centred marks already on it stay, since
  // only the kind and text are set.
  SheetCell& c = cells_[row][col];
  c.kind = SheetCell::Kind::Text;
  c.text = std::move(text);
}

void Worksheet::setNumber(int row, int col, double value, std::string numberFormat) {
  SheetCell& c = cells_[row][col];
  c.kind = SheetCell::Kind::Number;
  // NaN and infinities are stored as 0.
  c.number = std::isfinite(value) ? value : 0;
  c.numberFormat = std::move(numberFormat);
}

void Worksheet::setCellBold(int row, int col) {
  cells_[row][col].bold = true;
}

void Worksheet::setCellCentred(int row, int col) {
  cells_[row][col].centred = true;
}

const SheetCell* Worksheet::cell(int row, int col) const {
  auto r = cells_.find(row);
  if (r == cells_.end()) return nullptr;
  auto c = r->second.find(col);
  return c == r->second.end() ? nullptr : &c->second;
}

const RowStyle* Worksheet::rowStyle(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : &it->second;
}

const ColumnSettings* Worksheet::column(int col) const {
  auto it = columns_.find(col);
  return it == columns_.end() ? nullptr : &it->second;
}

int Worksheet::lastRow() const {
  // The rows are kept in order, so the last key is the highest row. An empty sheet gives 0.
  return cells_.empty() ? 0 : cells_.rbegin()->first;
}

int Worksheet::lastColumn() const {
  // Each row has to be looked at, because the widest row may be any of them.
  int last = 0;
  for (const auto& [row, cells] : cells_)
    if (!cells.empty()) last = std::max(last, cells.rbegin()->first);
  return last;
}

Worksheet& Workbook::addSheet(const std::string& name) {
  // Positions are 1-based, so the first unnamed sheet is "Hoja1". The reference returned stays
  // valid as sheets are added, since each sheet is held by its own pointer.
  const int position = sheetCount() + 1;
  sheets_.push_back(
      std::make_unique<Worksheet>(name.empty() ? "Hoja" + std::to_string(position) : name));
  return *sheets_.back();
}

Worksheet* Workbook::sheet(int index) {
  if (index < 1 || index > sheetCount()) return nullptr;
  return sheets_[static_cast<std::size_t>(index - 1)].get();
}

bool Workbook::save(const std::string& path, std::string* error) const {
  lxw_workbook_options options{};
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) {
    if (error) *error = "no se pudo crear el archivo " + path;
    return false;
  }
  FormatCache formats(book, fontName);
  // A file needs at least one sheet, so a workbook with none gets a blank one.
  if (sheets_.empty()) workbook_add_worksheet(book, nullptr);
  int position = 0;
  for (const auto& s : sheets_) writeSheet(book, formats, *s, ++position);
  // Nothing is written to disk until workbook_close. Its result is the only place a failure in
  // writing shows, and the book is freed either way.
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) {
    if (error) *error = lxw_strerror(result);
    return false;
  }
  return true;
}

}  // namespace kit
