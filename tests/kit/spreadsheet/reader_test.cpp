// Reading users' workbooks: typed values, shown texts and stored formula results, never a
// formula evaluated.
#include <gtest/gtest.h>

#include "kit/spreadsheet/workbook.h"
#include "support/temp_dir.h"
#include "support/zip_parts.h"

namespace kit {
namespace {

// One ODS cell with the given attributes and its shown text in a single paragraph.
std::string cellXml(const std::string& attrs, const std::string& shown) {
  return "<table:table-cell " + attrs + "><text:p>" + shown + "</text:p></table:table-cell>";
}

TEST(ReaderTest, OdsCellsGiveTheirValueAndTheirShownText) {
  rdtest::TempDir dir;
  // The columns repeated twice and then one collapsed column make column 3 hidden. Row 1 holds
  // five typed cells. Rows 2 to 1001 are empty repeats. Row 1002 starts with an empty A, holds 7
  // in B to D, and ends with a formula showing an error in E.
  const std::string rows =
      "<table:table-column table:number-columns-repeated=\"2\"/>"
      "<table:table-column table:visibility=\"collapse\"/>"
      "<table:table-row>" +
      cellXml("office:value-type=\"float\" office:value=\"1234.5\"", "1.234,50") +
      cellXml("table:formula=\"of:=[.A1]*2\" office:value-type=\"float\" office:value=\"2469\"",
              "2.469,00") +
      cellXml("office:value-type=\"date\" office:date-value=\"2024-05-31\"", "31/05/24") +
      cellXml("office:value-type=\"boolean\" office:boolean-value=\"true\"", "VERDADERO") +
      cellXml("office:value-type=\"string\"", "Peña<text:s text:c=\"2\"/>Ñandú") +
      "</table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
      "table:number-columns-repeated=\"1024\"/></table:table-row>"
      "<table:table-row><table:table-cell/>" +
      cellXml("table:number-columns-repeated=\"3\" office:value-type=\"float\" office:value=\"7\"",
              "7") +
      cellXml("table:formula=\"of:=1/0\"", "#DIV/0!") + "</table:table-row>";
  rdtest::writeOds(dir / "libro.ods", {{"Datos", rows}, {"Otra", ""}});

  std::string error;
  auto sheets = readWorkbook((dir / "libro.ods").string(), &error);
  ASSERT_TRUE(sheets) << error;
  ASSERT_EQ(sheets->size(), 2u);
  EXPECT_EQ((*sheets)[1].name, "Otra");
  const ReadSheet& s = (*sheets)[0];
  EXPECT_EQ(s.name, "Datos");
  // Hidden columns are numbered from 1: two ordinary columns, then the collapsed third.
  EXPECT_EQ(s.hiddenColumns, std::vector<int>{3});

  const auto number = s.cell(1, 1);
  ASSERT_TRUE(number);
  EXPECT_TRUE(number->isNumber);
  EXPECT_DOUBLE_EQ(number->number, 1234.5) << "by value, not by the shown 1.234,50";
  EXPECT_EQ(number->shown, "1.234,50");
  EXPECT_FALSE(number->isFormula);

  const auto formula = s.cell(1, 2);
  EXPECT_TRUE(formula->isFormula);
  EXPECT_DOUBLE_EQ(formula->number, 2469) << "the stored result";

  // The date is packed as yyyymmdd for a single comparison: 2024*10000 + 5*100 + 31 = 20240531.
  int y = 0, m = 0, d = 0;
  ASSERT_TRUE(cellDate(*s.cell(1, 3), &y, &m, &d));
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240531);
  EXPECT_EQ(s.cell(1, 3)->text, "2024-05-31");
  // A plain number is not a date, even though cellDate could treat it as a day count.
  EXPECT_FALSE(cellDate(*number, &y, &m, &d));

  EXPECT_TRUE(s.cell(1, 4)->isLogical);
  EXPECT_EQ(s.cell(1, 4)->number, 1);
  // text:s with c="2" becomes two spaces between the words.
  EXPECT_EQ(s.cell(1, 5)->text, "Peña  Ñandú");
  EXPECT_FALSE(s.cell(1, 5)->isNumber);

