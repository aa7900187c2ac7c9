/*
 * Tests three exports: SjSiCoRe builds the withholdings and withheld-subjects texts from the
 * receipts of chosen pay periods, SjConAfip builds the concept file from TConce, and TConAfip
 * looks up the agency's code table. The SicoreTest fixture seeds employees, concepts, two periods
 * and receipts with their lines. Tests call Prepara and then write through GrabaArchivos or
 * GrabaExportacion, whose folder prompt reads the answer queued in `ui`. The results are compared
 * with golden files and by byte columns. The window tests drive the period selector and the
 * follow-up windows through WindowSteps handlers that fire when each window becomes active.
 */
#include <gtest/gtest.h>

#include "common/codetables/conceptos_afip.h"
#include "exports/afip/afip_fixture.h"
#include "exports/afipmenu/conceptos_afip_view.h"
#include "exports/sicore/sj_con_afip.h"
#include "exports/sicore/sj_sicore.h"
#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "support/window_steps.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Concept codes shared by the TConce rows and the receipt lines, so that each line names its
// concept.
constexpr double kSueldo = 1, kJubilacion = 2, kGanancias = 3;

// Two periods: in July Peña has 50,00 withheld on a base of 1.000,00 less 110,00 and Gomez has
// 100,00 refunded; in August Peña has 30,00 withheld. Peña's CUIL is stored with its dashes.
class SicoreTest : public AfipTest {
 protected:
  void SetUp() override {
    AfipTest::SetUp();
    insert("Locali", Row{{"Cod", 5}, {"Nom", "Cañuelas"}, {"Cp", 1814}});
    insert("Temple", Row{{"Cod", 1},
                         {"Nom", "Peña Ñandú José"},
                         {"CUIL", "20-22222222-3"},
                         {"Dom", "Av. Siempreviva 742"},
                         {"CodCiud", 5},
                         {"CP", "1814"},
                         {"Pcia", 1}});
    insert("Temple", Row{{"Cod", 2},
                         {"Nom", "Gomez Ana"},
                         {"CUIL", "27111111114"},
                         {"Dom", "Belgrano 1"},
                         {"CodCiud", 0},
                         {"CP", ""},
                         {"Pcia", 2}});
    // Employee 3 gets only a wages line, so he appears in neither file; the subjects preview
    // therefore has 2 rows.
    insert("Temple", Row{{"Cod", 3}, {"Nom", "Sin Retención"}, {"CUIL", "20333333334"}});
    insert("TConce", Row{{"Cod", kSueldo}, {"Nom", "Sueldo"}, {"TipCon", 1}, {"Gcias", 1}});
    insert("TConce", Row{{"Cod", kJubilacion}, {"Nom", "Jubilación"}, {"TipCon", 4}, {"Gcias", 2}});
    insert("TConce", Row{{"Cod", kGanancias}, {"Nom", "Ganancias"}, {"TipCon", 10}, {"Gcias", 10}});
    paidPeriod(1, Date::fromYmd(2024, 7, 5));
    paidPeriod(2, Date::fromYmd(2024, 8, 5));
    paidReceipt(1, 1, 123, 900.50,
                {{kSueldo, 1000, 0}, {kJubilacion, 0, 110}, {kGanancias, 0, 50}});
    // A negative Retenc is the refund, exported with code "08".
    paidReceipt(1, 2, 124, 2100, {{kSueldo, 2000, 0}, {kGanancias, 0, -100}});
    paidReceipt(1, 3, 125, 500, {{kSueldo, 500, 0}});
    paidReceipt(2, 1, 200, 970, {{kSueldo, 1000, 0}, {kGanancias, 0, 30}});
  }

  // Both the period number and its statutory-book number are set to nroLiq.
  static void paidPeriod(double nroLiq, Date pago) {
    insert("MLiq", Row{{"NroLiq", nroLiq}, {"NroLiqLibroLey", nroLiq}, {"F_Pago", pago}});
  }
  struct Line {
    double concep, sujRet, retenc;
  };
  // Inserts one receipt header per (period, employee), then one MRec2 line per concept with the
  // same keys.
  static void paidReceipt(double nroLiq, double legajo, double nroRec, double total,
                          const std::vector<Line>& lines) {
    insert("MRec",
           Row{{"NroLiq", nroLiq}, {"Legajo", legajo}, {"Nro_Rec", nroRec}, {"Total", total}});
    for (const Line& l : lines) {
      insert("MRec2", Row{{"NroLiq", nroLiq},
                          {"Legajo", legajo},
                          {"Concep", l.concep},
                          {"Suj_Ret", l.sujRet},
                          {"Retenc", l.retenc}});
    }
  }
};

