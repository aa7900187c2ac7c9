/*
 * Exercises the period save from end to end: the SaveTest fixture builds a two-employee period
 * with newPeriod or reads a saved one back with reopen, the test changes receipts through
 * CargaRecibo, GuardaRecibo and BajaRecibo, then calls save or GuardaLiquidacion and checks the
 * tables by SQL. planSave is checked on its own to show which rows a save would rewrite and which
 * journal entry it would post. writeJournalEntry and storedPeriodEntry are checked against the
 * entry the save makes. Several tests compare all() before and after to show that failures and
 * refusals write nothing to either database.
 */
#include "payroll/run/period_save.h"

#include <algorithm>

#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/journal_pending.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/period_load.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/save/save_fixture.h"

namespace rd {
namespace {

// The mark is 19 zeros, then "MLIQ.", then the number padded to six digits, so 19 + 5 + 6 = 30
// characters for every number shown.
TEST(MarcaAsiento, MarkIsMLiqAndTheNumberPaddedTo30) {
  EXPECT_EQ(marcaAsiento(1), "0000000000000000000MLIQ.000001");
  EXPECT_EQ(marcaAsiento(7), "0000000000000000000MLIQ.000007");
  EXPECT_EQ(marcaAsiento(123), "0000000000000000000MLIQ.000123");
}

// The fixture's period holds two employees with five lines each, which gives the 2 MRec and 10
// MRec2 rows checked below.
TEST_F(SaveTest, NewPeriodIsWrittenAndReadsBackRowForRow) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  // The first message is the confirmation question, shown before anything is written.
  EXPECT_EQ(ui.messages[0].text, "¿¿¿ Guarda Las Modificaciones Realizadas a La Liquidacion ???");
  EXPECT_TRUE(st.lLiqGuardada);

  ResultSet mliq = SQLSELECT("MLiq");
  ASSERT_EQ(mliq.size(), 1u);
  // The period row carries the same mark that marcaAsiento(1) builds, which ties it to its journal
  // entry.
  EXPECT_EQ(mliq[0].get("MarcaAut").text(), "0000000000000000000MLIQ.000001");
  EXPECT_EQ(mliq[0].get("NomLiq").text(), "Enero 2024");
  EXPECT_FALSE(mliq[0].get("Confirm").logical());
  EXPECT_EQ(mliq[0].get("NroAut").number(), 1);

  ResultSet mrec = SQLQUERY("MRec", "SELECT * FROM MRec ORDER BY Legajo");
  ASSERT_EQ(mrec.size(), 2u);
  // 1000 + 100 - 121 - 33 + 0.40 and 2000 + 200 - 242 - 66 + 0.40
  EXPECT_DOUBLE_EQ(mrec[0].get("Total").number(), 946.4);
  EXPECT_DOUBLE_EQ(mrec[1].get("Total").number(), 1892.4);
  // Employee 2's deductions, 242 + 66 = 308.
  EXPECT_DOUBLE_EQ(mrec[1].get("Tot_Ret").number(), 308);
  EXPECT_EQ(mrec[0].get("F_Ref").date(), Date::fromYmd(2024, 1, 31));
  EXPECT_EQ(mrec[0].get("CodSitu").number(), 1);

  ResultSet mrec2 = SQLQUERY("MRec2", "SELECT * FROM MRec2 ORDER BY Legajo, Concep");
  ASSERT_EQ(mrec2.size(), 10u);
  // Sorted by employee and then concept, rows 5 to 9 belong to employee 2, and row 7 is that
  // employee's pension line with 242 withheld.
  EXPECT_EQ(mrec2[7].get("Concep").number(), kJubilacion);
  EXPECT_DOUBLE_EQ(mrec2[7].get("Retenc").number(), 242);
  EXPECT_EQ(mrec2[7].get("TipCon").number(), 4);
  EXPECT_EQ(SQLQUERY("HRec2", "SELECT * FROM HRec2").size(), 10u);

  ResultSet sit = SQLQUERY("MSitRev", "SELECT * FROM MSitRev ORDER BY Legajo");
  ASSERT_EQ(sit.size(), 2u);
  // Periodo is the year, a space and the unpadded month of F_Ref, so 2024-01-31 gives "2024 1".
  EXPECT_EQ(sit[0].get("Periodo").text(), "2024 1");
  EXPECT_EQ(sit[0].get("DiasTra").number(), 30);

