// The income-tax table screens and the annex IV viewer, driven offscreen by window and control
// names.
#include <gtest/gtest.h>

#include "data/dictionary/field_links.h"
#include "forms/base/pick_list.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"
#include "payroll/incometax/gcias_fixture.h"
#include "payroll/incometax/tables/tax_tables.h"
#include "payroll/incometax/tablescreens/annex_iv_viewer.h"
#include "payroll/incometax/tablescreens/module.h"
#include "payroll/incometax/tablescreens/tax_table_screens.h"

namespace rd {
namespace {

class TaxTableScreensTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    RunTest::TearDown();
  }
};

// New scale first: the form opens with the default brackets, where A9 cannot be edited and each
// bracket starts where the one before ends. Then the stored row is changed by SQL and opened for
// modifying. The screen shows the last bracket ending at kUltimoTope instead of the stored 5,
// locks the year, puts the focus on A1, and saves that top back.
TEST_F(TaxTableScreensTest, NewScaleStartsWithTheUsualBracketsAndAModifiedOneEndsAtTheTop) {
  TGcias t;
  t.nAnio = 2017;
  double a1 = 0, fijo9 = 0, porc9 = 0;
  bool a9Enabled = true, yearEnabledOnModify = true;
  std::string start2, modifiedStart3, focused;
  double a9OnModify = 0;
  whenActive([&] {
    const std::string browse = t.oForm;
    whenActive([&] {
      const std::string win = t.cFormDatos;
      a1 = kit::getValue(win, "A1").number();
      fijo9 = kit::getValue(win, "Fijo9").number();
      porc9 = kit::getValue(win, "Porc9").number();
      a9Enabled = kit::isEnabled(win, "A9");
      start2 = kit::getValue(win, "L_DeMas2").text();
      kit::sendKey(win, "A1", "F10");
      // Closes the form only if F10 did not already close it.
      if (kit::windowExists(win)) kit::sendKey(win, "A1", "Esc");
    });
    kit::doMethod(browse, "ALTA", "Click");

    ASSERT_TRUE(
        SQLEXEC("Gcias2", "UPDATE Gcias2 SET A9 = 5, A2 = 45000 WHERE Anio = 2017", "actualizar"));
    // The browse selection is 1-based.
    kit::setValue(browse, "oBrowse", 1);
    whenActive([&] {
      const std::string win = t.cFormDatos;
      a9OnModify = kit::getValue(win, "A9").number();
      yearEnabledOnModify = kit::isEnabled(win, "Anio");
      modifiedStart3 = kit::getValue(win, "L_DeMas3").text();
      focused = kit::focusedControl();
      kit::sendKey(win, "A1", "F10");
    });
    kit::sendKey(browse, "oBrowse", "Enter");
    kit::sendKey(browse, "oBrowse", "Esc");
  });
  t.New(true);

  EXPECT_EQ(a1, 20000);
  EXPECT_EQ(fijo9, 71400);
  EXPECT_EQ(porc9, 35);
  EXPECT_FALSE(a9Enabled);
  EXPECT_EQ(start2, "20000");
  EXPECT_EQ(a9OnModify, EscalaGcias::kUltimoTope);
  EXPECT_FALSE(yearEnabledOnModify);
  EXPECT_EQ(modifiedStart3, "45000");
  EXPECT_EQ(focused, "A1");
  std::optional<EscalaGcias> stored = escalaDelAnio(2017);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->A[8], EscalaGcias::kUltimoTope);
  EXPECT_EQ(stored->A[1], 45000);
  EXPECT_EQ(stored->Fijo[1], 1000);
}

