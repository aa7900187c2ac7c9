#pragma once

// Saving the open payroll period (Sj01:GuardaLiquidacion): the changed receipts, lines, concept
// history, employment situations, leave records and employees' basic pay, then the period row,
// all in one transaction on the company database; and the period's journal entry in the linked
// accounting database, committed after it (see journal_pending.h).

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "payroll/run/model/run_state.h"
#include "value/row.h"

namespace rd {

// The entry mark of a period: "MLIQ." + the number in six digits, left-padded with "0" to 30.
std::string marcaAsiento(double nroLiq);

// A stored row of the period's receipts, lines or concept history: its employee and concept (0
// for a receipt); the period number is the same for all.
struct StoredKey {
  double legajo = 0;
  double concep = 0;
};

// The writes of a table with a row per receipt or line (MRec from headers, MRec2 and HRec2 from
// lines): the records whose rows are inserted, those whose rows are updated with their keys, and
// keys to delete. Rows are made from the records a few hundred at a time while they are written,
// so that a large period is never held a second time as rows.
template <class Record>
struct PeriodWrites {
  std::vector<const Record*> inserts;
  std::vector<const Record*> updates;
  std::vector<StoredKey> updateKeys;
  std::vector<StoredKey> deleteKeys;
  bool empty() const { return inserts.empty() && updates.empty() && deleteKeys.empty(); }
};

// One kind of write to one table: rows to insert, rows to update with their keys, keys to delete.
struct TableWrites {
  std::vector<Row> inserts;
  std::vector<Row> updates;
  std::vector<Row> updateKeys;
  std::vector<Row> deleteKeys;
  bool empty() const { return inserts.empty() && updates.empty() && deleteKeys.empty(); }
};

// The journal entry of the period: totals and the sum of each account in order of first use.
struct JournalEntry {
  double debe = 0;   // postings of positive amounts
  double haber = 0;  // postings of negative amounts, as positive amounts
  std::vector<std::pair<double, double>> cuentas;  // account, signed sum (debit +, credit -)
};

// Every write of a save, prepared from the flags of the receipts and lines in memory.
struct SavePlan {
  PeriodWrites<ReceiptHeader> mrec;
  PeriodWrites<ConceptLine> mrec2, hrec2;
  TableWrites msitrev, licen, temple;
  Row mliq;
  bool withEntry = false;
  JournalEntry entry;
};

// (Legajo, Concep) keys of the concept history.
using HistoryKeys = std::set<std::pair<double, double>>;
// Whether the concept history holds a row of the employee and concept now; none = no rows.
using StoredHistory = std::function<bool(double legajo, double concep)>;
// Whether the header's month holds a situation (MSitRev) of the employee now; none = no rows.
using StoredSituations = std::function<bool(double legajo)>;

// The rows written for a receipt (MRec) and for a line (MRec2, and HRec2 with the same columns).
Row mrecRow(const PayrollRunState& st, const ReceiptHeader& h);
// What the update of a stored receipt's row sets: the whole row of a changed receipt; only the
// period columns of one written for them alone, so that its other stored values stay.
Row mrecUpdateRow(const PayrollRunState& st, const ReceiptHeader& h);
Row lineRow(double nroLiq, const ConceptLine& l);
// What the update of a stored line (MRec2) sets: lineRow without the period and the employee,
// which the row found by them holds already, and without the concept while it is the one
// stored, so that the index led by those columns is left as it is.
Row lineUpdateRow(const ConceptLine& l);

// Adds an active line's result to the entry, on its debit account and, with the opposite sign, on
// its credit account.
void addEntryLine(JournalEntry& e, const ConceptLine& l);

// Builds the plan. `history` tells the HRec2 keys stored now (used only with the history kept);
// `withEntry` is the accounting link with "CKB_Asiento" ticked; `stampedLeaves` are the Licen rows
// that earlier saves of this period stamped with it; `situations` tells the employees whose
// situation the header's month holds now.
SavePlan planSave(const PayrollRunState& st, const StoredHistory& history, bool withEntry,
                  const std::vector<Row>& stampedLeaves = {},
                  const StoredSituations& situations = {});

// Result of a save, for the window: it closes on Saved and Confirmed; on every other result it
// is enabled again with the work still in memory.
enum class SaveResult { Saved, Confirmed, NoReferenceDate, Declined, Exists, Failed };

// The save, with its questions and messages. On success the in-memory flags become those of a
// period just read back (stored, unmodified), and the receipt counter is written to the company
// settings. On any failure nothing of the period is written, in either database. An entry whose
// own commit fails after the period's is left pending and written at the next opening of the
// company (the period counts as saved).
SaveResult GuardaLiquidacion(PayrollRunState& st);

}  // namespace rd