  // The entry: wages 3300 on the debit side, deductions 462 and net pay on the credit side.
  ResultSet asient = SQLSELECT("Asient");
  ASSERT_EQ(asient.size(), 1u);
  EXPECT_EQ(asient[0].get("NroAsi").number(), 1);
  EXPECT_EQ(asient[0].get("MarcaAut").text(), "0000000000000000000MLIQ.000001");
  EXPECT_EQ(asient[0].get("Descrip").text(), "Por los Zevivoz del Período");
  // 3300 = 1000 + 100 + 2000 + 200, and 462 = 121 + 33 + 242 + 66.
  EXPECT_DOUBLE_EQ(asient[0].get("Debe").number(), 3300);
  EXPECT_DOUBLE_EQ(asient[0].get("Haber").number(), 462);
  ResultSet mov = SQLQUERY("MovAsie", "SELECT * FROM MovAsie ORDER BY AutoIncre");
  ASSERT_EQ(mov.size(), 2u);
  EXPECT_EQ(mov[0].get("Anali").number(), 5100);
  // DH 1 marks the debit side and DH 2 the credit side.
  EXPECT_EQ(mov[0].get("DH").number(), 1);
  EXPECT_EQ(mov[1].get("Anali").number(), 2100);
  EXPECT_EQ(mov[1].get("DH").number(), 2);
  EXPECT_DOUBLE_EQ(mov[1].get("Importe").number(), 462);
  // The default "?" makes a missing key fail the check, so the key must have been written as "0".
  EXPECT_EQ(kit::iniReadString(oApp().Path + "Parametros.Ini", "General", "NroRecibo", "?"), "0");

  // Read back, the receipts are what was in memory.
  PayrollRunState back = reopen();
  ASSERT_EQ(back.aRecibos().size(), 2u);
  EXPECT_DOUBLE_EQ(back.aRecibos()[1].Total, 1892.4);
  // The situation code saved as 1 comes back as the text "1".
  EXPECT_EQ(back.aRecibos()[0].SitRev1, "1");
  EXPECT_EQ(back.aTmpRec().size(), 10u);
}

// A reopened period that is saved unchanged must leave every receipt, line, history and situation
// row byte for byte as it was.
TEST_F(SaveTest, UnchangedReopenedPeriodRewritesOnlyThePeriodRowAndEntry) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  // Every write list being empty shows that planSave compares against what was loaded, not against
  // the whole period.
  SavePlan plan = planSave(back, {}, true);
  EXPECT_TRUE(plan.mrec.empty());
  for (const PeriodWrites<ConceptLine>* w : {&plan.mrec2, &plan.hrec2}) EXPECT_TRUE(w->empty());
  for (const TableWrites* w : {&plan.msitrev, &plan.licen, &plan.temple}) EXPECT_TRUE(w->empty());
  // The rows are dumped before the save so the check after it can prove nothing was rewritten, not
  // just that the counts match.
  const std::string before = dump("MRec") + dump("MRec2") + dump("HRec2") + dump("MSitRev");
  ASSERT_EQ(save(back), SaveResult::Saved);
  EXPECT_EQ(dump("MRec") + dump("MRec2") + dump("HRec2") + dump("MSitRev"), before);
  // The same entry is replaced, not a second one added.
  ResultSet asient = SQLSELECT("Asient");
  ASSERT_EQ(asient.size(), 1u);
  EXPECT_EQ(asient[0].get("NroAsi").number(), 1);
  EXPECT_EQ(SQLSELECT("MovAsie").size(), 2u);

  // A date changed and set back rewrites nothing.
  back = reopen();
  // Setting the date and then restoring it shows that planSave compares values and does not track
  // whether a field was touched.
  back.header.F_Ref = Date::fromYmd(2024, 2, 29);
  back.header.F_Ref = Date::fromYmd(2024, 1, 31);
  EXPECT_TRUE(planSave(back, {}, true).mrec.empty());

  // A changed reference date rewrites every active receipt and its situation under the new month.
  back.header.F_Ref = Date::fromYmd(2024, 2, 29);
  ASSERT_EQ(save(back), SaveResult::Saved);
  ResultSet sit = SQLQUERY("MSitRev", "SELECT Periodo FROM MSitRev ORDER BY Periodo, Legajo");
  // Two employees times January and February give 4 rows.
  ASSERT_EQ(sit.size(), 4u);
  EXPECT_EQ(sit[0].get("Periodo").text(),
            "2024 1");  // January's rows stay: other periods share them
  EXPECT_EQ(sit[2].get("Periodo").text(), "2024 2");
}

