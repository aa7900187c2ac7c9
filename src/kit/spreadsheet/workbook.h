#pragma once

// The program's spreadsheet layer: workbooks built in memory and written as .xlsx files, files
// opened with the spreadsheet program of the desktop, and workbooks read back.
//
// A report builds a `Workbook`, adds sheets and sets cells, row styles and column settings in
// any order (a row made bold after its cells were written is bold, as a spreadsheet program
// would show it); `save` writes the file in one go. Rows and columns are 1-based.
//
//   kit::Workbook book;
//   kit::Worksheet& sheet = book.addSheet("Detalle");
//   sheet.setText(1, 1, "Legajo");
//   sheet.setNumber(2, 2, 1234.56, "#,##0.00");
//   sheet.setRowBold(1);
//   std::string path = kit::privateWorkbookPath("Sueldos", &error);
//   if (book.save(path, &error))
//     kit::openSpreadsheet(path, kit::SpreadsheetProgram::Associated, [](bool opened) { ... });
//
// Reading (`readWorkbook`) gives the sheets as plain cells, for imports of spreadsheets made by
// users; it reads the .xlsx and .ods forms and legacy .xls files (windows read with
// `startWorkbookRead`, which lets their events through while a legacy .xls is read). Nothing in
// a file is ever evaluated or run: a formula cell gives the value the spreadsheet program stored
// with it when it last calculated.
//
//   auto sheets = kit::readWorkbook(path, &error);      // nothing, with the reason, on failure
//   const auto c = (*sheets)[n - 1].cell(row, col);     // sheet n, nothing when empty
//   if (c && c->isNumber) use(c->number);               // the typed value, whatever its look
//   else if (c && c->isDate) kit::cellDate(*c, &y, &m, &d);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/shell/shell.h"

namespace kit {

// One cell's contents and its own look. Number formats use the file's notation ("#,##0.00");
// spreadsheet programs show them with the user's separators.
struct SheetCell {
  enum class Kind { Text, Number };
  Kind kind = Kind::Text;
  std::string text;  // Text cells: shown as written, never read as a formula
  double number = 0;
  std::string numberFormat;  // Number cells; "" general
  bool bold = false;
  bool centred = false;  // centred in its cell (else the program's default alignment)
};

// The look applied to a whole row.
struct RowStyle {
  bool bold = false;
  bool border = false;  // thin borders around each cell of the row
  int colour = -1;      // font colour r + 256 g + 65536 b; -1 default
};

struct ColumnSettings {
  std::optional<double> width;  // characters
  bool hidden = false;
  bool autoFit = false;  // width from the longest contents when saved
  std::string numberFormat;
};

// Page set-up of a sheet when printed from the spreadsheet program.
struct SheetPage {
  std::string header;  // header string in the file's notation ("&LPágina: &P&CTítulo")
  // Margins in points; 0 keeps the program's default.
  double headerMargin = 0, topMargin = 0, bottomMargin = 0;
};

class Worksheet {
 public:
  explicit Worksheet(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  void setText(int row, int col, std::string text);
  void setNumber(int row, int col, double value, std::string numberFormat = "");
  void setCellBold(int row, int col);
  void setCellCentred(int row, int col);
  const SheetCell* cell(int row, int col) const;

  void setRowBold(int row) { rows_[row].bold = true; }
  void setRowBorder(int row) { rows_[row].border = true; }
  void setRowColour(int row, int colour) { rows_[row].colour = colour; }
  const RowStyle* rowStyle(int row) const;

  void setColumnWidth(int col, double width) { columns_[col].width = width; }
  void setColumnHidden(int col, bool hidden = true) { columns_[col].hidden = hidden; }
  void setColumnAutoFit(int col) { columns_[col].autoFit = true; }
  void setColumnNumberFormat(int col, std::string format) {
    columns_[col].numberFormat = std::move(format);
  }
  const ColumnSettings* column(int col) const;

  // Font size in points of every cell of the sheet (0: the program's default).
  void setFontSize(double points) { fontSize_ = points; }
  double fontSize() const { return fontSize_; }
  SheetPage& page() { return page_; }
  const SheetPage& page() const { return page_; }

  int lastRow() const;
  int lastColumn() const;
  // Cells by row, then column.
  const std::map<int, std::map<int, SheetCell>>& cells() const { return cells_; }
  const std::map<int, RowStyle>& rowStyles() const { return rows_; }
  const std::map<int, ColumnSettings>& columns() const { return columns_; }

 private:
  std::string name_;
  std::map<int, std::map<int, SheetCell>> cells_;
  std::map<int, RowStyle> rows_;
  std::map<int, ColumnSettings> columns_;
  double fontSize_ = 0;
  SheetPage page_;
};

class Workbook {
 public:
  // A sheet named `name` after the last one ("HojaN" when the name is empty). Sheets keep their
  // address while the workbook lives.
  Worksheet& addSheet(const std::string& name = "");
  // The sheet at the 1-based position, or null.
  Worksheet* sheet(int index);
  int sheetCount() const { return static_cast<int>(sheets_.size()); }