TEST_F(TaxTableScreensTest, ReductionRowsAreKeyedByYearMonthAndLowerBound) {
  insert("Dismi", Row{{"Anio", 2008}, {"Mes", 3}, {"DeMas", 0}, {"A", 1000}, {"PorcAplic", 10}});
  insert("Dismi", Row{{"Anio", 2008}, {"Mes", 3}, {"DeMas", 1000}, {"A", 2000}, {"PorcAplic", 20}});
  TDismi t;
  std::vector<std::string> cells;
  bool monthEnabled = true;
  whenActive([&] {
    // Formats the five cells of grid row 2, the DeMas 1000 row, as the browse shows them.
    for (int c = 1; c <= 5; ++c) cells.push_back(t.LlenaGridDatosSql(2, c));
    for (std::size_t i = 0; i < t.aDatosSql.size(); ++i)
      if (t.aDatosSql[i].get("DeMas").number() == 1000)
        kit::setValue(t.oForm, "oBrowse", static_cast<int>(i) + 1);
    whenActive([&] {
      monthEnabled = kit::isEnabled(t.cFormDatos, "Mes");
      // The month is part of the key, so it is locked while modifying; only the rate changes.
      kit::setValue(t.cFormDatos, "PorcAplic", 25);
      kit::sendKey(t.cFormDatos, "PorcAplic", "F10");
    });
    kit::sendKey(t.oForm, "oBrowse", "Enter");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(cells, (std::vector<std::string>{"2008", "Marzo", "1.000,00", "2.000,00", "20,00%"}));
  EXPECT_FALSE(monthEnabled);
  std::vector<double> stored;
  for (const Row& r : SQLQUERY("Dismi", "SELECT PorcAplic FROM Dismi ORDER BY DeMas"))
    stored.push_back(r.get("PorcAplic").number());
  // Ordered by DeMas, only the selected row now carries 25, and the other keeps its 10.
  EXPECT_EQ(stored, (std::vector<double>{10, 25}));
}

TEST_F(TaxTableScreensTest, AnnexIvViewerAndMenuRegistration) {
  // Two rows of gross salary and deduction, separated by semicolons.
  rdtest::writeFile(root / "RG5008AnexoIV20220601.csv", "100000;5000;\r\n200000;3000;\r\n");
  std::string title;
  double rows = 0;
  whenActive([&] {
    const std::string win = MuestraTabla::windowName();
    title = kit::getWindowProperty(win, "Caption").text();
    rows = kit::getProperty(win, "Grid_1", "ItemCount").number();
    kit::sendKey(win, "Grid_1", "Esc");
  });
  muestraAnexoIV("RG5008AnexoIV20220601.csv");
  // The date in the file name becomes the "A partir del" part of the title; a name without a date
  // gives no such part.
  EXPECT_EQ(title, "RG 5008. Tabla Anexo IV. Deducción Adicional. A partir del 01-06-2022");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(tituloAnexoIV("RG5008AnexoIV.csv"), "RG 5008. Tabla Anexo IV. Deducción Adicional");

  // A missing file: the box names the file, the folder, the agency's table it must hold, the
  // payments it serves and the format; nothing opens.
  muestraAnexoIV("RG5008AnexoIV.csv");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "No se encontró el archivo RG5008AnexoIV.csv en la carpeta de datos:\n" +
                oApp().PathRaiz +
                "\n\nEl programa espera en esa carpeta, con ese nombre, la tabla del Anexo IV de "
                "la RG 5008/2021 (Deducción Especial Adicional) que publica la AFIP, la que rige "
                "para los pagos anteriores al 01-09-2021: cada valor seguido de punto y coma (;), "
                "el sueldo bruto y su deducción, con coma decimal.\nEl Manual del Aplicativo "
                "(grupo Ayuda) explica cómo agregarla.");
  // The period of payments named in the message depends on the date in the file name.
  EXPECT_NE(faltaAnexoIV("RG5008AnexoIV20220101.csv")
                .find("los pagos desde el 01-01-2022 hasta el 31-05-2022:"),
            std::string::npos);
  EXPECT_NE(faltaAnexoIV("RG5008AnexoIV20221101.csv").find("los pagos desde el 01-11-2022:"),
            std::string::npos);

  // Registers the table screens, the annex viewer's menu option and the ten names of the
  // TGanancias combo.
  registerIncomeTaxScreens();
  EXPECT_EQ(comboNames("TGanancias").size(), 10u);
  for (const char* id : {"TGcias", "TDeducGcias", "TDismi", "RG5008AnexoIV:RG5008AnexoIV.csv"})
    EXPECT_TRUE(hasMenuOption(id)) << id;
}

}  // namespace
}  // namespace rd