// The history reads each receipt's row for its period type: a type changed on an opened period is
// written into every row, though no receipt changed.
TEST_F(SaveTest, AChangedPeriodTypeIsWrittenIntoEveryReceiptsRow) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  // Only the header changes here, yet every MRec row must take the new period type.
  back.header.Per_Liq = 5;
  ASSERT_EQ(save(back), SaveResult::Saved);
  const ResultSet mrec = SQLSELECT("MRec", {"Per_Liq"});
  ASSERT_EQ(mrec.size(), 2u);
  for (const Row& r : mrec) EXPECT_EQ(r.get("Per_Liq").number(), 5);
  // Saved again unchanged, nothing is rewritten.
  PayrollRunState again = reopen();
  // The stored rows already hold 5, so planning the same type again finds no receipt to rewrite.
  again.header.Per_Liq = 5;
  EXPECT_TRUE(planSave(again, {}, true).mrec.empty());
}

// The entry that an opening rebuilds for a pending note, from the saved period, is the one the
// save made from memory: for a new period, and after a receipt is deleted and a line changed.
TEST_F(SaveTest, EntryRebuiltFromTheSavedPeriodIsTheOneTheSaveMade) {
  // The loop runs twice: first for the new period, then for the reopened period after employee 1
  // is deleted and employee 2's first line is raised to 2500. Each pass compares planSave's entry
  // with the one storedPeriodEntry rebuilds from the tables after the save.
  PayrollRunState st = newPeriod();
  PayrollRunState back;
  for (PayrollRunState* period : {&st, &back}) {
    if (period == &back) {
      back = reopen();
      // The Yes answers the confirmation asked when the receipt is deleted.
      ui.answer(kit::MsgAnswer::Yes);
      ASSERT_TRUE(BajaRecibo(back, 1));
      CargaRecibo(back, 2);
      back.T2REC()[0]->Suj_Ret = 2500;
      back.T2REC()[0]->lModificado = true;
      GuardaRecibo(back, 2);
    }
    const JournalEntry made = planSave(*period, {}, true).entry;
    ASSERT_EQ(save(*period), SaveResult::Saved);
    const JournalEntry rebuilt = storedPeriodEntry(1);
    EXPECT_EQ(rebuilt.debe, made.debe);
    EXPECT_EQ(rebuilt.haber, made.haber);
    EXPECT_EQ(rebuilt.cuentas, made.cuentas);
  }
  // With employee 1 gone, the debit is employee 2's 2500 plus the 200 bonus, so 2700.
  EXPECT_DOUBLE_EQ(storedPeriodEntry(1).debe, 2700);

  // Lines that cannot be read are told apart from a period without lines: a pending entry is
  // then not written again empty.
  ASSERT_TRUE(SQLEXEC("MRec2", "ALTER TABLE \"MRec2\" RENAME TO Apartada", "apartar"));
  bool read = true;
  EXPECT_EQ(storedPeriodEntry(1, &read).debe, 0);
  EXPECT_FALSE(read);
  ASSERT_TRUE(SQLEXEC("MRec2", "ALTER TABLE Apartada RENAME TO \"MRec2\"", "apartar"));
  EXPECT_DOUBLE_EQ(storedPeriodEntry(1, &read).debe, 2700);
  EXPECT_TRUE(read);
}

// Deleting a receipt removes its MRec, MRec2 and HRec2 rows, but its MSitRev row for the period
// stays.
TEST_F(SaveTest, DeletedReceiptTakesItsLinesAndHistoryButNotItsSituation) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(back, 2));
  ASSERT_EQ(save(back), SaveResult::Saved);
  EXPECT_EQ(SQLQUERY("MRec", "SELECT Legajo FROM MRec").size(), 1u);
  for (const char* table : {"MRec2", "HRec2"})
    for (const Row& r : SQLQUERY(table, std::string("SELECT Legajo FROM ") + table))
      EXPECT_EQ(r.get("Legajo").number(), 1) << table;
  // Employee 2's situation row survives the deletion.
  EXPECT_EQ(SQLQUERY("MSitRev", "SELECT * FROM MSitRev WHERE Legajo = 2").size(), 1u);
  // The entry now holds employee 1 only.
  EXPECT_DOUBLE_EQ(SQLSELECT("Asient").front().get("Debe").number(), 1100);

  // A new receipt deleted before the save leaves no row anywhere.
  PayrollRunState fresh = newPeriod();
  // Number 2 keeps this period from colliding with period 1, which would be refused as already
  // existing.
  fresh.header.NroLiq = 2;
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(fresh, 1));
  ASSERT_EQ(save(fresh), SaveResult::Saved);
  EXPECT_TRUE(SQLQUERY("MRec", "SELECT * FROM MRec WHERE NroLiq = 2 AND Legajo = 1").empty());
  EXPECT_TRUE(SQLQUERY("MRec2", "SELECT * FROM MRec2 WHERE NroLiq = 2 AND Legajo = 1").empty());
}

