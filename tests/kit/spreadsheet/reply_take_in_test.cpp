// Taking in what a reader hands back: a sheet keeps its cells packed and gives each back whole,
// whatever the order they came in; a reply is taken in a piece at a time as the pipe brings it,
// and its cells are counted over all its sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/workbook.h"

namespace kit {
namespace {

bool same(const ReadCell& a, const ReadCell& b) {
  return a.isNumber == b.isNumber && a.isDate == b.isDate && a.isLogical == b.isLogical &&
         a.isError == b.isError && a.isFormula == b.isFormula && a.number == b.number &&
         a.text == b.text && a.shown == b.shown && a.bold == b.bold && a.centred == b.centred &&
         a.numberFormat == b.numberFormat;
}

// Every look a reader gives a cell comes back, set in any order; a place set twice keeps the
// cell set last, and repeated texts are shared without mixing the cells up.
TEST(ReadSheetStore, CellsComeBackWholeInAnyOrderAndTheLastSetAtAPlaceHolds) {
  const ReadCell shownOwn{
      .isNumber = true, .text = "1234.5", .shown = "1.234,50", .number = 1234.5};
  const ReadCell date{.isDate = true, .text = "2024-05-31", .shown = "31/05/2024", .number = 45443};
  const ReadCell yes{.isLogical = true, .text = "1", .shown = "VERDADERO", .number = 1};
  const ReadCell error{.isError = true, .isFormula = true, .text = "#DIV/0!", .shown = "#DIV/0!"};
  const ReadCell styled{.isNumber = true,
                        .text = "150",
                        .shown = "150",
                        .number = 150,
                        .bold = true,
                        .centred = true,
                        .numberFormat = "#,##0.000"};
  const ReadCell longText{.text = std::string(300, 'n') + "ñ",
                          .shown = std::string(300, 'n') + "ñ"};
  const ReadCell word{.text = "Si", .shown = "Si"};
  const ReadCell first{.text = "primero", .shown = "primero"};

  ReadSheet sheet;
  sheet.setCell(1048576, 16384, word);  // the last cell of a sheet, first
  sheet.setCell(3, 2, first);
  sheet.setCell(1, 1, shownOwn);
  sheet.setCell(1, 2, date);
  sheet.setCell(1, 3, yes);
  sheet.setCell(2, 1, error);
  sheet.setCell(2, 2, styled);
  sheet.setCell(2, 3, longText);
  sheet.setCell(3, 1, word);
  sheet.setCell(3, 3, word);
  sheet.setCell(3, 2, word);  // again: replaces "primero"

  const struct {
    int row, col;
    const ReadCell& cell;
  } expected[] = {{1, 1, shownOwn}, {1, 2, date},          {1, 3, yes},  {2, 1, error},
                  {2, 2, styled},   {2, 3, longText},      {3, 1, word}, {3, 2, word},
                  {3, 3, word},     {1048576, 16384, word}};
  for (const auto& e : expected) {
    const auto got = sheet.cell(e.row, e.col);
    ASSERT_TRUE(got) << cellReference(e.row, e.col);
    EXPECT_TRUE(same(*got, e.cell)) << cellReference(e.row, e.col) << ": " << got->shown;
  }
  for (const auto& [row, col] : {std::pair{1, 4}, {4, 1}, {0, 1}, {1, 0}, {1, 16385}})
    EXPECT_FALSE(sheet.cell(row, col)) << row << "," << col;
  EXPECT_EQ(sheet.cellCount(), 10u);
  EXPECT_EQ(sheet.rowCount(), 4u);
  std::string order;
  sheet.forEachCell(
      [&order](int row, int col, const ReadCell&) { order += cellReference(row, col) + " "; });
  EXPECT_EQ(order, "A1 B1 C1 A2 B2 C2 A3 B3 C3 XFD1048576 ");
}

// The records of a reply, as the reader writes them (sheet_reply.h).
class Reply {
 public:
  Reply& sheet(const std::string& name) {
    bytes_ += 'S';
    text(name);
    return *this;
  }
  Reply& cells(int rows, int cols) {
    for (std::int32_t r = 1; r <= rows; ++r) {
      for (std::int32_t c = 1; c <= cols; ++c) {
        const std::int32_t at[2] = {r, c};
        const std::uint8_t flags = 1;
        const double number = c;
        bytes_ += 'C';
        bytes_.append(reinterpret_cast<const char*>(at), sizeof at);
        bytes_ += static_cast<char>(flags);
        bytes_.append(reinterpret_cast<const char*>(&number), sizeof number);
        text(std::to_string(c));
      }
    }
    return *this;
  }
  std::string end() { return bytes_ + 'Z'; }