TEST_F(SicoreTest, BothFilesMatchTheGoldenFiles) {
  SjSiCoRe sj;
  sj.Prepara({1, 2});
  // No folder answer is queued yet, so the first attempt is cancelled before anything is written.
  const auto result = sj.GrabaArchivos("SiCoRe",
                                       {{SjSiCoRe::NombreRetenciones(), sj.cRetenc.bytes()},
                                        {SjSiCoRe::NombreSujetos(), sj.cSujetos.bytes()}},
                                       "Copiar");
  ASSERT_EQ(result.outcome, FormExportacionDatos::Outcome::Cancelled);  // no folder answered
  ui.answerPath(salida().string());
  ASSERT_EQ(sj.GrabaArchivos("SiCoRe",
                             {{SjSiCoRe::NombreRetenciones(), sj.cRetenc.bytes()},
                              {SjSiCoRe::NombreSujetos(), sj.cSujetos.bytes()}},
                             "Copiar")
                .outcome,
            FormExportacionDatos::Outcome::Written);
  const std::string retenciones =
      rdtest::readFile(salida() / "RetencionesGanancias30123456781.txt");
  EXPECT_EQ(retenciones, golden("RetencionesGanancias30123456781.txt"));
  EXPECT_EQ(rdtest::readFile(salida() / "SujetosRetenidos30123456781.txt"),
            golden("SujetosRetenidos30123456781.txt"));
  // The refund: code "08", the sign before the digits; the dashed CUIL as its digits.
  const std::vector<std::string> r = records(retenciones);
  EXPECT_EQ(columns(r[1], 1, 2), "08");
  EXPECT_EQ(columns(r[1], 80, 93), "       -100,00");
  // Peña's CUIL, stored with dashes, comes out as 11 digits right-aligned in 20 columns.
  EXPECT_EQ(columns(r[0], 112, 131), "         20222222223");
  // -20 = 50 - 100 + 30, the three withholding lines over both periods.
  EXPECT_EQ(sj.nTotRet, -20);
  EXPECT_EQ(sj.aRetenc.back()[0].text(), "Total:");
}

TEST_F(SicoreTest, PeriodsWithoutWithholdingsGiveNoText) {
  SjSiCoRe sj;
  // An empty period list gives no text.
  sj.Prepara({});
  EXPECT_TRUE(sj.cRetenc.empty());
  // Concept 3 is kGanancias; without its lines the chosen periods have no withholdings, so neither
  // text is built.
  SQLEXEC("MRec2", "DELETE FROM MRec2 WHERE Concep = 3", "test");
  sj.Prepara({1, 2});
  EXPECT_TRUE(sj.cRetenc.empty());
  EXPECT_TRUE(sj.cSujetos.empty());
}

