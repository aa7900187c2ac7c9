/*
 * Tests for loading, merging, storing, totalling and deleting receipts. twoReceipts builds a
 * sorted period; CargaRecibo fills the working list T2REC with the same line records that aTmpRec
 * holds, so edits made through it land in the period; GuardaRecibo then writes that list back,
 * re-sorts aTmpRec and recomputes the receipt header's totals and window fields. Each store test
 * calls CargaRecibo before GuardaRecibo. Dialogs go through kit::ScriptedUi, which records each
 * message and returns the queued answers.
 */
#include "payroll/run/receipt_store.h"

#include <gtest/gtest.h>

#include "kit/ui/scripted_ui.h"
#include "payroll/run/receipt_edits.h"

namespace rd {
namespace {

// Builds a line as a loaded period holds it: stored and unmodified. A line with a retention gets
// TipCon 4, else 1, and nOrden = TipCon * 10000 + concep, so concept 200 with a retention keys
// 40200 and sorts after concept 1 at 10001.
ConceptLinePtr line(double legajo, double concep, double sujRet, double retenc = 0) {
  auto l = newConceptLine();
  l->Legajo = legajo;
  l->Concep = concep;
  l->TipCon = retenc != 0 ? 4 : 1;
  l->nOrden = l->TipCon * 10000 + concep;
  l->Suj_Ret = sujRet;
  l->Retenc = retenc;
  l->nGrabado = 1;
  l->lModificado = false;
  return l;
}

// Two employees, 1 and 2, with two lines each, as a loaded period holds them.
PayrollRunState twoReceipts() {
  PayrollRunState st;
  for (double leg : {1.0, 2.0}) {
    ReceiptHeader h;
    h.Legajo = leg;
    h.nGrabado = 1;
    h.CodSitu = " 1";
    st.aRecibos().push_back(h);
  }
  // The lines are listed out of order, so ordenaTmpRec must bring them into employee and order-key
  // order, which the later tests expect.
  st.aTmpRec() = {line(2, 1, 2000), line(1, 1, 1000), line(2, 200, 0, 220), line(1, 200, 0, 110)};
  ordenaTmpRec(st.lists);
  return st;
}

TEST(CargaRecibo, TakesTheEmployeesLinesInOrderKeyWithTheirPositions) {
  PayrollRunState st = twoReceipts();
  CargaRecibo(st, 2);
  ASSERT_EQ(st.T2REC().size(), 2u);
  EXPECT_EQ(st.T2REC()[0]->Concep, 1);
  EXPECT_EQ(st.T2REC()[1]->Concep, 200);
  // nPosTmp is the line's 1-based position in aTmpRec, and the pointer found there must be the
  // very record in T2REC.
  for (const auto& l : st.T2REC()) EXPECT_EQ(st.aTmpRec()[l->nPosTmp - 1], l);
  // The same records: a change through T2REC is a change of aTmpRec.
  st.T2REC()[0]->Suj_Ret = 2500;
  EXPECT_EQ(st.aTmpRec()[st.T2REC()[0]->nPosTmp - 1]->Suj_Ret, 2500);
}

TEST(agregaLineas, LeavesTheOrderAndPositionsASortOfTheWholeListGives) {
  struct Case {
    std::vector<double> had, added;  // employees of the lines, in list order
  };
  const Case cases[] = {
      {{}, {3, 1, 2, 1}},            // an empty period
      {{1, 1, 2}, {3, 3, 4}},        // new employees after the others, already in order
      {{1, 2, 2, 5}, {2, 9, 1, 2}},  // among them, in the chooser's order, one employee twice
  };
  for (const Case& c : cases) {
    ReceiptLists merged, sorted;
    ConceptLines added;
    // Counting concepts up gives every line its own order key, so the expected sort has no ties
    // within an employee.
    double concep = 0;
    for (double legajo : c.had) {
      auto l = line(legajo, ++concep, 0);
      merged.aTmpRec.push_back(l);
      sorted.aTmpRec.push_back(l);
    }
    for (double legajo : c.added) {
      auto l = line(legajo, ++concep, 0);
      added.push_back(l);
      sorted.aTmpRec.push_back(l);
    }
    ordenaTmpRec(sorted);
    std::vector<int> positions;
    for (const auto& l : sorted.aTmpRec) positions.push_back(l->nPosTmp);
    agregaLineas(merged, added);
    // The vectors hold pointers, so this checks the same records in the same order, not equal
    // values.
    EXPECT_EQ(merged.aTmpRec, sorted.aTmpRec);
    for (std::size_t i = 0; i < merged.aTmpRec.size(); ++i)
      EXPECT_EQ(merged.aTmpRec[i]->nPosTmp, positions[i]);
  }
}

TEST(GuardaRecibo, StoresLinesByIdentityEvenWhenStoredTwiceWithoutReload) {
  PayrollRunState st = twoReceipts();
  CargaRecibo(st, 1);
  st.T2REC().push_back(line(1, 50, 300));
  // A line added in the window: not stored yet and with no position in aTmpRec.
  st.T2REC().back()->nGrabado = 0;
  st.T2REC().back()->nPosTmp = 0;
  GuardaRecibo(st, 1);
  // A second store of the same working list, after the re-sort moved every position.
  st.T2REC()[0]->Suj_Ret = 1200;
  GuardaRecibo(st, 1);

  // Four loaded lines plus the added one; the second store must not add it again.
  ASSERT_EQ(st.aTmpRec().size(), 5u);
  double emp1 = 0, emp2 = 0;
  for (std::size_t i = 0; i < st.aTmpRec().size(); ++i) {
    const auto& l = st.aTmpRec()[i];
    EXPECT_EQ(l->nPosTmp, int(i + 1));
    if (i > 0) {
      EXPECT_LE(st.aTmpRec()[i - 1]->Legajo, l->Legajo);
    }
    (l->Legajo == 1 ? emp1 : emp2) += l->Suj_Ret - l->Retenc;
  }
  // Employee 1 nets 1200 + 300 - 110 = 1390, which the header's Total must also show, with Suj_Ret
  // 1500 and Tot_Ret 110.
  EXPECT_EQ(emp1, 1200 + 300 - 110);
  EXPECT_EQ(emp2, 2000 - 220);  // the other employee's lines are untouched
  const ReceiptHeader& h = st.aRecibos()[0];
  EXPECT_TRUE(h.lModificado);
  EXPECT_EQ(h.Suj_Ret, 1500);
  EXPECT_EQ(h.Tot_Ret, 110);
  EXPECT_EQ(h.Total, 1390);
}

// Each amount is rounded to cents before it is added, not the sum afterwards.
TEST(GuardaRecibo, TotalsRoundEachAddendAndSkipDeletedLines) {
  PayrollRunState st = twoReceipts();
  CargaRecibo(st, 1);
  st.T2REC()[0]->Suj_Ret = 100.005;  // 100.01
  st.T2REC()[0]->Sal_Fam = 0.004;    // 0
  st.T2REC()[0]->Hab_Exe = 10.125;   // 10.13
  st.T2REC()[0]->nImpVaca = 33.335;  // 33.34
  st.T2REC()[1]->Redond = 0.555;     // 0.56
  st.T2REC()[1]->nImpAgui = 7.5;
  st.T2REC()[1]->Retenc = 20.004;  // 20
  GuardaRecibo(st, 1);
  const ReceiptHeader& h = st.aRecibos()[0];
  EXPECT_DOUBLE_EQ(h.Suj_Ret, 100.01);
  EXPECT_DOUBLE_EQ(h.Hab_Exe, 10.13);
  EXPECT_DOUBLE_EQ(h.Redond, 0.56);
  EXPECT_DOUBLE_EQ(h.Vaca, 33.34);
  EXPECT_DOUBLE_EQ(h.Agui, 7.5);
  // 100.01 + 10.13 - 20 + 0.56 = 90.70; the expected Total takes neither Vaca nor Agui.
  EXPECT_DOUBLE_EQ(h.Total, 100.01 + 10.13 - 20 + 0.56);

  // With every line deleted, none counts, so each total falls to zero.
  for (auto& l : st.T2REC()) l->nBaja = 1;
  GuardaRecibo(st, 1);
  EXPECT_EQ(st.aRecibos()[0].Total, 0);
  EXPECT_EQ(st.aRecibos()[0].Suj_Ret, 0);
  EXPECT_EQ(st.aRecibos()[0].Vaca, 0);
}

TEST(GuardaRecibo, NothingForPositionZeroOrAnEmptyList) {
  PayrollRunState st = twoReceipts();
  CargaRecibo(st, 1);
  // Position zero stores nothing, and neither does an empty working list, so the header stays
  // unmodified.
  GuardaRecibo(st, 0);
  st.T2REC().clear();
  GuardaRecibo(st, 1);
  EXPECT_FALSE(st.aRecibos()[0].lModificado);
}

// Each bad situation sequence shows one warning, yet the window's values are still written to the
// header. The last situation is compared with the receipt's CodSitu " 1".
TEST(GuardaRecibo, ReceiptWindowSituationsWarnButAreTaken) {
  struct Case {
    std::string sit[3];
    int ini[3];
    const char* warning;  // "" = none
  } cases[] = {
      {{"", "", ""}, {0, 0, 0}, "Debe Ingresar al menos una situación de Revista"},
      {{"1", "", ""}, {0, 0, 0}, "Debe Ingresar Dia de Inicio\nde la situación de Revista 1"},
      {{"1", "13", ""},
       {1, 10, 0},
       "La última situación de revista debe coincidir con la actual: Activo"},
      {{"13", "1", ""}, {10, 5, 0}, "Los Días de inicio deben estar ingresados en forma creciente"},
      {{"13", "5", " 1"}, {1, 5, 20}, ""},
  };
  for (const auto& c : cases) {
    kit::ScriptedUi ui;
    PayrollRunState st = twoReceipts();
    CargaRecibo(st, 1);
    ReceiptWindowFields w;
    w.diasTra = 22;
    for (int i = 0; i < 3; ++i) {
      w.sitRev[i] = c.sit[i];
      w.iniRev[i] = c.ini[i];
    }
    w.operacionPos = 2;
    w.notas = "Nota";
    w.nombreSituacionActual = "Activo";
    GuardaRecibo(st, 1, &w);
    if (*c.warning) {
      ASSERT_EQ(ui.messages.size(), 1u) << c.warning;
      EXPECT_EQ(ui.messages[0].text, c.warning);
      EXPECT_EQ(ui.messages[0].title, "Situación de Revista");
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
    const ReceiptHeader& h = st.aRecibos()[0];
    EXPECT_EQ(h.DiasTra, 22);
    EXPECT_EQ(h.SitRev1, c.sit[0]);
    // Start days are stored as text at width two: 0 gives " 0", 5 gives " 5", 10 gives "10".
    EXPECT_EQ(h.IniRev1, c.ini[0] == 0   ? " 0"
                         : c.ini[0] < 10 ? " " + std::to_string(c.ini[0])
                                         : std::to_string(c.ini[0]));
    EXPECT_EQ(h.TipOper, 1);
    EXPECT_EQ(h.Notas, "Nota");
  }
}

// Amounts use a dot for thousands and a comma for decimals; Total is 1234.50 - 110 = 1124.50.
TEST(SJ01TOTALESREC, LabelsCarryTheTwoDecimalPictures) {
  PayrollRunState st = twoReceipts();
  CargaRecibo(st, 1);
  st.T2REC()[0]->Suj_Ret = 1234.5;
  auto labels = SJ01TOTALESREC(st.T2REC());
  ASSERT_EQ(labels.size(), 6u);
  EXPECT_EQ(labels[0].control, "LL_2Suj_Ret");
  EXPECT_EQ(labels[0].text, "1.234,50");
  EXPECT_EQ(labels[3].control, "LL_2RETENC");
  EXPECT_EQ(labels[3].text, "110,00");
  EXPECT_EQ(labels[5].control, "LL_2TOTAL");
  EXPECT_EQ(labels[5].text, "1.124,50");
}

// BajaRecibo toggles: the first confirmed call deletes the receipt and every line of its employee,
// marking them modified; the second re-enables all of them, including the line deleted on its own
// before. Each call asks first and reports after, so messages come in pairs.
TEST(BajaRecibo, DeletesAndReenablesTheReceiptWithAllItsLines) {
  kit::ScriptedUi ui;
  PayrollRunState st = twoReceipts();
  st.aTmpRec()[0]->nBaja = 1;  // one line of employee 1 deleted on its own before
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(st, 1));
  EXPECT_EQ(ui.messages[0].text, "¿¿¿ CONFIRMA LA BAJA DEL RECIBO ???");
  EXPECT_EQ(ui.messages[1].text, "Recibo Borrado");
  EXPECT_EQ(st.aRecibos()[0].nBaja, 1);
  for (const auto& l : st.aTmpRec()) {
    EXPECT_EQ(l->nBaja, l->Legajo == 1 ? 1 : 0);
    EXPECT_EQ(l->lModificado, l->Legajo == 1);
  }
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(st, 1));
  EXPECT_EQ(ui.messages[2].text, "¿¿¿ CONFIRMA LA RE-HABILITACION DEL RECIBO ???");
  EXPECT_EQ(ui.messages[3].text, "Recibo Rehabilitado");
  for (const auto& l : st.aTmpRec()) EXPECT_EQ(l->nBaja, 0);
  // No keeps everything as it is.
  EXPECT_FALSE(BajaRecibo(st, 2));
  EXPECT_EQ(st.aRecibos()[1].nBaja, 0);
}

}  // namespace
}  // namespace rd