// Employee 1's bonus line is moved to concept 21 while a new line with the bonus concept is added.
// The save must keep both rows and not let the new line overwrite the moved one.
TEST_F(SaveTest, ChangedConceptAndANewLineWithTheOldConceptBothSurvive) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  ConceptTable conceptos;
  CargaRecibo(back, 1);
  // The bonus line becomes concept 21, and a new bonus line (concept 20) is added.
  addConcept(21, "Premio", 1, 2, 1, 1, 5100);
  ConceptTable updated;
  for (auto& l : back.T2REC())
    if (l->Concep == kPresentismo) {
      // copiaDatosConcepto gives the existing line concept 21 and that concept's data, and
      // lModificado makes the save rewrite it.
      copiaDatosConcepto(*l, 21, updated.find(21));
      l->lModificado = true;
    }
  auto fresh = newConceptLine();
  fresh->Legajo = 1;
  copiaDatosConcepto(*fresh, kPresentismo, updated.find(kPresentismo));
  fresh->Suj_Ret = 55;
  back.T2REC().push_back(fresh);
  GuardaRecibo(back, 1);
  ASSERT_EQ(save(back), SaveResult::Saved);

  ResultSet rows =
      SQLQUERY("MRec2",
               "SELECT Concep, Suj_Ret FROM MRec2 WHERE Legajo = 1 AND Concep IN (20, 21) "
               "ORDER BY Concep");
  ASSERT_EQ(rows.size(), 2u);
  // Sorted by concept, row 0 is the new concept-20 line with 55, and row 1 is the moved line that
  // keeps its original 100.
  EXPECT_EQ(rows[0].get("Suj_Ret").number(), 55);
  EXPECT_EQ(rows[1].get("Suj_Ret").number(), 100);
  ResultSet hist =
      SQLQUERY("HRec2", "SELECT Concep FROM HRec2 WHERE Legajo = 1 AND Concep IN (20, 21)");
  EXPECT_EQ(hist.size(), 2u);
}

// Rows deleted by someone else after the period was opened must be inserted again, not lost by an
// update that matches nothing.
TEST_F(SaveTest, RowsRemovedMeanwhileAreWrittenAgainNotLost) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  // Employee 1's concept-1 line and the period row are both removed behind the open period's back.
  ASSERT_TRUE(SQLEXEC("MRec2", "DELETE FROM MRec2 WHERE Legajo = 1 AND Concep = 1", "borrar"));
  ASSERT_TRUE(SQLEXEC("MLiq", "DELETE FROM MLiq", "borrar"));
  CargaRecibo(back, 1);
  back.T2REC()[0]->Suj_Ret = 1200;
  back.T2REC()[0]->lModificado = true;
  GuardaRecibo(back, 1);
  ASSERT_EQ(save(back), SaveResult::Saved);
  ResultSet rows = SQLQUERY("MRec2", "SELECT Suj_Ret FROM MRec2 WHERE Legajo = 1 AND Concep = 1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].get("Suj_Ret").number(), 1200);
  EXPECT_EQ(SQLSELECT("MLiq").size(), 1u);
}

// The trigger makes the history update abort partway through the save, after other tables may
// already have been written.
TEST_F(SaveTest, FailureInTheMiddleLeavesBothDatabasesAsTheyWere) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  ASSERT_TRUE(SQLEXEC(
      "HRec2",
      "CREATE TRIGGER stop_history BEFORE UPDATE ON HRec2 BEGIN SELECT RAISE(ABORT, 'falla'); END",
      "crear"));
  PayrollRunState back = reopen();
  CargaRecibo(back, 2);
  back.T2REC()[0]->Suj_Ret = 2500;
  back.T2REC()[0]->lModificado = true;
  GuardaRecibo(back, 2);
  // GuardaLiquidacion is called directly here, so the question needs an answer queued first.
  ui.answer(kit::MsgAnswer::Yes);  // the question
  const std::string before = all();
  EXPECT_EQ(GuardaLiquidacion(back), SaveResult::Failed);
  // all() matches its snapshot, so every write made before the abort was rolled back in both
  // databases.
  EXPECT_EQ(all(), before);
  EXPECT_FALSE(back.lLiqGuardada);
  // The receipt keeps its modified flag, so a later save still writes it.
  EXPECT_TRUE(back.aRecibos()[1].lModificado);  // the work is still in memory
  EXPECT_TRUE(
      shown("No se pudo guardar la liquidación: la base de datos rechazó uno de los datos (una "
            "regla de la tabla no lo admite). No se grabó ningún dato y los recibos siguen en "
            "pantalla sin guardar, como estaban liquidados. Intente nuevamente una vez resuelto "
            "ese problema."));

  // The retry, once the fault is gone, writes one entry.
  ASSERT_TRUE(SQLEXEC("HRec2", "DROP TRIGGER stop_history", "borrar"));
  ASSERT_EQ(save(back), SaveResult::Saved);
  ResultSet asient = SQLSELECT("Asient");
  ASSERT_EQ(asient.size(), 1u);
  // Employee 1's 1100 plus employee 2's changed 2500 and bonus 200.
  EXPECT_DOUBLE_EQ(asient[0].get("Debe").number(), 3800);  // 1100 + 2500 + 200
  EXPECT_EQ(SQLQUERY("MRec2", "SELECT * FROM MRec2 WHERE Legajo = 2 AND Suj_Ret = 2500").size(),
            1u);
}

