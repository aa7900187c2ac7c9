/*
 * Checks the income-tax detail screens and the report data built from the receipts of an open
 * period. The fixture's receipt() moves a salary line, and optionally the withholding line, from
 * T2REC into aTmpRec under a given legajo, adding a receipt header for any employee other than 1.
 * Gcias_DatosReporte computes each receipt again, reports progress per legajo and returns one page
 * per receipt that has a withholding line. Gcias_DetalleRecibo opens the detail window, which a
 * posted action inspects and closes with Esc.
 */
#include <gtest/gtest.h>

#include "kit/gui/gui.h"
#include "payroll/incometax/gcias_fixture.h"
#include "payroll/incometax/screens/detail_window.h"
#include "payroll/incometax/withholding/report_data.h"

namespace rd {
namespace {

class GciasScreensTest : public GciasTest {
 protected:
  void SetUp() override {
    GciasTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    GciasTest::TearDown();
  }

  // A receipt of `legajo` with a salary line and the withholding line, into aTmpRec.
  void receipt(double legajo, double pay, bool withholding = true) {
    // Employee 1's header is already added by the base fixture.
    if (legajo != 1) {
      ReceiptHeader h;
      h.Legajo = legajo;
      h.Nom = "Gomez Ana";
      h.CUIL = "27-22222222-3";
      run.aRecibos().push_back(h);
    }
    // Clearing first ensures only this receipt's lines are copied into aTmpRec.
    run.T2REC().clear();
    line(1, "Sueldo", 1, 1, pay);
    if (withholding) withholdingLine();
    for (ConceptLinePtr& l : run.T2REC()) {
      l->Legajo = legajo;
      run.aTmpRec().push_back(l);
    }
    run.T2REC().clear();
  }
};

TEST_F(GciasScreensTest, ReportComputesEachReceiptInTheRangeAgain) {
  scale(2017);
  run.aRecibos()[0].CUIL = "20-11111111-3";
  receipt(1, 6000);
  receipt(2, 4000);
  // Legajo 3 still shows up in the progress list but produces no page.
  receipt(3, 9000, false);  // no withholding line: no page
  receipt(4, 9000);
  // aRecibos()[3] is the fourth header, legajo 4, which is missing from both the progress list and
  // the pages.
  run.aRecibos()[3].nBaja = 1;  // deleted
  std::vector<std::string> progress;
  GciasReporte r =
      Gcias_DatosReporte(gcias, run, 9, 1, [&](const std::string& p) { progress.push_back(p); });
  EXPECT_EQ(progress, (std::vector<std::string>{"Legajo: 1", "Legajo: 2", "Legajo: 3"}));
  ASSERT_EQ(r.paginas.size(), 2u);
  EXPECT_EQ(r.paginas[0].encabezados,
            (std::vector<std::string>{"Legajo: 1-Perez Juan", "C.U.I.L.: 20-11111111-3",
                                      "Período: Marzo de 2020"}));
  EXPECT_DOUBLE_EQ(r.paginas[0].filas.back().Calculo, 339.99);
  EXPECT_DOUBLE_EQ(r.paginas[1].filas.back().Calculo, 200);
  // The report restores T2REC when it is done.
  EXPECT_TRUE(run.T2REC().empty());

  // The scale is read again for every receipt.
  ASSERT_TRUE(SQLEXEC("Gcias2", "UPDATE Gcias2 SET Porc1 = 10", "actualizar"));
  r = Gcias_DatosReporte(gcias, run, 2, 2);
  ASSERT_EQ(r.paginas.size(), 1u);
  EXPECT_DOUBLE_EQ(r.paginas[0].filas.back().Calculo, 400);
  EXPECT_TRUE(r.mensajes.empty());
}

TEST_F(GciasScreensTest, DetailWindowShowsTheRowsAndThe2013Months) {
  scale(2015);
  withholdingLine();
  line(1, "Sueldo", 1, 1, 6000);
  for (Date fPago : {Date::fromYmd(2015, 3, 15), Date::fromYmd(2020, 3, 15)}) {
    run.header.F_Pago = fPago;
    bool seen = false;
    kit::post([&] {
      kit::processEventsTakingInput();
      seen = true;
      EXPECT_EQ(kit::getWindowProperty("Form_Gcias", "Title").text(), "Liquidación");
      EXPECT_EQ(kit::getProperty("Form_Gcias", "Grid_3", "ItemCount").number(),
                static_cast<double>(gcias.aGcias.size()));
      // The extra grid appears only for the 2015 pay date.
      EXPECT_EQ(kit::controlExists("Form_Gcias", "Grid_4"), fPago.year() == 2015);
      EXPECT_EQ(kit::getProperty("Form_Gcias", "Salir", "Caption").text(), "&Salir (Esc)");
      kit::sendKey("Form_Gcias", "Grid_3", "Esc");
    });
    Gcias_DetalleRecibo(gcias, run, 1);  // the receipt window's button
    EXPECT_TRUE(seen);
    EXPECT_FALSE(gcias.aGcias.empty());
    EXPECT_FALSE(kit::windowExists("Form_Gcias"));
  }
  // A period that does not count opens nothing.
  Gcias_Grid(gcias, false, Date::fromYmd(2020, 3, 15));
  EXPECT_FALSE(kit::windowExists("Form_Gcias"));
}

}  // namespace
}  // namespace rd
