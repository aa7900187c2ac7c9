// Damaged workbooks: cell references beyond the sheet (or too long to be numbers at all) and
// numbers that are not finite are refused with the cell named, in each form; repeat counts and
// blank runs that would fill memory are bounded.
#include <gtest/gtest.h>

#include "kit/spreadsheet/workbook.h"
#include "support/temp_dir.h"
#include "support/zip_parts.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// A one-sheet .xlsx ("Hoja1") whose sheetData holds `rows`.
fs::path xlsx(const rdtest::TempDir& dir, const std::string& rows) {
  // Every call writes the same libro.xlsx in dir, so each workbook must be read before the next
  // one is made.
  const fs::path path = dir / "libro.xlsx";
  rdtest::writeZip(
      path,
      {{"xl/workbook.xml",
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Hoja1\" "
        "r:id=\"rId1\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>"},
       {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
  return path;
}

fs::path ods(const rdtest::TempDir& dir, const std::string& rows) {
  const fs::path path = dir / "libro.ods";
  rdtest::writeOds(path, {{"Hoja1", rows}});
  return path;
}

// The first sheet of a workbook that must be read.
ReadSheet readable(const fs::path& path) {
  // On failure this records a test failure and returns an empty ReadSheet, so the caller's own
  // checks fail instead of the test crashing.
  std::string error;
  const auto sheets = readWorkbook(path.string(), &error);
  EXPECT_TRUE(sheets) << error;
  return sheets ? sheets->front() : ReadSheet();
}

std::string refusal(const fs::path& path) {
  std::string error;
  const auto sheets = readWorkbook(path.string(), &error);
  EXPECT_FALSE(sheets) << path;
  return error;
}

TEST(SpreadsheetLimits, XlsxReferencesBeyondTheSheetAreRefused) {
  rdtest::TempDir dir;
  // One million letters. The refusal quotes only the first 24 characters of a reference, followed
  // by "...".
  const std::string letters(1'000'000, 'Z');
  const struct {
    std::string ref;
    std::string named;
  } refused[] = {{"A99999999999", "A99999999999"},
                 {"ZZZZZZZZZZZZ1", "ZZZZZZZZZZZZ1"},
                 {"A1048577", "A1048577"},
                 {"XFE1", "XFE1"},
                 {"A0", "A0"},
                 {"a1", "a1"},
                 {letters + "1", std::string(24, 'Z') + "..."}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.named);
    const std::string error =
        refusal(xlsx(dir, "<row r=\"1\"><c r=\"" + c.ref + "\"><v>7</v></c></row>"));
    // rfind at position 0 only checks the prefix, so the reason after ": " may change without
    // breaking the test.
    EXPECT_EQ(error.rfind("la celda " + c.named +
                              " de la hoja \"Hoja1\" está fuera de los límites de una planilla: ",
                          0),
              0u)
        << error;
  }
  // A row number too large for a sheet is refused too, and the message quotes it.
  EXPECT_NE(refusal(xlsx(dir, "<row r=\"99999999999\"><c><v>7</v></c></row>")).find("99999999999"),
            std::string::npos);

  // The rows come out of order, with row 1048576 first, and must still be read.
  const ReadSheet s =
      readable(xlsx(dir,
                    "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>"
                    "<row r=\"3\"><c><v>2</v></c><c r=\"D3\"><v>3</v></c><c><v>4</v></c></row>"
                    "<row><c t=\"inlineStr\"><is><t>sigue</t></is></c></row>"));
  // In row 3 the first cell has no reference and becomes A3. D3 is explicit, so the next
  // unreferenced cell becomes E3, col 5. The row without r follows row 3 and becomes row 4.
  ASSERT_TRUE(s.cell(1048576, 16384) && s.cell(3, 1) && s.cell(3, 5) && s.cell(4, 1));
  EXPECT_DOUBLE_EQ(s.cell(1048576, 16384)->number, 1) << "the last cell of a sheet";
  EXPECT_DOUBLE_EQ(s.cell(3, 1)->number, 2) << "a cell without a reference follows the row";
  EXPECT_DOUBLE_EQ(s.cell(3, 5)->number, 4) << "and the cell before it";
  EXPECT_EQ(s.cell(4, 1)->text, "sigue") << "a row without a number follows the one before";
}

TEST(SpreadsheetLimits, NumbersThatAreNotFiniteAreRefusedInEachForm) {
  rdtest::TempDir dir;
  // One million nines overflows a double to infinity, so it is refused like "1e999".
  for (const std::string& value : {std::string("1e999"), std::string("-1E999"), std::string("nan"),
                                   std::string("inf"), std::string(1'000'000, '9')}) {
    SCOPED_TRACE(value.substr(0, 10));
    // Only the first 24 characters appear in the message, as with the long reference above.
    const std::string shown = value.size() > 24 ? value.substr(0, 24) + "..." : value;
    const std::string expected =
        "la celda B2 de la hoja \"Hoja1\" tiene un número no válido (" + shown + "): ";
    EXPECT_EQ(refusal(xlsx(dir, "<row r=\"2\"><c r=\"B2\"><v>" + value + "</v></c></row>"))
                  .rfind(expected, 0),
              0u);
    // The same value in ODS. The empty first row and the empty first cell put it at B2, so both
    // forms name the same cell.
    EXPECT_EQ(refusal(ods(dir,
                          "<table:table-row/><table:table-row><table:table-cell/>"
                          "<table:table-cell office:value-type=\"float\" office:value=\"" +
                              value + "\"><text:p>x</text:p></table:table-cell></table:table-row>"))
                  .rfind(expected, 0),
              0u);
  }
  // E2 of a workbook made with another program, its stored 1500.5 replaced by infinity.
  std::string bytes = rdtest::readFile(RD_NOVEDADES_XLS);
  // The expected bytes are checked at both offsets first, so a changed workbook fails here instead
  // of having some other four bytes overwritten.
  ASSERT_EQ(bytes.substr(1878, 4), std::string("\x7E\x02\x0A\x00", 4));
  ASSERT_EQ(bytes.substr(1882, 4), std::string("\x01\x00\x04\x00", 4)) << "row 2, column E";
  bytes.replace(1888, 4, std::string("\x00\x00\xF0\x7F", 4));
  rdtest::writeFile(dir / "libro.xls", bytes);
  const std::string error = refusal(dir / "libro.xls");
  // Only the text up to the opening quote is pinned, because the sheet's name comes from that
  // workbook.
  EXPECT_EQ(error.rfind("la celda E2 de la hoja \"", 0), 0u) << error;
  EXPECT_NE(error.find("tiene un número no válido (inf)"), std::string::npos) << error;
}

TEST(SpreadsheetLimits, OdsRepeatsAndBlankRunsStayWithinTheSheet) {
  rdtest::TempDir dir;
  // Only the tail of a cell element is given, so each use supplies the opening "<table:table-cell"
  // and any attributes before it.
  const std::string seven =
      "office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p></table:table-cell>";
  const struct {
    std::string row;
    const char* named;
  } beyond[] = {
      {"<table:table-row><table:table-cell table:number-columns-repeated=\"2147483647\" " + seven +
           "</table:table-row>",
       "XFE1"},
      {"<table:table-row table:number-rows-repeated=\"2147483647\"><table:table-cell " + seven +
           "</table:table-row>",
       "A1048577"},
  };
  for (const auto& c : beyond) {
    const std::string error = refusal(ods(dir, c.row));
    EXPECT_EQ(
        error.rfind("la celda " + std::string(c.named) + " de la hoja \"Hoja1\" está fuera", 0), 0u)
        << error;
  }

  // Empty repeats to any count, a blank run claiming two billion blanks, dates no calendar has.
  const ReadSheet s = readable(
      ods(dir,
          "<table:table-row><table:table-cell><text:p>a<text:s text:c=\"2147483647\"/></text:p>"
          "</table:table-cell><table:table-cell table:number-columns-repeated=\"2147483647\"/>"
          "</table:table-row>"
          "<table:table-row><table:table-cell office:value-type=\"date\" "
          "office:date-value=\"99999999999-01-01\"><text:p>x</text:p></table:table-cell>"
          "</table:table-row>"
          "<table:table-row><table:table-cell office:value-type=\"date\" "
          "office:date-value=\"2024-01-01T00:00:1e999\"><text:p>y</text:p></table:table-cell>"
          "</table:table-row>"
          "<table:table-row table:number-rows-repeated=\"2147483647\"><table:table-cell "
          "table:number-columns-repeated=\"2147483647\"/></table:table-row>"));
  // Rows 1 to 3 hold cells. The final repeated row is empty, so it adds no row.
  EXPECT_EQ(s.rowCount(), 3u) << "the rows repeated to the sheet's end are empty";
  ASSERT_TRUE(s.cell(1, 1) && s.cell(2, 1) && s.cell(3, 1));
  // "a" plus the spaces gives 32767 characters in all, not two billion.
  EXPECT_EQ(s.cell(1, 1)->shown.size(), 32767u) << "a cell's text is as long as a program allows";
  EXPECT_FALSE(s.cell(2, 1)->isDate);
  EXPECT_EQ(s.cell(2, 1)->shown, "x");
  EXPECT_FALSE(s.cell(3, 1)->isDate);
}

}  // namespace
}  // namespace kit
