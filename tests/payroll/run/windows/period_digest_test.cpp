// What the period window makes of a period of a few hundred employees, as fingerprints of every
// receipt header and every concept line: employees chosen through the filter and the chooser in
// two rounds (numbers continuing from the company's counter, a day-wage employee and one who
// left not offered), every receipt re-liquidated, the period saved and opened again; and a
// novelties import of rows in any order (repeated employees, employees outside the period,
// deleted receipts and lines, receipts without lines, concepts added, zeros). The fingerprints
// were taken from the program as it was before its lists were indexed for large periods; they
// must not change when the speed of these paths does.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "payroll/run/windows/employee_choice.h"
#include "payroll/run/windows/novelties.h"
#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

constexpr int kEmployees = 240;

// A 64-bit FNV-1a fingerprint of a text.
class Digest {
 public:
  void add(const std::string& text) {
    for (unsigned char c : text) h_ = (h_ ^ c) * 0x100000001B3ULL;
    h_ = (h_ ^ '|') * 0x100000001B3ULL;
  }
  void add(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    add(std::string(buf));
  }
  std::string hex() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, h_);
    return buf;
  }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

// Every header field the choice, the evaluation and the load fill, in list order.
std::string receiptsDigest(const ReceiptHeaders& recibos) {
  Digest d;
  for (const ReceiptHeader& h : recibos) {
    for (double v : {double(h.nBaja), h.Legajo, h.Nro_Rec, h.Suj_Ret, h.Sal_Fam, h.Hab_Exe,
                     h.Tot_Ret, h.Redond, h.Total, h.DiasTra, h.Basico, h.BasicoAnt, h.HIJOS,
                     h.CONYUGE, h.FAMILIARESACARGO, h.Cat})
      d.add(v);
    for (const std::string* t : {&h.Nom, &h.SitRev1, &h.IniRev1, &h.CodSitu, &h.CUIL, &h.MJ})
      d.add(*t);
  }
  return d.hex();
}

// Every line in aTmpRec order: its place, amounts, results and explanation.
std::string linesDigest(const ConceptLines& lines) {
  Digest d;
  for (const ConceptLinePtr& l : lines) {
    for (double v : {double(l->nBaja), double(l->nPosTmp), l->Legajo, l->Concep, l->Unidad,
                     l->ValUni, l->Import, l->Suj_Ret, l->Sal_Fam, l->Hab_Exe, l->Retenc, l->Redond,
                     l->Puente, l->nOrden, l->TipCon})
      d.add(v);
    d.add(l->Nom);
    d.add(l->cDetalle);
  }
  return d.hex();
}

class PeriodDigestTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    struct Concepto {
      double cod, tipo;
      const char* formula;
      bool historia;
    };
    const Concepto conceptos[] = {
        {1, 1, "BASICO * DIASTRABMES / 30", true},
        {2, 1, "BASICO * 0.01 * ANTIGUEDAD", true},
        {3, 1, "TOTSUJRET * 0.0833", true},
        {10, 1, "CANTIDAD * BASICO / 200 + IMPORTE", false},
        {40, 2, "HIJOS * 5432.1 + CONYUGE * 1000", true},
        {50, 3, "IMPORTE", true},
        {101, 4, "TOTSUJRET * 0.11", true},
        {102, 4, "TOTSUJRET * 0.03", true},
        {900, 9, "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC) + 1 - TOTREC)", true},
    };
    for (const Concepto& c : conceptos) {
      insert("TConce", Row{{"Cod", c.cod},
                           {"Nom", "Concepto " + std::to_string(int(c.cod))},
                           {"TipCon", c.tipo},
                           {"Period", 2},
                           {"Clase", 1},
                           {"IndRec", 1},
                           {"lActivo", true},
                           {"InfCan", c.cod == 10},
                           {"Formula", c.formula}});
    }
    SQLINICIATRANSACTION("Temple");
    for (int e = 1; e <= kEmployees; ++e) {
      // Employee 7 is paid by the day and 11 left before the period: neither is offered.
      insert("Temple", Row{{"Cod", e},
                           {"Nom", "Legajo " + std::to_string((e * 37) % 1000)},
                           {"CUIL", "20-" + std::to_string(30000000 + e * 7919) + "-3"},
                           {"Basico", 500000 + e % 13 * 1234.56},
                           {"Cat", 1 + e % 3},
                           {"CodSitu", 1},
                           {"MJ", e == 7 ? "J" : "M"},
                           {"F_Egr", e == 11 ? Date::fromYmd(2024, 3, 31) : Date()},
                           {"F_Ing", Date::fromYmd(2000 + e % 24, 1 + e % 12, 1)}});
      if (e % 3 == 0)
        insert("TFamil", Row{{"Cod", e},
                             {"Parent", 2},
                             {"F_Nac", Date::fromYmd(2015, 1, 1)},
                             {"F_Alta", Date::fromYmd(2015, 1, 1)}});
      if (e % 4 == 0)
        insert("TFamil", Row{{"Cod", e},
                             {"Parent", 1},
                             {"F_Nac", Date::fromYmd(1985, 1, 1)},
                             {"F_Alta", Date::fromYmd(2010, 1, 1)}});
      for (const Concepto& c : conceptos)
        if (c.historia && (c.cod != 50 || e % 5 == 0))
          insert("HRec2", Row{{"Legajo", e}, {"Concep", c.cod}, {"Import", e * 10.25}});
    }
    SQLFINTRANSACTION("Temple");
  }

  // One round of the filter (employees `desde` to `hasta`), "Todo (F2)" and confirm.
  static void eligeRango(Sj01& t, int desde, int hasta) {
    whenActive([desde, hasta] {
      kit::setValue("Form_Sel", "dLeg", desde);
      kit::setValue("Form_Sel", "hLeg", hasta);
      whenActive([] {
        kit::sendKey("Form_SelEmple", "Grid_1", "F2");
        kit::sendKey("Form_SelEmple", "Grid_1", "F10");
      });
      kit::sendKey("Form_Sel", "dLeg", "F10");
    });
    kit::sendKey(t.cFormDatos, "NomLiq", "F3");
  }
};