// Here the abort happens on the situation insert of a new period. The journal entry written before
// that must be gone, and the period must not keep an entry number.
TEST_F(SaveTest, FailedNewPeriodRemovesTheEntryItWrote) {
  PayrollRunState st = newPeriod();
  ASSERT_TRUE(SQLEXEC(
      "MSitRev",
      "CREATE TRIGGER stop_sit BEFORE INSERT ON MSitRev BEGIN SELECT RAISE(ABORT, 'falla'); END",
      "crear"));
  const std::string before = all();
  EXPECT_EQ(save(st), SaveResult::Failed);
  EXPECT_EQ(all(), before);
  EXPECT_EQ(st.nNroAut, 0);
}

// Another session confirms the period between opening and saving. The save returns Confirmed and
// writes nothing.
TEST_F(SaveTest, PeriodConfirmedMeanwhileIsNotOverwritten) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  ASSERT_TRUE(SQLEXEC("MLiq", "UPDATE MLiq SET Confirm = 1 WHERE NroLiq = 1", "actualizar"));
  CargaRecibo(back, 1);
  back.T2REC()[0]->lModificado = true;
  back.T2REC()[0]->Suj_Ret = 1;
  GuardaRecibo(back, 1);
  const std::string before = all();
  EXPECT_EQ(save(back), SaveResult::Confirmed);
  EXPECT_EQ(all(), before);
  EXPECT_TRUE(shown("la Liquidación fue confirmada con anterioridad"));

  // Known confirmed when opened: refused before the question.
  ui.messages.clear();
  // With the confirmed flag already set in memory, the refusal comes before the question, so the
  // refusal is the only message.
  back.lConfirmada = true;
  EXPECT_EQ(GuardaLiquidacion(back), SaveResult::Confirmed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "la Liquidación fue confirmada con anterioridad");
}

// Three refusals each return their own result: a period number that already exists, an empty
// reference date and a No to the question.
TEST_F(SaveTest, RefusalsWriteNothing) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  const std::string before = all();

  PayrollRunState again = newPeriod();  // a new period with a number that exists
  EXPECT_EQ(save(again), SaveResult::Exists);
  EXPECT_TRUE(shown("El Registro ya existe."));

  PayrollRunState noDate = newPeriod();
  noDate.header.NroLiq = 3;
  // A default Date counts as missing, and GuardaLiquidacion returns NoReferenceDate.
  noDate.header.F_Ref = Date();
  EXPECT_EQ(GuardaLiquidacion(noDate), SaveResult::NoReferenceDate);
  EXPECT_FALSE(noDate.lLiqGuardada);  // leaving still warns: the receipts are not saved

  PayrollRunState declined = newPeriod();
  declined.header.NroLiq = 3;
  // Answering No returns Declined, and the snapshot shows nothing was written.
  ui.answer(kit::MsgAnswer::No);
  EXPECT_EQ(GuardaLiquidacion(declined), SaveResult::Declined);
  EXPECT_EQ(all(), before);
}

TEST_F(SaveTest, AccountOnBothSidesWithEqualAmountsGetsAZeroDebitLine) {
  PayrollRunState st;
  st.header.lAsiento = true;
  for (double cta : {7000.0, 8000.0}) {
    auto l = newConceptLine();
    l->Legajo = 1;
    // 7000 / 100 and 8000 / 100 give concepts 70 and 80.
    l->Concep = cta / 100;
    l->Suj_Ret = 150;
    l->CtaDebe = cta == 7000 ? 7000 : 9000;
    l->CtaHaber = cta == 7000 ? 9100 : 7000;
    st.aTmpRec().push_back(l);
  }
  SavePlan plan = planSave(st, {}, true);
  ASSERT_EQ(plan.entry.cuentas.size(), 3u);
  EXPECT_EQ(plan.entry.cuentas[0], (std::pair<double, double>{7000, 0}));
  EXPECT_EQ(plan.entry.debe, 300);
  EXPECT_EQ(plan.entry.haber, 300);
}

using JournalEntryCorrections = SaveTest;