// Every control of the window that follows the SICORE files runs it: each file's button
// previews its records (the withholdings with their total line), "Salir", Esc and F10 close it.
TEST_F(SicoreTest, EveryControlOfTheFilesWindowRunsIt) {
  kit::startGui();
  oApp().lSonidos = false;
  constexpr const char* kBotones = "FormMostrar";
  std::string seen;
  // Pointer rather than object because the previews lambdas are built before each case's
  // WindowSteps exists; it is repointed in the loop.
  rdtest::WindowSteps* steps = nullptr;
  auto previews = [&](const char* button) {
    return [&, button] {
      steps->onceActive("Form_Txt", [&] {
        const std::string w = kit::activeWindow();
        const std::string line = kit::getValue(w, "L_Mensajes").text();
        // Row count plus the file name after the last '/' of the message line: 3 withholdings plus
        // the total row give 4.
        seen = plainNumber(kit::getProperty(w, "Grid_1", "ItemCount").number()) + " filas, " +
               line.substr(line.find_last_of('/') + 1);
        kit::release(w);
      });
      kit::doMethod(kBotones, button, "Click");
    };
  };
  auto closes = [&](std::function<void()> press) {
    return [&, press] {
      press();
      seen = kit::windowExists(kBotones) ? "abierta" : "cerrada";
    };
  };
  const struct {
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;
  } cases[] = {
      {"Retenc", "clic", previews("Retenc"), "4 filas, RetencionesGanancias30123456781.txt"},
      {"Sujetos", "clic", previews("Sujetos"), "2 filas, SujetosRetenidos30123456781.txt"},
      {"Salir", "clic", closes([] { kit::doMethod(kBotones, "Salir", "Click"); }), "cerrada"},
      {"Esc", "tecla", closes([] { kit::sendKey(kBotones, "Retenc", "Esc"); }), "cerrada"},
      {"F10", "tecla", closes([] { kit::sendKey(kBotones, "Retenc", "F10"); }), "cerrada"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " (" + c.way + ")");
    seen = "nada";
    ui.answerPath(salida().string());
    rdtest::WindowSteps caseSteps;
    steps = &caseSteps;
    // Agrega is clicked twice from row 1 before confirming; the four preview rows need both
    // periods selected.
    caseSteps.onceActive("Form_SjLiq", [] {
      kit::setValue("Form_SjLiq", "Grid_1", 1);
      kit::doMethod("Form_SjLiq", "Agrega", "Click");
      kit::doMethod("Form_SjLiq", "Agrega", "Click");
      kit::doMethod("Form_SjLiq", "Confirma", "Click");
    });
    caseSteps.onceActive(kBotones, [&] {
      c.act();
      if (kit::windowExists(kBotones)) kit::release(kBotones);
    });
    SjSiCoRe().New();
    EXPECT_EQ(seen, c.expected);
  }
}

// A clerk who declines the period selector chose no periods, and so no withholdings: he is told
// "No hay Retenciones de Ganancias ...", no folder is asked for and nothing is written.
using DeclinedSicoreTest = SicoreTest;

TEST_F(DeclinedSicoreTest, SaysThereAreNoWithholdings) {
  expectDeclinedTelling([] { SjSiCoRe().New(); },
                        "No hay Retenciones de Ganancias en las Liquidaciones Seleccionadas");
}

class ConAfipTest : public AfipTest {
 protected:
  // An active concept with the given type and code and all 16 contribution marks false, so each
  // test sets only the marks it means.
  static Row afipConcept(double cod, const std::string& nom, double tipo, const std::string& afip) {
    Row r{{"Cod", cod}, {"Nom", nom}, {"TipCon", tipo}, {"CodAfip", afip}, {"lActivo", true}};
    for (const char* f :
         {"Repetible", "ApoSIPA", "ConSIPA", "ApoINSSJyP", "ConINSSJyP", "ApoOS", "ConOS", "ApoFSR",
          "ConFSR", "ApoRENATEA", "ConRENATEA", "ConAAFF", "ConFNE", "LRT", "ApoDif", "ApoRegEsp"})
      r.set(f, false);
    return r;
  }
};

// Wages with some marks; a statutory deduction with every mark set keeps only its repeat mark;
// inactive, "0"-coded and bridge concepts are left out; an empty code is "000000".
TEST_F(ConAfipTest, ConceptTableMatchesTheGoldenFile) {
  Row sueldo = afipConcept(1, "Sueldo Básico Ñ", 1, "110000");
  for (const char* f : {"ApoSIPA", "ConSIPA", "ApoOS", "ConOS", "LRT"}) sueldo.set(f, true);
  insert("TConce", sueldo);
  Row jubilacion = afipConcept(2, "Jubilación", 4, "810000");
  // Every logical field is set true, including lActivo, which keeps the row active.
  for (auto&& [name, value] : jubilacion)
    if (value.isLogical()) value = true;
  insert("TConce", jubilacion);
  Row inactivo = afipConcept(3, "Inactivo", 1, "110000");
  inactivo.set("lActivo", false);
  insert("TConce", inactivo);
  insert("TConce", afipConcept(4, "Sin informar", 1, "0"));
  insert("TConce", afipConcept(5, "Puente", 7, "110000"));
  insert("TConce", afipConcept(6, "Sin código", 1, ""));

  SjConAfip sj;
  sj.Prepara();
  ui.answerPath(salida().string());
  ASSERT_EQ(sj.GrabaExportacion("SjConAfip", SjConAfip::NombreArchivo(), sj.cConceptos).outcome,
            FormExportacionDatos::Outcome::Written);
  const std::string bytes = rdtest::readFile(salida() / "30123456781_Conceptos.txt");
  EXPECT_EQ(bytes, golden("30123456781_Conceptos.txt"));
  // Jubilación's record keeps "1" only in the first position of its marks.
  EXPECT_EQ(columns(records(bytes)[1], 167, 186), "10000000000 0 0 00 0");
  // Three rows: wages, Jubilación and the empty code; the inactive, "0"-coded and type-7 concepts
  // are left out.
  EXPECT_EQ(sj.aTmp.size(), 3u);
}