TEST_F(PeriodDigestTest, ChosenReliquidatedSavedAndReopenedPeriodIsUnchanged) {
  AppGral& app = oApp();
  app.lSigueNumeracion = true;
  app.nRecibo = 500;
  Sj01 t;
  std::string chosen, chosenLines, reliquidated, reliquidatedLines, reopened, reopenedLines;
  std::size_t receipts = 0;
  whenActive([&] {
    whenActive([&] {
      const std::string w = t.cFormDatos;
      kit::setValue(w, "NomLiq", "Mayo");
      kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
      kit::setValue(w, "F_Pago", Date::fromYmd(2024, 6, 4));
      eligeRango(t, 100, 1);  // typed backwards
      eligeRango(t, 0, 9999);
      receipts = t.run.aRecibos().size();
      chosen = receiptsDigest(t.run.aRecibos());
      chosenLines = linesDigest(t.run.aTmpRec());
      kit::doMethod(w, "Recibos", "Click", {8});  // "Re-liquida TODOS los Recibos"
      reliquidated = receiptsDigest(t.run.aRecibos());
      reliquidatedLines = linesDigest(t.run.aTmpRec());
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(w, "NomLiq", "F10");
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    openPeriod(t, [&] {
      reopened = receiptsDigest(t.run.aRecibos());
      reopenedLines = linesDigest(t.run.aTmpRec());
    });
  });
  t.New(true);
  EXPECT_EQ(receipts, static_cast<std::size_t>(kEmployees - 2));
  EXPECT_EQ(app.nRecibo, 500 + kEmployees - 2);
  EXPECT_EQ(chosen, "c08efdb36621181f");
  EXPECT_EQ(chosenLines, "4c7a5591f9f3eb30");
  EXPECT_EQ(reliquidated, chosen);
  EXPECT_EQ(reliquidatedLines, chosenLines);
  EXPECT_EQ(reopened, "bedfe85387ef7eb1");
  EXPECT_EQ(reopenedLines, "f4b00c11f7ea6c5b");
}

// Rows of employee, quantity and amount: employees in a scrambled order with repeats, some
// outside the period (up to 260), some 0 (skipped); zero and fractional values.
kit::ReadSheet novedades(int filas) {
  kit::ReadSheet sheet;
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  auto number = [](double v) {
    return kit::ReadCell{.isNumber = true, .text = std::to_string(v), .number = v};
  };
  for (int r = 1; r <= filas; ++r) {
    const double legajo = next(261) + (r % 7 == 0 ? 0.7 : 0.0);
    sheet.setCell(r, 1, number(legajo));
    if (r % 9 != 0) sheet.setCell(r, 2, number(next(5) * 2.5));
    if (r % 4 != 0) sheet.setCell(r, 3, number(next(3) == 0 ? 0 : 100.0 + next(1000) / 4.0));
  }
  return sheet;
}

TEST_F(PeriodDigestTest, NoveltiesImportResultsAreUnchanged) {
  PayrollRunState run;
  run.header.NroLiq = 1;
  run.header.F_Ref = Date::fromYmd(2024, 5, 31);
  SqlPayrollHistory history;
  ReceiptEvaluator evaluator(run, history);
  std::vector<double> legajos;
  for (int e = kEmployees; e >= 1; e -= 2) legajos.push_back(e);  // even employees first
  for (int e = 1; e <= kEmployees; e += 2) legajos.push_back(e);
  agregaRecibos(run, legajos, true, [&] { evaluator.LiqFormulas(); });
  // Deleted receipts and lines, and receipts left without lines.
  for (ReceiptHeader& h : run.aRecibos())
    if (static_cast<int>(h.Legajo) % 17 == 0) h.nBaja = 1;
  for (const ConceptLinePtr& l : run.aTmpRec()) {
    const int e = static_cast<int>(l->Legajo);
    if (e % 19 == 0 && l->Concep == 50) l->nBaja = 1;
  }
  std::erase_if(run.aTmpRec(), [](const ConceptLinePtr& l) { return int(l->Legajo) % 23 == 0; });
  ordenaTmpRec(run.lists);

  const kit::ReadSheet sheet = novedades(900);
  Digest results;
  struct Pasada {
    double concep;
    int desde, hasta;
    NovedadesOpciones op;
  };
  const Pasada pasadas[] = {
      {50, 900, 1, {.colLegajo = 1, .colUnidad = 2, .colImporte = 3}},
      {10, 1, 600, {.colLegajo = 1, .colUnidad = 2, .agregaConcepto = true}},
      {10,
       300,
       900,
       {.colLegajo = 1, .colImporte = 3, .agregaConcepto = true, .importaCeros = true}},
      {777, 1, 900, {.colLegajo = 1, .colImporte = 3, .agregaConcepto = true}},
  };
  for (const Pasada& p : pasadas) {
    const NovedadesResultado r = importaNovedades(run, sheet, p.concep, p.desde, p.hasta, p.op);
    results.add(r.cambios ? 1.0 : 0.0);
    for (const std::vector<Value>& fila : r.filas) {
      results.add(fila[0].text() == "Ok" ? 1.0 : 0.0);
      results.add(fila[1].number());
      results.add(fila[2].text());
      for (std::size_t c = 3; c < fila.size(); ++c) results.add(fila[c].number());
    }
  }
  for (std::size_t i = 0; i < run.aRecibos().size(); ++i) {
    if (run.aRecibos()[i].nBaja != 0) continue;
    CargaRecibo(run, run.aRecibos()[i].Legajo);
    evaluator.LiqFormulas();
    GuardaRecibo(run, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(results.hex(), "cbd5247db66e8815");
  EXPECT_EQ(linesDigest(run.aTmpRec()), "514e25e2b63b82d2");
  EXPECT_EQ(receiptsDigest(run.aRecibos()), "cef63cb07098ca98");
}

}  // namespace
}  // namespace rd
