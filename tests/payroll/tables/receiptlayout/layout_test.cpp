/*
 * Checks the receipt layouts without windows. It covers the portrait and landscape defaults built
 * from one table, company settings that switch printing off, and stored RcDib rows laid over the
 * layout in memory. It also covers saving only the changed elements, the list stored in a settings
 * key, the settings list parser, the alignment and variable-name converters, and the pre-printed
 * positions store. Layouts in memory are compared by reading oApp().aSjRecibo back through
 * fromValueTable.
 */
#include <gtest/gtest.h>

#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "payroll/tables/receiptlayout/alignments.h"
#include "payroll/tables/receiptlayout/company_fixture.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/layout_store.h"
#include "payroll/tables/receiptlayout/positions_store.h"
#include "payroll/tables/receiptlayout/receipt_variables.h"
#include "payroll/tables/receiptlayout/settings_list.h"

namespace rd {
namespace {

// A print predicate that is true for any tag, so the defaults come out untouched by company
// settings.
bool allPrinted(const std::string&) {
  return true;
}

TEST(DefaultLayoutTest, PortraitAndLandscapeFromOneTable) {
  const PrintLayout portrait = defaultReceiptLayout(false, allPrinted);
  const PrintLayout landscape = defaultReceiptLayout(true, allPrinted);
  // Portrait has one element more than landscape: fDomic1, last in portrait and absent in
  // landscape.
  ASSERT_EQ(portrait.size(), 65u);
  ASSERT_EQ(landscape.size(), 64u);
  EXPECT_EQ(portrait.back().tag, "fDomic1");
  EXPECT_EQ(findElement(landscape, "fDomic1"), nullptr);
  for (const auto* layout : {&portrait, &landscape}) {
    for (const PrintElement& e : *layout) {
      EXPECT_EQ(e.font, "Arial") << e.tag;
      EXPECT_EQ(e.colour, "0") << e.tag;
      EXPECT_FALSE(e.italic || e.underline) << e.tag;
    }
  }
  // Elements as the two lists give them: {tag, row, column, size, alignment} each.
  struct Expect {
    const char* tag;
    double row, col;
    int size, align;
    bool landscape;
  };
  // Each tag is listed once per orientation. fNotas, for example, sits at row 130 with size 10 in
  // portrait and at row 240 with size 12 in landscape. fObraSoc also turns from left to right
  // alignment.
  const Expect expects[] = {
      {"fRazon_Soc", 2, 0, 14, kAlignLeft, false},
      {"fRazon_Soc", 2, 0, 16, kAlignLeft, true},
      {"fCuit", 14, 190, 10, kAlignRight, false},
      {"fCuit", 14, 220, 12, kAlignRight, true},
      {"fObraSoc", 43, 190, 10, kAlignLeft, false},
      {"fObraSoc", 48, 220, 12, kAlignRight, true},
      {"fDescuento2", 56, 190, 10, kAlignRight, false},
      {"fDescuento2", 67, 220, 12, kAlignRight, true},
      {"fEnConcepto", 175, 190, 8, kAlignRight, false},
      {"fEnConcepto", 286, 220, 10, kAlignRight, true},
      {"fNotas", 130, 1, 10, kAlignLeft, false},
      {"fNotas", 240, 1, 12, kAlignLeft, true},
      {"fFirma", 202, 125, 10, kAlignLeft, false},
      {"fFirma", 314, 125, 12, kAlignLeft, true},
  };
  for (const Expect& x : expects) {
    const PrintElement* e = findElement(x.landscape ? landscape : portrait, x.tag);
    ASSERT_NE(e, nullptr) << x.tag;
    EXPECT_EQ(e->row, x.row) << x.tag << (x.landscape ? " landscape" : "");
    EXPECT_EQ(e->col, x.col) << x.tag;
    EXPECT_EQ(e->size, x.size) << x.tag;
    EXPECT_EQ(e->align, x.align) << x.tag;
  }
  EXPECT_EQ(findElement(portrait, "fLineaFirma")->text, std::string(100, '.'));
  EXPECT_EQ(findElement(portrait, "fUnitario")->text2, "Unitario");
  EXPECT_EQ(findElement(landscape, "fPeriod")->description, "Aportes jub ultimo depósito");
}

TEST_F(CompanyTest, PrintFlagsFollowTheCompanySettings) {
  // An "F" stored under the element's print key turns printing off for fCuit.
  ASSERT_TRUE(kit::iniWriteString(companyIni(), "Recibo Win32", "ImprimeCuit", "F"));
  VALORESXDEFECTOSJRECIBO();
  const PrintLayout layout = fromValueTable(oApp().aSjRecibo);
  EXPECT_FALSE(findElement(layout, "fCuit")->print);
  EXPECT_TRUE(findElement(layout, "fRazon_Soc")->print) << "a missing key prints";
  EXPECT_FALSE(findElement(layout, "fAfjp")->print) << "not printed by default";
}

TEST_F(CompanyTest, StoredChangesOverlayTheLayoutAndUnknownTagsAreIgnored) {
  // The layout in memory is the landscape one, while the stored rows come from portrait elements.
  // Each field stored for fCuit must replace the default. fDomic1's row finds no element, so the
  // layout keeps 64.
  VALORESXDEFECTOSJRECIBOHORIZONTAL();
  PrintElement cuit = *findElement(defaultReceiptLayout(false, allPrinted), "fCuit");
  cuit.font = "Verdana";
  cuit.colour = "255000000";
  cuit.bold = false;
  cuit.underline = true;
  cuit.print = false;
  cuit.row = 99;
  cuit.col = 45;
  cuit.size = 7;
  cuit.align = kAlignCenter;
  cuit.text = "CUIT:";
  cuit.text2 = "debajo";
  ASSERT_TRUE(SQLINSERT("RcDib", rcDibRow(cuit)));
  PrintElement domic1 = *findElement(defaultReceiptLayout(false, allPrinted), "fDomic1");
  ASSERT_TRUE(SQLINSERT("RcDib", rcDibRow(domic1)));

  CARGARCDIB();
  const PrintLayout layout = fromValueTable(oApp().aSjRecibo);
  ASSERT_EQ(layout.size(), 64u) << "fDomic1 is not in the landscape layout";
  const PrintElement* e = findElement(layout, "fCuit");
  EXPECT_EQ(e->font, "Verdana");
  EXPECT_EQ(e->colour, "255000000");
  EXPECT_TRUE(e->underline);
  EXPECT_FALSE(e->print || e->bold);
  EXPECT_EQ(e->row, 99);
  EXPECT_EQ(e->col, 45);
  EXPECT_EQ(e->size, 7);
  EXPECT_EQ(e->align, kAlignCenter);
  EXPECT_EQ(e->text, "CUIT:");
  EXPECT_EQ(e->text2, "debajo");
  EXPECT_EQ(e->description, "CUIT del Empleador") << "tag and description stay";
}

TEST_F(CompanyTest, SavingWritesOnlyTheChangedElementsAndUpdatesExistingRows) {
  PrintLayout layout = defaultReceiptLayout(false, allPrinted);
  findElement(layout, "fNom")->changed = true;
  findElement(layout, "fNom")->size = 11;
  // The first save writes fNom with size 11. The second save rewrites that same row with 12
  // instead of adding one, and adds fSec, so two rows result.
  ASSERT_TRUE(saveChangedElements(layout));
  findElement(layout, "fNom")->changed = true;
  findElement(layout, "fNom")->size = 12;
  findElement(layout, "fSec")->changed = true;
  ASSERT_TRUE(saveChangedElements(layout));

  const ResultSet rows = SQLSELECT("RcDib");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(SQLSELECT("RcDib", {"Tama"}, WhereMap{{"Tag", "fNom"}})[0].get("Tama").number(), 12);
  // The save also makes the layout the company's in-memory one and clears the changed flags.
  EXPECT_EQ(fromValueTable(oApp().aSjRecibo), layout) << "the saved layout is the company's";
  EXPECT_FALSE(findElement(layout, "fNom")->changed);
}

TEST_F(CompanyTest, LegacyListOverridesPositionsOfTheSameType) {
  // Element 1: print off, row 3, column 4, size 20, right, text "X". Element 2: a text where the
  // row goes (ignored), column 7. Element 3: not a list.
  const std::string stored =
      "A  72"
      "A  37L   1FN   13N   14N   220N   12C   1X"
      "A  19L   1TC   2abN   17"
      "C   1Z";
  ASSERT_TRUE(kit::iniWriteString(companyIni(), "Recibo Win32", "FormatoRecibo", stored));
  // The list entries are applied by position over the portrait defaults. The third entry leaves
  // element 2 exactly as its default.
  loadReceiptLayoutFromSettings();
  const PrintLayout layout = fromValueTable(oApp().aSjRecibo);
  const PrintLayout defaults = defaultReceiptLayout(false, allPrinted);
  EXPECT_FALSE(layout[0].print);
  EXPECT_EQ(layout[0].row, 3);
  EXPECT_EQ(layout[0].col, 4);
  EXPECT_EQ(layout[0].size, 20);
  EXPECT_EQ(layout[0].align, kAlignRight);
  EXPECT_EQ(layout[0].text, "X");
  EXPECT_EQ(layout[1].row, defaults[1].row) << "a text does not replace a row";
  EXPECT_EQ(layout[1].col, 7);
  EXPECT_EQ(layout[2], defaults[2]);
}

TEST(SettingsListTest, ReadsNestedListsAndRefusesMalformedText) {
  // A malformed text, an empty text and "NIL" are each refused.
  const auto list = parseSettingsList("A  24N   3140N   3150N   3255");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[2].value.number(), 255);
  const auto dated = parseSettingsList("A  13D   820240131");
  ASSERT_TRUE(dated);
  EXPECT_EQ((*dated)[0].value.date(), Date::fromYmd(2024, 1, 31));
  EXPECT_FALSE(parseSettingsList("A  30N   3140"));
  EXPECT_FALSE(parseSettingsList(""));
  EXPECT_FALSE(parseSettingsList("NIL"));
}

TEST(AlignmentTest, ConvertersBetweenCodesPositionsAndNames) {
  // Codes 0, 6 and 2 map to positions 1, 2 and 3 and back, and are named left, centre and right.
  // FUNCRECI gives an empty name for 0 and 41.
  EXPECT_EQ(SJPARAM_CODALIN(0), 1);
  EXPECT_EQ(SJPARAM_CODALIN(6), 2);
  EXPECT_EQ(SJPARAM_CODALIN(2), 3);
  EXPECT_EQ(SJPARAM_WINPRINTALIN(1), 0);
  EXPECT_EQ(SJPARAM_WINPRINTALIN(2), 6);
  EXPECT_EQ(SJPARAM_WINPRINTALIN(3), 2);
  EXPECT_EQ(SJPARAM_NOMALIN(0), "Izquierda");
  EXPECT_EQ(SJPARAM_NOMALIN(6), "Centro");
  EXPECT_EQ(SJPARAM_NOMALIN(2), "Derecha");
  EXPECT_EQ(FUNCRECI(0), "");
  EXPECT_EQ(FUNCRECI(1), "Apellido y Nombres");
  EXPECT_EQ(FUNCRECI(40), "Obra Social (Código)");
  EXPECT_EQ(FUNCRECI(41), "");
}

TEST_F(CompanyTest, PositionsAreWrittenByVariableWithTheCentreCode) {
  // Positions are kept one per variable, so the third save, variable 3 again, replaces the first.
  // Both remaining positions are at row 20, so column 15 sorts before 90 and variable 3 comes
  // first.
  ASSERT_TRUE(savePrePrintedPosition({50, 10, 3, kAlignCenter}));
  ASSERT_TRUE(savePrePrintedPosition({20, 90, 1, kAlignLeft}));
  ASSERT_TRUE(savePrePrintedPosition({20, 15, 3, kAlignRight}));
  const auto rows = readPrePrintedPositions();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].variable, 3) << "sorted by row, then column";
  EXPECT_EQ(rows[0].col, 15);
  EXPECT_EQ(rows[0].align, kAlignRight);
  // Variable 9 at row 1 sorts first and reads back as centred.
  ASSERT_TRUE(savePrePrintedPosition({1, 1, 9, kAlignCenter}));
  EXPECT_EQ(readPrePrintedPositions()[0].align, kAlignCenter) << "6 fits the one-digit column";
}

}  // namespace
}  // namespace rd