  // Font used for every cell ("" the program's default).
  std::string fontName;

  // Writes the workbook as an .xlsx file; false with the reason in `error`.
  bool save(const std::string& path, std::string* error) const;

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

// A path for a new workbook inside a new private folder (mkdtemp under the system's temporary
// folder): the title without the characters a file name may not hold, then ".xlsx". Empty, with
// the reason in `error`, when the folder cannot be made.
std::string privateWorkbookPath(const std::string& title, std::string* error);

// Opening a finished workbook for the user.
enum class SpreadsheetProgram {
  Associated,  // the program the desktop associates with .xlsx files
  Calc,        // LibreOffice Calc when it is installed, else the associated program
};
// The LibreOffice program found in the absolute folders of PATH ("" when none).
std::string findCalcProgram();
// Opens the file and tells whether the program opened it: false at once when no program could be
// started, else when the program ends (kit::startAndFollow). Tests and batch runs install an
// opener instead, whose answer is told at once (null restores the desktop's).
void openSpreadsheet(const std::string& path, SpreadsheetProgram program, Outcome outcome);
using SpreadsheetOpener = std::function<bool(const std::string& path, SpreadsheetProgram program)>;
void setSpreadsheetOpener(SpreadsheetOpener opener);

// --- Reading --------------------------------------------------------------------------------

// A cell as read from a file. Exactly one of the kinds holds; a text cell has none of the flags.
struct ReadCell {
  bool isNumber = false;   // `number` is the value (currency and percentages too)
  bool isDate = false;     // `number` is the day count from 30 December 1899, time as its fraction
  bool isLogical = false;  // `number` is 1 (true) or 0 (false)
  bool isError = false;    // a formula error; `text` holds its code ("#DIV/0!")
  bool isFormula = false;  // the value is the result the file stored for the formula
  // Text cells: the text. Numbers, dates and logicals: the value in plain written form
  // ("1234.5", "2024-05-31", "1").
  std::string text;
  // The text the spreadsheet program showed for the cell. .ods files store it ("1.234,50");
  // .xlsx files do not, so there it is the text, a number in plain form, a date as dd/mm/yyyy.
  std::string shown;
  double number = 0;
  bool bold = false;
  bool centred = false;      // .xlsx only
  std::string numberFormat;  // .xlsx only
};

// The letters of a column: 1 "A", 26 "Z", 27 "AA", 16384 "XFD"; "" below 1.
std::string columnLetters(int column);
// "B7": the letters of the column and the row number.
std::string cellReference(int row, int col);

// The calendar date of a date cell; false for any other cell.
bool cellDate(const ReadCell& cell, int* year, int* month, int* day);

// A sheet as read. Its cells are held packed, a record of 24 bytes each and their texts apart,
// so that a large workbook takes about the memory of its file, not several times it; `cell`
// makes a cell whole again when asked for it. Both grow a block at a time and are never copied
// whole as they grow, so that taking in a large sheet never stops for long. Cells may be set in
// any order, a cell set again at the same place replacing the one before; the first look after
// cells were set out of order puts them in order, so a sheet is looked at from one thread at a
// time.
class ReadSheet {
 public:
  std::string name;
  std::vector<int> hiddenColumns;