 private:
  void text(const std::string& t) {
    const auto size = static_cast<std::uint32_t>(t.size());
    bytes_.append(reinterpret_cast<const char*>(&size), sizeof size);
    bytes_ += t;
  }
  std::string bytes_;
};

// A reply taken in as the pipe brings it, in pieces of any size down to a byte, makes the same
// sheets as the whole reply; a reply cut short is refused however it came, and so are bytes
// after its end.
TEST(ReplyTakeIn, PiecesOfAnySizeMakeTheSameSheets) {
  const std::string reply = Reply().sheet("Uno").cells(300, 2).sheet("Dos").cells(100, 3).end();
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{7}, std::size_t{4096}, reply.size()}) {
    SCOPED_TRACE(piece);
    ReplyReader taken("/tmp/libro.xls");
    for (std::size_t at = 0; at < reply.size(); at += piece)
      ASSERT_TRUE(taken.take(reply.data() + at, std::min(piece, reply.size() - at)));
    std::string error;
    const auto sheets = taken.finish(&error);
    ASSERT_TRUE(sheets) << error;
    ASSERT_EQ(sheets->size(), 2u);
    EXPECT_EQ((*sheets)[0].cellCount(), 600u);
    EXPECT_EQ((*sheets)[1].name, "Dos");
    EXPECT_EQ((*sheets)[1].cell(100, 3)->shown, "3");

    ReplyReader cut("/tmp/libro.xls");
    for (std::size_t at = 0; at + 1 < reply.size(); at += piece)
      cut.take(reply.data() + at, std::min(piece, reply.size() - 1 - at));
    EXPECT_FALSE(cut.finish(&error));
    EXPECT_EQ(error, damagedFileText("/tmp/libro.xls"));
  }
  ReplyReader more("/tmp/libro.xls");
  EXPECT_TRUE(more.take(reply.data(), reply.size()));
  EXPECT_FALSE(more.take("Z", 1)) << "nothing may follow the end";
  std::string error;
  EXPECT_FALSE(more.finish(&error));
}

// Two sheets each below the cap that together pass it: the reply is refused, not taken in
// sheet after sheet until memory ends.
TEST(ReplyTakeIn, TheCellsOfAllTheSheetsCountAgainstOneCap) {
  const int rows = static_cast<int>(kMaxReadCells / 8);  // half the cap in four columns
  const std::string path = "/tmp/libro.xls";
  const std::string reply =
      Reply().sheet("Uno").cells(rows, 4).sheet("Dos").cells(rows + 1, 4).end();
  std::string error;
  EXPECT_FALSE(readReply(reply, path, &error));
  EXPECT_EQ(error, "la planilla tiene más de 5.000.000 celdas, demasiadas para leerla: " + path);
}

// Sheets count against a cap of their own: a reply of empty sheet records, five bytes each, is
// refused once it passes the cap, not taken in sheet after sheet at many times its size. A
// workbook of as many sheets as the cap is read.
TEST(ReplySheetCap, SheetsCountAgainstACapOfTheirOwn) {
  const std::string path = "/tmp/libro.xls";
  Reply most;
  for (long s = 0; s < kMaxReadSheets; ++s) most.sheet("");
  Reply more = most;
  std::string error;
  const auto sheets = readReply(most.cells(1, 1).end(), path, &error);
  ASSERT_TRUE(sheets) << error;
  EXPECT_EQ(sheets->size(), static_cast<std::size_t>(kMaxReadSheets));
  EXPECT_EQ(sheets->back().cellCount(), 1u);

  const std::string tooMany = more.sheet("").end();
  ReplyReader taken(path);
  EXPECT_FALSE(taken.take(tooMany.data(), tooMany.size()));
  EXPECT_FALSE(taken.finish(&error));
  EXPECT_EQ(error, "la planilla tiene más de 10.000 hojas, demasiadas para leerla: " + path);
}

}  // namespace
}  // namespace kit