// The books hold entries with the period's mark that no period row points to (the period never
// got its NroAut), one of them twice. Saving the period replaces the first of them; the period's
// mark ends on one entry.
TEST_F(JournalEntryCorrections, SavingAfterACrashBetweenTheCommitsLeavesOneEntry) {
  // An entry with period 1's mark is written directly, then copied as entry 2 with a movement of
  // its own, while no MLiq row exists yet.
  PayrollRunState st = newPeriod();
  const SavePlan plan = planSave(st, {}, true);
  double nroAsi = 0, nroAut = 0;
  ASSERT_TRUE(writeJournalEntry(plan.entry, marcaAsiento(1), st.header.F_Ref, "x", nroAsi, nroAut));
  ASSERT_TRUE(SQLEXEC("Asient",
                      "INSERT INTO Asient (NroAsi, NroAut, MarcaAut) SELECT 2, 2, MarcaAut FROM "
                      "Asient WHERE NroAsi = 1",
                      "duplicar"));
  ASSERT_TRUE(SQLEXEC("MovAsie",
                      "INSERT INTO MovAsie (NroAsi, Anali, DH, Importe) VALUES (2, 1, 1, 5)",
                      "duplicar"));
  ASSERT_EQ(SQLSELECT("Asient").size(), 2u);
  ASSERT_TRUE(SQLSELECT("MLiq").empty());

  // The save must reuse entry 1, drop the duplicate and its movement, and store the entry's NroAut
  // in the period row.
  ASSERT_EQ(save(st), SaveResult::Saved);
  ResultSet asient = SQLSELECT("Asient");
  ASSERT_EQ(asient.size(), 1u);
  EXPECT_EQ(asient[0].get("MarcaAut").text(), marcaAsiento(1));
  EXPECT_EQ(asient[0].get("NroAsi").number(), 1);
  EXPECT_EQ(SQLSELECT("MLiq").front().get("NroAut").number(), asient[0].get("NroAut").number());
  ResultSet mov = SQLQUERY("MovAsie", "SELECT NroAsi FROM MovAsie");
  ASSERT_EQ(mov.size(), 2u);
  // Both remaining movements belong to entry 1, so the duplicate's 5.00 movement is gone.
  for (const Row& m : mov) EXPECT_EQ(m.get("NroAsi").number(), 1);

  // Another period's entry is left alone.
  PayrollRunState second = newPeriod();
  second.header.NroLiq = 2;
  ASSERT_EQ(save(second), SaveResult::Saved);
  EXPECT_EQ(SQLSELECT("Asient").size(), 2u);
}

// A negative line posts its signed amount: −5000.00 of earnings beside 300.00 on the same
// accounts is a net credit of 4700.00 on the wages account, and the entry balances.
TEST_F(JournalEntryCorrections, NegativeLinesPostTheSignedSumOfEachAccount) {
  PayrollRunState st;
  st.header.lAsiento = true;
  // Both lines post to debit 5100 and credit 2100, with amounts of -5000 and 300.
  for (double amount : {-5000.0, 300.0}) {
    auto l = newConceptLine();
    l->Legajo = 1;
    l->Concep = amount < 0 ? 1 : 2;
    l->Suj_Ret = amount;
    l->CtaDebe = 5100;
    l->CtaHaber = 2100;
    st.aTmpRec().push_back(l);
  }
  SavePlan plan = planSave(st, {}, true);
  EXPECT_EQ(plan.entry.debe, plan.entry.haber);
  double nroAsi = 0, nroAut = 0;
  ASSERT_TRUE(writeJournalEntry(plan.entry, marcaAsiento(1), Date::fromYmd(2024, 1, 31), "x",
                                nroAsi, nroAut));
  ResultSet mov = SQLQUERY("MovAsie", "SELECT Anali, DH, Importe FROM MovAsie ORDER BY AutoIncre");
  ASSERT_EQ(mov.size(), 2u);
  EXPECT_EQ(mov[0].get("Anali").number(), 5100);
  // The debit account sums to -5000 + 300 = -4700. A negative sum goes to the other side, so 5100
  // gets DH 2 for 4700, and 2100, whose credit sums to -4700, gets DH 1.
  EXPECT_EQ(mov[0].get("DH").number(), 2);
  EXPECT_EQ(mov[0].get("Importe").number(), 4700);
  EXPECT_EQ(mov[1].get("Anali").number(), 2100);
  EXPECT_EQ(mov[1].get("DH").number(), 1);
  EXPECT_EQ(mov[1].get("Importe").number(), 4700);
  const Row asient = SQLSELECT("Asient").front();
  EXPECT_EQ(asient.get("Debe").number(), asient.get("Haber").number());
}

