/*
 * Tests PeriodFingerprint, a value built from a period header and run state whose equality tells
 * whether anything the user would lose has changed since the period was opened. One test applies
 * each change to a freshly loaded period and expects a different fingerprint; the other applies
 * changes that must leave it equal: save marks, the order of receipts and lines, explanations, the
 * working list, minus zero and edits undone. Each case builds its header and state anew and
 * compares them with the fingerprint taken once at the start.
 */
#include "payroll/run/model/period_fingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace rd {
namespace {

// A line as it is after loading from storage: saved, unmodified, with its stored code and an order
// key of 10000 plus the code.
ConceptLinePtr storedLine(double legajo, double concep, double sujRet, const std::string& nom) {
  auto l = newConceptLine();
  l->Legajo = legajo;
  l->Concep = concep;
  l->nConcepGrabado = concep;
  l->TipCon = 1;
  l->nOrden = 10000 + concep;
  l->Suj_Ret = sujRet;
  l->Nom = nom;
  l->Formula = "BASICO / 30 * DIASTRABMES";
  l->nGrabado = 1;
  l->lModificado = false;
  return l;
}

// A period as it stands after loading: two receipts with two lines each and one leave. Made
// afresh for every case, as lines are shared records.
PayrollRunState loadedPeriod() {
  PayrollRunState st;
  for (double leg : {1.0, 2.0}) {
    ReceiptHeader h;
    h.Legajo = leg;
    h.Nom = leg == 1 ? "Perez Juan" : "Gomez Ana";
    h.nGrabado = 1;
    h.DiasTra = 30;
    h.SitRev1 = " 1";
    h.IniRev1 = " 1";
    h.Suj_Ret = h.Total = leg * 1000 + 100;
    h.F_Ing = Date::fromYmd(2020, 3, 1);
    h.Notas = "nota " + std::to_string(int(leg));
    st.aRecibos().push_back(h);
  }
  st.aTmpRec() = {storedLine(1, 1, 1000, "Basico"), storedLine(1, 500, 100, "Presentismo"),
                  storedLine(2, 1, 2000, "Basico"), storedLine(2, 500, 100, "Presentismo")};
  // Positions are numbered from 1 in load order.
  for (std::size_t i = 0; i < st.aTmpRec().size(); ++i)
    st.aTmpRec()[i]->nPosTmp = static_cast<int>(i) + 1;
  st.aLicen.push_back(Row{{"Cod", 1}, {"Dias", 3}, {"F_Ini", Date::fromYmd(2024, 5, 6)}});
  return st;
}

PeriodHeader shownHeader() {
  PeriodHeader h;
  h.NroLiq = 1;
  h.NroLiqLibroLey = 1;
  h.NomLiq = "Mayo";
  h.F_Ref = Date::fromYmd(2024, 5, 31);
  h.Per_Pago = "Mayo 2024";
  return h;
}

struct Case {
  const char* what;
  std::function<void(PeriodHeader&, PayrollRunState&)> change;
};

// Throws when no line matches, so a mistyped case fails instead of silently editing nothing.
ConceptLine& lineOf(PayrollRunState& st, double legajo, double concep) {
  for (const auto& l : st.aTmpRec())
    if (l->Legajo == legajo && l->Concep == concep) return *l;
  throw std::logic_error("no such line");
}

TEST(PeriodFingerprintTest, EveryChangeTheClerkWouldLoseChangesIt) {
  const PeriodFingerprint opened(shownHeader(), loadedPeriod());
  const Case cases[] = {
      {"description", [](auto& h, auto&) { h.NomLiq = "Mayo 2024"; }},
      {"reference date", [](auto& h, auto&) { h.F_Ref = Date::fromYmd(2024, 5, 30); }},
      {"keep history", [](auto& h, auto&) { h.HRec = false; }},
      {"notes period", [](auto& h, auto&) { h.NroLiqNotas = 7; }},
      {"bank", [](auto& h, auto&) { h.Banco = "Nación"; }},
      {"receipt notes", [](auto&, auto& st) { st.aRecibos()[1].Notas = "nota 2 "; }},
      {"days worked", [](auto&, auto& st) { st.aRecibos()[0].DiasTra = 15; }},
      {"second situation", [](auto&, auto& st) { st.aRecibos()[0].IniRev2 = "15"; }},
      {"receipt deleted", [](auto&, auto& st) { st.aRecibos()[0].nBaja = 1; }},
      {"total by a cent", [](auto&, auto& st) { st.aRecibos()[0].Total += 0.01; }},
      {"entry date", [](auto&, auto& st) { st.aRecibos()[0].F_Ing = Date(); }},
      {"notes swapped between receipts",
       [](auto&, auto& st) { std::swap(st.aRecibos()[0].Notas, st.aRecibos()[1].Notas); }},
      {"receipt added", [](auto&, auto& st) { st.aRecibos().push_back(ReceiptHeader()); }},
      {"receipt removed", [](auto&, auto& st) { st.aRecibos().pop_back(); }},
      {"quantity", [](auto&, auto& st) { lineOf(st, 2, 1).Unidad = 8; }},
      {"entered amount", [](auto&, auto& st) { lineOf(st, 1, 500).Import = 100; }},
      {"line deleted", [](auto&, auto& st) { lineOf(st, 1, 500).nBaja = 1; }},
      {"result column", [](auto&, auto& st) { lineOf(st, 2, 500).Suj_Ret = 0.5; }},
      {"formula refreshed", [](auto&, auto& st) { lineOf(st, 1, 1).Formula += " * 2"; }},
      {"name past its first eight letters",
       [](auto&, auto& st) { lineOf(st, 1, 500).Nom = "Presentismx"; }},
      {"line moved to the other employee", [](auto&, auto& st) { lineOf(st, 1, 500).Legajo = 2; }},
      {"line added", [](auto&, auto& st) { st.aTmpRec().push_back(newConceptLine()); }},
      {"line removed", [](auto&, auto& st) { st.aTmpRec().pop_back(); }},
      {"leave taken",
       [](auto&, auto& st) {
         st.aLicen.push_back(Row{{"Cod", 2}});
       }},
      {"leave days", [](auto&, auto& st) { st.aLicen[0].set("Dias", 4); }},
      {"leave day count as text", [](auto&, auto& st) { st.aLicen[0].set("Dias", "3"); }},
  };
  // Every case starts from a new header and state, since the lines are shared pointers and an edit
  // would otherwise reach the later cases.
  for (const Case& c : cases) {
    PeriodHeader h = shownHeader();
    PayrollRunState st = loadedPeriod();
    c.change(h, st);
    EXPECT_FALSE(PeriodFingerprint(h, st) == opened) << c.what;
  }
}

TEST(PeriodFingerprintTest, MarksForTheSaveOrderAndExplanationsLeaveItAlone) {
  const PeriodFingerprint opened(shownHeader(), loadedPeriod());
  const Case cases[] = {
      {"receipts marked for the save (printing)",
       [](auto&, auto& st) {
         for (ReceiptHeader& r : st.aRecibos()) r.lModificado = true;
       }},
      {"lines marked for the save",
       [](auto&, auto& st) {
         for (const auto& l : st.aTmpRec()) l->lModificado = true;
       }},
      {"receipts in another order",
       [](auto&, auto& st) { std::reverse(st.aRecibos().begin(), st.aRecibos().end()); }},
      {"lines in another order, at other positions",
       [](auto&, auto& st) {
         std::reverse(st.aTmpRec().begin(), st.aTmpRec().end());
         // Positions are renumbered after the reverse, so the lines differ only in order and
         // nPosTmp.
         for (std::size_t i = 0; i < st.aTmpRec().size(); ++i)
           st.aTmpRec()[i]->nPosTmp = static_cast<int>(i) + 1;
       }},
      {"explanation written",
       [](auto&, auto& st) {
         lineOf(st, 1, 1).cDetalle = "Formula del Concepto: ...";
         // The explanation text and detalleHuella are outside what the fingerprint compares.
         lineOf(st, 1, 1).detalleHuella = 77;
       }},
      {"a receipt in the working list",
       [](auto&, auto& st) {
         // The working list holds the same shared lines as aTmpRec, so filling it adds nothing new
         // to compare.
         st.T2REC() = {st.aTmpRec()[0], st.aTmpRec()[1]};
       }},
      {"an amount of minus zero", [](auto&, auto& st) { lineOf(st, 2, 1).Retenc = -0.0; }},
      {"a change undone",
       [](auto& h, auto& st) {
         // Values set back to what was shown give an equal fingerprint, so it compares content,
         // not whether edits took place.
         h.NomLiq = "Junio";
         st.aRecibos()[0].DiasTra = 10;
         h.NomLiq = "Mayo";
         st.aRecibos()[0].DiasTra = 30;
       }},
  };
  for (const Case& c : cases) {
    PeriodHeader h = shownHeader();
    PayrollRunState st = loadedPeriod();
    c.change(h, st);
    EXPECT_TRUE(PeriodFingerprint(h, st) == opened) << c.what;
  }
}

}  // namespace
}  // namespace rd
