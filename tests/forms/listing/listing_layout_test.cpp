// Column positions, cutting to width and the text forms of the options kept in settings.
#include <gtest/gtest.h>

#include <cmath>

#include "forms/listing/form_listado.h"
#include "kit/spreadsheet/workbook.h"
#include "print/page_printer.h"

namespace rd {
namespace {

using Positions = std::vector<double>;

// An A4 portrait page in millimetres (no printer installed: the PDF page).
PagePrinter& a4Page() {
  // Built once and never freed, so every test in this file shares one page in millimetres.
  static PagePrinter* page = [] {
    auto* p = new PagePrinter;
    p->SetUnits(1);
    return p;
  }();
  return *page;
}

TEST(ListingLayoutTest, ColumnPositionsFollowWidthsAlignmentAndLetterSize) {
  struct Case {
    const char* what;
    double size;
    std::vector<double> widths;
    std::vector<int> align;
    Positions expected;
  };
  const Case cases[] = {
      {"size 10: 1.5 mm per character", 10, {10, 20}, {0, 0}, {1, 16}},
      {"size 8: 1.3 mm per character", 8, {10, 20}, {0, 0}, {1, 14}},
      {"right aligned: the right edge", 10, {10, 20, 12}, {0, 0, 2}, {1, 16, 63}},
      {"width 0: not printed, takes no room", 10, {10, 0, 20}, {0, 0, 0}, {1, 0, 16}},
      {"size 7: 1.2 x 7 = 8.4 counts 8", 7, {7, 5}, {0, 0}, {1, 9}},
  };
  // A new FormListado for each case, so only nSize differs from the defaults.
  for (const Case& c : cases) {
    FormListado f;
    f.nSize = c.size;
    EXPECT_EQ(f.Tabs(a4Page(), c.widths, c.align), c.expected) << c.what;
  }
}

TEST(ListingLayoutTest, ColumnsBeyondThePageAreScaledToIt) {
  FormListado f;
  f.nSize = 10;
  // 60, 40 and 50 characters: positions 1, 91 and 225 (right edge), beyond 209 - 15 = 194;
  // every position times ROUND(194 / 225, 4) = 0.8622, in whole millimetres.
  const Positions p = f.Tabs(a4Page(), {60, 40, 50}, {0, 0, 2});
  // 1, 91 and 225 times 0.8622 give 0.86, 78.46 and 193.995, which round to 1, 78 and 194.
  EXPECT_EQ(p, (Positions{1, 78, 194}));
  EXPECT_LE(p.back(), a4Page().MaxCol - f.nMargIzq);

  // With lSinFactor the widths are used as millimetres: 1 + 10 = 11.
  f.lSinFactor = true;  // widths taken as millimetres
  EXPECT_EQ(f.Tabs(a4Page(), {10, 20}, {0, 0}), (Positions{1, 11}));
}

TEST(ListingLayoutTest, EmployeeSheetTabsSpreadFreeRoomAndKeepHiddenColumnsInPlace) {
  std::vector<bool> hidden;
  // Factor 1: columns at 1, (0 hidden at 10), 11; total 30.
  Positions p = LIST_TABS({10, 0, 20}, {0, 0, 0}, 8, 0, 0, true, &hidden);
  EXPECT_EQ(p, (Positions{1, 10, 11}));
  EXPECT_EQ(hidden, (std::vector<bool>{false, true, false}));
  // Room 37 - 30 - 0 - 5 = 2: the last column moves first, then the first moves the rest.
  p = LIST_TABS({10, 0, 20}, {0, 0, 0}, 8, 0, 37, true);
  EXPECT_EQ(p, (Positions{2, 11, 13}));
}

TEST(ListingLayoutTest, LeftAlignedTextsAreCutToTheirRoomRightAlignedNever) {
  FormListado f;
  PagePrinter& page = a4Page();
  page.DefineFont("f0", "Arial", 10);
  const std::string name = "Fernández de la Peña, María Eugenia";
  // Alignment 0 cuts the text to 20 mm. With 2, right-aligned, the whole text comes back; a number
  // comes back as its plain decimal text.
  const std::string cut = f.cTextoEnAncho(Value(name), page, "f0", 20, 0);
  EXPECT_LT(cut.size(), name.size());
  EXPECT_EQ(name.rfind(cut, 0), 0u) << "the beginning is kept";
  EXPECT_LE(std::trunc(page.GetTextExtent_mm(cut, "f0").second), 20);
  EXPECT_EQ(f.cTextoEnAncho(Value(name), page, "f0", 20, 2), name);
  EXPECT_EQ(f.cTextoEnAncho(Value(12.5), page, "f0", 100, 0), "12.5");
}

// Texts recorded on the page being drawn: {row, col, text, bold, underline}.
struct Drawn {
  double row, col;
  std::string text;
  bool bold, underline;
  bool operator==(const Drawn&) const = default;
};
// Collects the first line of every text command on every recorded page, in drawing order.
std::vector<Drawn> drawnTexts(const PagePrinter& p) {
  std::vector<Drawn> out;
  for (const RecordedPage& page : p.METAFILES) {
    for (const PageCommand& c : page.commands) {
      if (const auto* t = std::get_if<TextCommand>(&c))
        out.push_back({t->row, t->col, t->lines.at(0), t->font.bold, t->font.underline});
    }
  }
  return out;
}

TEST(ListingLayoutTest, ColumnTitlesInOneOrTwoRows) {
  struct Case {
    std::vector<std::string> second;
    double advance;
  };
  // Size 8: one row advances 4 mm; two rows advance 8 mm, and 1 more when the second has text.
  const Case cases[] = {{{}, 4}, {{"", ""}, 8}, {{"", "(en $)"}, 9}};
  for (const Case& c : cases) {
    PagePrinter p;
    p.SetUnits(1);
    // Preview mode records the commands, so METAFILES can be read back after EndPage.
    p.PREVIEWMODE = true;
    p.DefineFont("f0n", "Arial", 8, 0, -1, true);
    p.DefineFont("f0ns", "Arial", 8, 0, -1, true, false, true);
    p.Startdoc("Prueba");
    p.StartPage();
    double row = 20;
    ENCAB_LISTADO(p, row, 8, {"Legajo", "Importe"}, c.second, {1, 40}, {0, 2}, 0, true, 100);
    p.EndPage();
    EXPECT_EQ(row, 20 + c.advance) << c.advance;
    const std::vector<Drawn> texts = drawnTexts(p);
    ASSERT_GE(texts.size(), 2u);
    const bool two = !c.second.empty();
    // The single title row is underlined. With two rows, the underline moves to the second row, 4
    // mm lower, and goes with the f0ns font.
    EXPECT_EQ(texts[0], (Drawn{20, 1, "Legajo", true, !two})) << "underlined when alone";
    if (two) {
      EXPECT_EQ(texts[1], (Drawn{24, 1, "", true, true}));
    }
    int lines = 0;
    for (const PageCommand& cmd : p.METAFILES[0].commands) {
      if (const auto* l = std::get_if<LineCommand>(&cmd)) {
        // Each rule runs down to 100, the last argument given to ENCAB_LISTADO.
        EXPECT_EQ(l->row2, 100);
        ++lines;
      }
    }
    EXPECT_EQ(lines, 2) << "one rule before each column";
  }
}

TEST(ListingLayoutTest, ImprimeLineaForScreensThatKeepTheirOwnRow) {
  FormListado f;
  f.nSize = 10;
  f.nLp = 250;
  PagePrinter p;
  p.SetUnits(1);
  p.PREVIEWMODE = true;
  p.DefineFont("f0", "Arial", 10);
  p.Startdoc("Prueba");
  p.StartPage();
  const std::string longName = "Fernández de la Peña, María Eugenia del Carmen";
  double row = 30;
  int sheetRow = 0;
  f.ImprimeLinea({"1", longName, "10,00"}, &p, row, "f0", {1, 16, 40}, {0, 0, 2}, nullptr,
                 sheetRow);
  EXPECT_EQ(row, 35) << "the row advances half the letter size";
  f.ImprimeLinea({"2", longName, "20,00"}, &p, row, "f0", {1, 16, 40}, {0, 0, 2}, nullptr, sheetRow,
                 false, false, false, /*lClip=*/false);
  EXPECT_EQ(row, 35) << "no advance without lEncab";
  p.EndPage();
  const std::vector<Drawn> texts = drawnTexts(p);
  // Three texts for each of the two lines: number, name and amount.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_LT(texts[1].text.size(), longName.size()) << "cut to the next column";
  EXPECT_EQ(texts[4].text, longName) << "not cut without lClip";
  EXPECT_EQ(texts[2].text, "10,00");

  // With a spreadsheet destination no page is needed. The line goes to the sheet's next row,
  // sheetRow goes from 0 to 1, and a newline in a value becomes a space.
  f.nDestino = 2;
  kit::Worksheet sheet("Detalle");
  f.ImprimeLinea({"1\nA", 12.5, "10,00"}, nullptr, row, "f0", {}, {}, &sheet, sheetRow, true, true);
  EXPECT_EQ(sheetRow, 1);
  EXPECT_EQ(sheet.cell(1, 1)->text, "1 A");
  EXPECT_EQ(sheet.cell(1, 2)->text, "12.5") << "every value goes as text";
  EXPECT_EQ(sheet.cell(1, 3)->number, 10);
  EXPECT_TRUE(sheet.rowStyle(1)->bold);
  EXPECT_TRUE(sheet.rowStyle(1)->border);
}

TEST(ListingLayoutTest, SpreadsheetCellsTakeAmountsAsNumbersAndEverythingElseAsText) {
  struct Case {
    Value value;
    bool number;
    double expected;
    const char* format;
  };
  // Amounts written with dots for thousands and a comma for decimals become numbers whose format
  // keeps as many decimals as written. Leading zeros, a dot without a comma, misplaced dots, more
  // than five decimals, a sign, a missing leading digit, a formula and empty text all stay text.
  const Case cases[] = {
      {"1.234,56", true, 1234.56, "#,##0.00"},
      {"  -1.234.567,5 ", true, -1234567.5, "#,##0.0"},
      {"1234,56789", true, 1234.56789, "#,##0.00000"},
      {"0,00", true, 0, "#,##0.00"},
      {12.5, true, 12.5, ""},
      {"007", false, 0, ""},
      {"1.234", false, 0, ""},
      {"12,50%", false, 0, ""},
      {"12.34,5", false, 0, ""},
      {"1.2345,6", false, 0, ""},
      {"1,123456", false, 0, ""},
      {"Pérez, Juan", false, 0, ""},
      {",50", false, 0, ""},
      {"=SUMA(A1:A9)", false, 0, ""},
      {"", false, 0, ""},
  };
  FormListado f;
  kit::Worksheet sheet("Detalle");
  int row = 0;
  for (const Case& c : cases) {
    // Each case writes its own row in column 1, so the row number follows the case's place in the
    // table.
    f.Celda_Excel(&sheet, ++row, 1, c.value);
    const kit::SheetCell* cell = sheet.cell(row, 1);
    ASSERT_NE(cell, nullptr);
    const std::string what = describe(c.value);
    EXPECT_EQ(cell->kind == kit::SheetCell::Kind::Number, c.number) << what;
    if (c.number) {
      EXPECT_DOUBLE_EQ(cell->number, c.expected) << what;
      EXPECT_EQ(cell->numberFormat, c.format) << what;
    }
  }
  // Stored as text, "007" keeps its leading zeros and the formula stays text, not a formula.
  EXPECT_EQ(sheet.cell(6, 1)->text, "007");
  EXPECT_EQ(sheet.cell(14, 1)->text, "=SUMA(A1:A9)");
}

}  // namespace
}  // namespace rd