TEST_F(SaveTest, AccountSumThatCancelsOutIsAZeroDebitLine) {
  // Amounts that cancel out only up to the binary noise of their sum.
  JournalEntry entry;
  // In doubles, 0.3 - 0.1 - 0.2 is a tiny negative and 0.1 + 0.2 - 0.3 a tiny positive. Both must
  // be written as zero on the debit side, while -12.5 becomes a credit of 12.5.
  entry.cuentas = {{7000, 0.3 - 0.1 - 0.2}, {8000, 0.1 + 0.2 - 0.3}, {9000, -12.5}};
  double nroAsi = 0, nroAut = 0;
  ASSERT_TRUE(
      writeJournalEntry(entry, marcaAsiento(1), Date::fromYmd(2024, 1, 31), "x", nroAsi, nroAut));
  ResultSet mov = SQLQUERY("MovAsie", "SELECT Anali, DH, Importe FROM MovAsie ORDER BY AutoIncre");
  ASSERT_EQ(mov.size(), 3u);
  const double expected[][3] = {{7000, 1, 0}, {8000, 1, 0}, {9000, 2, 12.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mov[i].get("Anali").number(), expected[i][0]);
    EXPECT_EQ(mov[i].get("DH").number(), expected[i][1]);
    EXPECT_DOUBLE_EQ(mov[i].get("Importe").number(), expected[i][2]);
  }
}

// Employee 1 gets a second bonus line of 250 beside the existing 100. Both must be stored with
// their own amounts and not merged by concept.
TEST_F(SaveTest, TwoStoredLinesOfOneConceptKeepTheirOwnAmounts) {
  PayrollRunState st = newPeriod();
  ConceptTable conceptos;
  addLine(st, conceptos, 1, kPresentismo, 250);
  CargaRecibo(st, 1);
  GuardaRecibo(st, 1);
  ASSERT_EQ(save(st), SaveResult::Saved);

  auto amounts = [] {
    std::vector<double> out;
    for (const Row& r :
         SQLQUERY("MRec2", "SELECT Suj_Ret FROM MRec2 WHERE Legajo = 1 AND Concep = " +
                               std::to_string(int(kPresentismo)) + " ORDER BY Suj_Ret"))
      out.push_back(r.get("Suj_Ret").number());
    return out;
  };
  ASSERT_EQ(amounts(), (std::vector<double>{100, 250}));
  // The history keeps one row per concept, with the later line.
  ResultSet history = SQLQUERY("HRec2", "SELECT Suj_Ret FROM HRec2 WHERE Legajo = 1 AND Concep = " +
                                            std::to_string(int(kPresentismo)));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_DOUBLE_EQ(history[0].get("Suj_Ret").number(), 250);

  // Each case reopens the period the previous case saved: {100, 250} becomes {120, 250}, then both
  // are changed to {130, 260}, then the 130 line is deleted, leaving {260}.
  struct Case {
    const char* what;
    double first, second;  // new amount of each line; -1 deletes the line
    std::vector<double> stored;
  } cases[] = {
      {"one line changed", 120, 250, {120, 250}},
      {"both changed", 130, 260, {130, 260}},
      {"one line deleted", -1, 260, {260}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PayrollRunState back = reopen();
    std::vector<ConceptLinePtr> pair;
    for (auto& l : back.aTmpRec())
      if (l->Legajo == 1 && l->Concep == kPresentismo) pair.push_back(l);
    ASSERT_EQ(pair.size(), 2u);
    // Sorting by amount makes pair[0] the lower line, which lines it up with first in each case.
    std::sort(pair.begin(), pair.end(), [](auto& a, auto& b) { return a->Suj_Ret < b->Suj_Ret; });
    const double wanted[] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
      // A line already at its wanted amount is left unmarked, so only real changes are written.
      if (wanted[i] == pair[i]->Suj_Ret) continue;
      pair[i]->lModificado = true;
      // nBaja set to 1 deletes the line instead of changing its amount.
      if (wanted[i] < 0)
        pair[i]->nBaja = 1;
      else
        pair[i]->Suj_Ret = pair[i]->Import = wanted[i];
    }
    CargaRecibo(back, 1);
    GuardaRecibo(back, 1);
    ASSERT_EQ(save(back), SaveResult::Saved);
    EXPECT_EQ(amounts(), c.stored);
  }
}