  // The cell at `row`, `col` (1-based); nothing when it is empty.
  std::optional<ReadCell> cell(int row, int col) const;
  // Sets the cell at `row`, `col`, inside the sheet limits.
  void setCell(int row, int col, const ReadCell& cell);
  // The cells held, and the rows that hold any.
  std::size_t cellCount() const;
  std::size_t rowCount() const;
  // Each cell, by row, then column.
  void forEachCell(const std::function<void(int row, int col, const ReadCell& cell)>& visit) const;

 private:
  struct Packed {
    double number;
    std::uint64_t texts;  // where its texts are kept
    std::int32_t row;
    std::uint16_t col;
    std::uint16_t flags;
    static bool before(const Packed& a, const Packed& b);
  };
  // Where texts are kept: the block (high 32 bits) and the place in it.
  static constexpr std::uint64_t kNoTexts = ~std::uint64_t{0};
  static constexpr std::size_t kFirstTextBlock = 4096, kLargestTextBlock = 1 << 20;
  bool likeTheLast(const std::string& texts) const;
  std::uint64_t keep(const std::string& texts);
  // The records, in blocks that never move: a sheet grows a block at a time, and moves whole
  // (as a list of sheets grows) without a copy.
  class Records {
   public:
    std::size_t size() const { return size_; }
    const Packed& operator[](std::size_t k) const { return blocks_[k / kPerBlock][k % kPerBlock]; }
    void push_back(const Packed& p);
    // All of them in one list; and all of them replaced by a list.
    std::vector<Packed> all() const;
    void assign(const std::vector<Packed>& all);

   private:
    static constexpr std::size_t kPerBlock = 4096;
    std::vector<std::vector<Packed>> blocks_;
    std::size_t size_ = 0;
  };
  void order() const;
  ReadCell unpacked(const Packed& p) const;

  mutable Records cells_;
  mutable bool ordered_ = true;
  std::vector<std::string> texts_;      // blocks, each filled up to the size it was made with
  std::uint64_t lastTexts_ = kNoTexts;  // where the texts of the cell set last are
  std::vector<std::string> formats_;
  std::map<std::string, std::size_t> formatNumbers_;  // each format's place in formats_
};

// The sheets of an .xlsx, .ods or .xls workbook, in order (the file's contents decide, not its
// name); nothing, with the reason in `error`, when the file cannot be read. A damaged file is
// refused whole, with the cell named: a cell beyond the sheet limits (1048576 rows, 16384
// columns) or a number that is not finite.
std::optional<std::vector<ReadSheet>> readWorkbook(const std::string& path, std::string* error);

// A workbook read while the windows take their events. .xlsx and .ods files are read in this
// process and told at once, inside the call; a legacy .xls is read by its own program, which
// the event loop follows (kit/shell/follow_child.h), its reply taken in from the loop as it
// comes, and is told from the loop once that program has ended. Destroying the returned reading
// before then ends the program and tells nothing.
//
//   reading_ = kit::startWorkbookRead(path, [this](kit::WorkbookRead read) { ... });
struct WorkbookRead {
  std::optional<std::vector<ReadSheet>> sheets;  // nothing when refused
  std::string error;                             // why it was refused, never "" then
  // The program that reads .xls files could not be started (missing beside the program, not
  // allowed to run, or not loadable): the file itself was not looked at, and `error` says so.
  bool readerNotStarted = false;
};
class WorkbookReading {
 public:
  virtual ~WorkbookReading() = default;
  // True until the outcome has been told (a reading told at once never runs).
  virtual bool running() const { return false; }
};
std::unique_ptr<WorkbookReading> startWorkbookRead(const std::string& path,
                                                   std::function<void(WorkbookRead)> done);

}  // namespace kit
