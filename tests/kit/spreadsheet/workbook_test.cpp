/*
 * Builds workbooks with Workbook and Worksheet, saves them as .xlsx and reads them back through
 * readWorkbook, so each check covers both the writer and the reader. The fitted-width test opens
 * the saved sheet's XML with ZipFile instead, because widths are not part of what readWorkbook
 * returns. Failures of save and read are expected as a false result with a message. The last test
 * checks privateWorkbookPath's file names and folder permissions, then installs a recording opener
 * with setSpreadsheetOpener before calling openSpreadsheet and removes it afterwards.
 */
#include "kit/spreadsheet/workbook.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/spreadsheet/zip_parts.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

TEST(WorkbookTest, WrittenWorkbookReadsBackWithItsSheetsCellsAndLooks) {
  rdtest::TempDir dir;
  Workbook book;
  Worksheet& first = book.addSheet("Liquidación: 1/2024 [final]");
  first.setText(1, 1, "Año");
  first.setNumber(1, 2, 1234.5);
  first.setColumnNumberFormat(2, "#,##0.00");
  first.setText(2, 1, "Totales:");
  first.setNumber(2, 2, -0.25, "#,##0.000");
  first.setRowBold(2);  // after its cells were written
  first.setRowBorder(2);
  first.setRowColour(2, 255);
  first.setColumnHidden(3);
  first.setText(1, 3, "oculta");
  first.setColumnAutoFit(1);
  first.setFontSize(10);
  first.page().header = "&LPágina: &P De: &N";
  Worksheet& second = book.addSheet(std::string(40, 'x'));
  second.setText(3, 28, "AB");
  // Three sheets exist, so index 4 is out of range and gives nullptr.
  book.addSheet("Liquidación: 1/2024 [final]");  // a repeated name is renamed
  EXPECT_EQ(book.sheetCount(), 3);
  EXPECT_EQ(book.sheet(4), nullptr);

  const std::string path = (dir / "libro.xlsx").string();
  std::string error;
  ASSERT_TRUE(book.save(path, &error)) << error;
  auto sheets = readWorkbook(path, &error);
  ASSERT_TRUE(sheets) << error;
  ASSERT_EQ(sheets->size(), 3u);
  const ReadSheet& s = (*sheets)[0];
  // The characters ":", "/", "[" and "]" are dropped from the name: "Liquidación: 1/2024 [final]"
  // becomes "Liquidación 12024 final".
  EXPECT_EQ(s.name, "Liquidación 12024 final");
  EXPECT_EQ(s.cell(1, 1)->text, "Año");
  EXPECT_TRUE(s.cell(1, 2)->isNumber);
  EXPECT_EQ(s.cell(1, 2)->numberFormat, "#,##0.00") << "the column's format";
  EXPECT_FALSE(s.cell(1, 1)->bold);
  EXPECT_TRUE(s.cell(2, 1)->bold);
  EXPECT_TRUE(s.cell(2, 2)->bold);
  EXPECT_DOUBLE_EQ(s.cell(2, 2)->number, -0.25);
  EXPECT_EQ(s.cell(2, 2)->numberFormat, "#,##0.000") << "the cell's own format wins";
  EXPECT_EQ(s.hiddenColumns, std::vector<int>{3});
  EXPECT_EQ(s.cell(1, 3)->text, "oculta");
  // A 40-character name is cut to its first 31 characters.
  EXPECT_EQ((*sheets)[1].name, std::string(31, 'x'));
  EXPECT_EQ((*sheets)[1].cell(3, 28)->text, "AB");
  EXPECT_NE((*sheets)[2].name, s.name);
}

// Columns fitted to their contents take the longest shown text of their own cells (characters,
// numbers with their groups and decimals), whatever the other columns and rows hold; a fitted
// column without cells is narrow.
TEST(WorkbookTest, FittedColumnsTakeTheirLongestCell) {
  rdtest::TempDir dir;
  Workbook book;
  Worksheet& sheet = book.addSheet("Hoja");
  sheet.setText(1, 1, "Año");
  // Column 2 is never fitted, so its 60 characters must not widen columns 1, 3 or 5.
  sheet.setText(2, 2, std::string(60, 'x'));  // not fitted
  sheet.setText(3, 1, "Empleado Nuñez");
  // Column 3 fits to the shown "1,234,567.89" (12 characters), not to the 2-character "-5" in the
  // same column.
  sheet.setNumber(1, 3, 1234567.891, "#,##0.00");
  sheet.setNumber(4, 3, -5);
  for (int col : {1, 3, 5}) sheet.setColumnAutoFit(col);
  const std::string path = (dir / "anchos.xlsx").string();
  std::string error;
  ASSERT_TRUE(book.save(path, &error)) << error;
  ZipFile zip(path);
  const std::optional<std::string> xml = zip.read("xl/worksheets/sheet1.xml");
  ASSERT_TRUE(xml);
  const std::size_t from = xml->find("<cols>"), to = xml->find("</cols>");
  ASSERT_NE(from, std::string::npos);
  // 14 characters, 12 (1,234,567.89) and none, as the file stores 1.1 characters each plus 2.
  EXPECT_EQ(xml->substr(from, to - from),
            "<cols><col min=\"1\" max=\"1\" width=\"18.140625\" customWidth=\"1\"/>"
            "<col min=\"3\" max=\"3\" width=\"15.85546875\" customWidth=\"1\"/>"
            "<col min=\"5\" max=\"5\" width=\"4.7109375\" customWidth=\"1\"/>");
}

TEST(WorkbookTest, FailuresAreReportedNotHidden) {
  rdtest::TempDir dir;
  std::string error;
  Workbook book;
  book.addSheet("Detalle");
  EXPECT_FALSE(book.save((dir / "no-existe" / "libro.xlsx").string(), &error));
  EXPECT_FALSE(error.empty());

  rdtest::writeFile(dir / "texto.xlsx", "no es una planilla");
  error.clear();
  EXPECT_FALSE(readWorkbook((dir / "texto.xlsx").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(readWorkbook((dir / "falta.xlsx").string(), nullptr));
}

TEST(WorkbookTest, PrivatePathsAndTheInstalledOpener) {
  std::string error;
  const std::string a = privateWorkbookPath("Libro: Sueldos/2024", &error);
  const std::string b = privateWorkbookPath("../../etc/passwd", &error);
  ASSERT_FALSE(a.empty());
  const std::filesystem::path pa(a), pb(b);
  EXPECT_EQ(pa.filename(), "Libro Sueldos2024.xlsx");
  EXPECT_EQ(pb.filename(), "etcpasswd.xlsx");
  EXPECT_NE(pa.parent_path(), pb.parent_path()) << "one private folder per workbook";
  // Others must have no read, write or execute bit on the private folder.
  EXPECT_EQ(
      std::filesystem::status(pa.parent_path()).permissions() & std::filesystem::perms::others_all,
      std::filesystem::perms::none);
  std::filesystem::remove_all(pa.parent_path());
  std::filesystem::remove_all(pb.parent_path());

  std::vector<std::pair<std::string, SpreadsheetProgram>> calls;
  setSpreadsheetOpener([&](const std::string& path, SpreadsheetProgram program) {
    calls.emplace_back(path, program);
    return true;
  });
  bool opened = false;
  // The callback receives what the installed opener returned, true here.
  openSpreadsheet("/tmp/x.xlsx", SpreadsheetProgram::Calc, [&](bool told) { opened = told; });
  EXPECT_TRUE(opened);
  setSpreadsheetOpener(nullptr);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].second, SpreadsheetProgram::Calc);
}

}  // namespace
}  // namespace kit