// When a leave is taken into the period it gets the period's number, a receipt flagged
// lActualizaCat writes its basic pay into Temple, and HRec false keeps the history table empty.
TEST_F(SaveTest, LeavesAndCategoryBasicPayAreWritten) {
  insert("Licen", Row{{"Cod", 1},
                      {"Concep", 600},
                      {"F_Ini", Date::fromYmd(2024, 1, 10)},
                      {"F_Fin", Date::fromYmd(2024, 1, 14)},
                      {"Dias", 5},
                      {"NroLiq", 0}});
  PayrollRunState st = newPeriod();
  st.aLicen = SQLSELECT("Licen");
  addLine(st, ConceptTable(), 1, 600, 0);  // the leave's line, as taking the leaves adds it
  // Only employee 1 is flagged, so employee 2's basic pay stays at 2000.
  st.aRecibos()[0].lActualizaCat = true;
  st.aRecibos()[0].cFormulaCat = "1500";
  st.aRecibos()[0].Basico = 1500;
  st.header.HRec = false;
  ASSERT_EQ(save(st), SaveResult::Saved);
  EXPECT_EQ(SQLSELECT("Licen").front().get("NroLiq").number(), 1);
  EXPECT_EQ(SQLSELECT("Temple", {"Basico"}, Row{{"Cod", 1}}).front().get("Basico").number(), 1500);
  EXPECT_EQ(SQLSELECT("Temple", {"Basico"}, Row{{"Cod", 2}}).front().get("Basico").number(), 2000);
  EXPECT_TRUE(SQLSELECT("HRec2").empty());  // history not kept
}

// 1000 employees times 30 lines gives 30000 rows written in one save.
TEST_F(SaveTest, ThousandEmployeesOfThirtyLinesSaveInOneGoAndReadBack) {
  PayrollRunState st;
  st.header.NroLiq = 9;
  st.header.F_Ref = Date::fromYmd(2024, 3, 31);
  double expected = 0;
  for (int leg = 1; leg <= 1000; ++leg) {
    ReceiptHeader h;
    h.Legajo = leg;
    h.lModificado = true;
    st.aRecibos().push_back(h);
    for (int c = 1; c <= 30; ++c) {
      auto l = newConceptLine();
      l->Legajo = leg;
      l->Concep = c;
      l->TipCon = 1;
      // Suj_Ret is leg + c / 100, so the expected sum is 30 × 500500 + 1000 × 4.65 = 15019650.
      l->Suj_Ret = leg + c / 100.0;
      expected += l->Suj_Ret;
      st.aTmpRec().push_back(l);
    }
  }
  // The lines are appended employee by employee and then passed through ordenaTmpRec before the
  // save.
  ordenaTmpRec(st.lists);
  ASSERT_EQ(save(st), SaveResult::Saved);
  ResultSet sum =
      SQLQUERY("MRec2", "SELECT COUNT(*) AS N, SUM(Suj_Ret) AS S FROM MRec2 WHERE NroLiq = 9");
  EXPECT_EQ(sum.front().get("N").text(), "30000");
  // SQL sums in its own order, so the total is parsed from text and compared within 1e-6 instead
  // of exactly.
  EXPECT_NEAR(std::atof(sum.front().get("S").text().c_str()), expected, 1e-6);
  EXPECT_EQ(SQLQUERY("HRec2", "SELECT COUNT(*) AS N FROM HRec2").front().get("N").text(), "30000");
  EXPECT_EQ(SQLQUERY("MRec", "SELECT COUNT(*) AS N FROM MRec").front().get("N").text(), "1000");
  // reopen(9) loads period 9 rather than the default, and every line must come back.
  PayrollRunState back = reopen(9);
  EXPECT_EQ(back.aTmpRec().size(), 30000u);
}

}  // namespace
}  // namespace rd

namespace rd {
namespace {

// The period window, offscreen: disabled while the save runs, enabled again when the user is to
// go on working in it.
TEST_F(SaveTest, PeriodWindowIsEnabledAgainAfterARefusal) {
  // A hidden GUI session defines the period window, so the save can disable and enable it by name.
  kit::startGui();
  kit::WindowSpec spec;
  spec.name = "Form_Sj01_Child";
  ASSERT_TRUE(kit::defineWindow(spec));
  kit::endDefine();
  kit::setWindowProperty("Form_Sj01_Child", "Visible", true);

  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  // After a successful save the window stays disabled.
  EXPECT_FALSE(kit::getWindowProperty("Form_Sj01_Child", "Enabled").logical());  // it closes now

  // The window is enabled again by hand so the next check can show that the refusal itself leaves
  // it enabled.
  kit::setWindowProperty("Form_Sj01_Child", "Enabled", true);
  PayrollRunState again = newPeriod();
  EXPECT_EQ(save(again), SaveResult::Exists);
  EXPECT_TRUE(shown("El Registro ya existe."));
  EXPECT_TRUE(kit::getWindowProperty("Form_Sj01_Child", "Enabled").logical());
  // The window is released so later tests start without it.
  kit::release("Form_Sj01_Child");
}

}  // namespace
}  // namespace rd