// A concept with a deduction code (8xxxxx) carries every mark "0" whatever its type, so the
// agency never reads a deduction as subject to contributions; an earning keeps its marks.
TEST_F(ConAfipTest, DeductionCodesCarryNoContributionMarksWhateverTheType) {
  const struct {
    double tipo;
    const char* afip;
    const char* marks;  // positions 167 to 186
  } cases[] = {
      {10, "810008", "10000000000 0 0 00 0"},  // the income-tax withholding
      {1, "810013", "10000000000 0 0 00 0"},  {3, "821000", "10000000000 0 0 00 0"},
      {6, "810000", "10000000000 0 0 00 0"},  {1, "110000", "11111111111 1 1 11 1"},
      {2, "510000", "11111111111 1 1 11 1"},
  };
  // Codes increase so the rows are distinct; the loop below relies on records coming out in
  // insertion order.
  double cod = 1;
  for (const auto& c : cases) {
    Row r = afipConcept(cod++, "Concepto", c.tipo, c.afip);
    // All marks are set for every case, so any "0" in the output comes from the export.
    for (auto&& [name, value] : r)
      if (value.isLogical()) value = true;
    insert("TConce", r);
  }
  SjConAfip sj;
  sj.Prepara();
  const std::vector<std::string> r = records(sj.cConceptos.bytes());
  ASSERT_EQ(r.size(), std::size(cases));
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(columns(r[i], 1, 6), cases[i].afip);
    EXPECT_EQ(columns(r[i], 167, 186), cases[i].marks) << cases[i].afip;
  }
}

TEST_F(ConAfipTest, NoExportableConceptSaysSo) {
  insert("TConce", afipConcept(5, "Puente", 7, "110000"));
  SjConAfip sj;
  sj.New();
  EXPECT_TRUE(shownContaining("No hay Datos para Exportar"));
}

TEST(TConAfipTest, PositionsOfCodes) {
  const TConAfip t;
  // The table has 102 codes, and Valida returns positions from 1 to 102, with 0 for 130005.
  ASSERT_EQ(t.aConAfip().size(), 102u);
  const struct {
    const char* code;
    int position;
  } cases[] = {{"000000", 1},   {"110000", 1},   {"130002", 22}, {"130005", 0},
               {"821000", 102}, {"999999", 102}, {"499999", 48}};
  for (const auto& c : cases) EXPECT_EQ(t.Valida(c.code), c.position) << c.code;
  // Positions outside 1 to 102 give an empty code.
  EXPECT_EQ(t.cCodigo(0), "");
  EXPECT_EQ(t.cCodigo(103), "");
  EXPECT_EQ(t.cCodigo(22), "130002");
  EXPECT_EQ(t.cNombre("810008"), "Impuesto a las Ganancias");
  EXPECT_EQ(t.cNombre("130005"), "");
  EXPECT_EQ(t.aNombres()[0], "110000 - Sueldo");
}

TEST_F(ConAfipTest, ReadOnlyListShowsEveryCode) {
  kit::startGui();
  int rows = 0;
  kit::post([&] {
    kit::processEventsTakingInput();
    const std::string& win = MuestraTabla::windowName();
    rows = static_cast<int>(kit::getProperty(win, "Grid_1", "ItemCount").number());
    kit::release(win);
  });
  // Blocks until the posted callback, run from the list's loop, has read the row count and
  // released the window.
  muestraConceptosAfip();
  EXPECT_EQ(rows, 102);
}

}  // namespace
}  // namespace rd