  // Only rows 1 and 1002 hold cells. The thousand repeated rows of empty cells store nothing.
  EXPECT_EQ(s.rowCount(), 2u) << "empty repeated rows hold no cells";
  for (int col : {2, 3, 4}) {
    ASSERT_TRUE(s.cell(1002, col)) << col;
    EXPECT_DOUBLE_EQ(s.cell(1002, col)->number, 7);
  }
  // The empty table-cell in A1002 is absent, not an empty value.
  EXPECT_FALSE(s.cell(1002, 1));
  // The cell has only a formula and the shown "#DIV/0!", with no value type, and it is read as an
  // error.
  EXPECT_TRUE(s.cell(1002, 5)->isError);
  EXPECT_EQ(s.cell(1002, 5)->text, "#DIV/0!");
}

// 1048576 rows of 16384 filled cells exceed the cell cap that readWorkbook enforces, so the read
// is refused, not expanded.
TEST(ReaderTest, OdsRepeatingAFilledRowWithoutEndIsRefused) {
  rdtest::TempDir dir;
  rdtest::writeOds(dir / "grande.ods",
                   {{"H", "<table:table-row table:number-rows-repeated=\"1048576\">" +
                              cellXml("table:number-columns-repeated=\"16384\" "
                                      "office:value-type=\"float\" office:value=\"1\"",
                                      "1") +
                              "</table:table-row>"}});
  std::string error;
  EXPECT_FALSE(readWorkbook((dir / "grande.ods").string(), &error));
  EXPECT_NE(error.find("demasiadas celdas"), std::string::npos) << error;
}

TEST(ReaderTest, XlsxFormulasDatesLogicalsAndErrorsByTheirStoredValues) {
  rdtest::TempDir dir;
  // Real SpreadsheetML namespaces, unlike the bare tags in reader_limits_test.
  const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  // The path is written with an .XLS name but holds an .xlsx zip.
  rdtest::writeZip(
      dir / "planilla.XLS",  // the contents decide, not the name
      {{"xl/workbook.xml",
        "<workbook " + ns +
            " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>"},
       {"xl/styles.xml",
        "<styleSheet " + ns +
            "><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
            "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00 &quot;días&quot;\"/></numFmts>"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
            "<xf numFmtId=\"165\"/></cellXfs></styleSheet>"},
       {"xl/worksheets/sheet1.xml", "<worksheet " + ns +
                                        "><sheetData><row r=\"1\">"
                                        "<c r=\"A1\"><v>2</v></c>"
                                        "<c r=\"B1\"><f>A1*2+SYSTEM(\"rm -rf /\")</f><v>4</v></c>"
                                        "<c r=\"C1\" s=\"1\"><v>45443</v></c>"
                                        "<c r=\"D1\" s=\"2\"><v>45444.5</v></c>"
                                        "<c r=\"E1\" s=\"3\"><v>12.5</v></c>"
                                        "<c r=\"F1\" t=\"b\"><v>0</v></c>"
                                        "<c r=\"G1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                                        "<c r=\"H1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
                                        "<c r=\"I1\" s=\"1\"/>"
                                        "</row></sheetData></worksheet>"}});
  std::string error;
  auto sheets = readWorkbook((dir / "planilla.XLS").string(), &error);
  ASSERT_TRUE(sheets) << error;
  const ReadSheet& s = sheets->at(0);
  EXPECT_TRUE(s.cell(1, 2)->isFormula);
  // 4 is the stored <v>. The formula text, including its SYSTEM call, is never run.
  EXPECT_DOUBLE_EQ(s.cell(1, 2)->number, 4);
  int y = 0, m = 0, d = 0;
  ASSERT_TRUE(cellDate(*s.cell(1, 3), &y, &m, &d)) << "built-in date format";
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240531);
  EXPECT_EQ(s.cell(1, 3)->shown, "31/05/2024");
  ASSERT_TRUE(cellDate(*s.cell(1, 4), &y, &m, &d)) << "own date format";
  // 45444.5 falls on 1 June 2024; the half day does not change the date.
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240601);
  EXPECT_TRUE(s.cell(1, 5)->isNumber) << "a quoted word is no date code";
  EXPECT_TRUE(s.cell(1, 6)->isLogical);
  EXPECT_EQ(s.cell(1, 6)->number, 0);
  EXPECT_TRUE(s.cell(1, 7)->isError);
  EXPECT_EQ(s.cell(1, 8)->text, "ab");
  // I1 has a style but no <v>, so no cell is made there.
  EXPECT_FALSE(s.cell(1, 9)) << "a styled cell without value is empty";
}

}  // namespace
}  // namespace kit
