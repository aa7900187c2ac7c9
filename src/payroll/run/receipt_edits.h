#pragma once

// Operations of the run window on the receipts in memory: lines from the concept history,
// leave records, reloading employee and concept data, deleting and re-enabling a receipt.

#include <functional>

#include "payroll/run/model/run_state.h"
#include "value/row.h"

namespace rd {

class ConceptTable;

// Evaluates the receipt held in T2REC (the receipt evaluation of the formula engine).
using EvaluaRecibo = std::function<void(PayrollRunState&)>;

// Adds the employee's permanent concepts from the concept history (HRec2) as new lines of an
// active receipt; with history rows, the receipt also gets 30 days worked (when new receipts do)
// and the notes of its receipt in the notes period. `conceptos`, when given, serves the concept
// rows (one read for many receipts); otherwise they are read for this receipt. Always true.
bool CargoHRec2(PayrollRunState& st, ReceiptHeader& h, const ConceptTable* conceptos = nullptr);
// What CargoHRec2 does with the employee's HRec2 rows already read, except that the new lines
// are given back instead of joining aTmpRec, for a caller that adds many receipts and joins all
// their lines at once.
ConceptLines lineasDeHistoria(PayrollRunState& st, ReceiptHeader& h, const ResultSet& history,
                              const ConceptTable* conceptos);

// Takes the leave records that start in the reference date's month into the receipts, after the
// user agrees, evaluating and storing each receipt that gets one.
void CargaLicencias(PayrollRunState& st, const EvaluaRecibo& liquidar);
// Whether a leave taken into the period is paid by what the save writes: its employee's receipt
// and the line of its concept are both active. Only such leaves are stamped with the period; the
// others stay free for a later one.
bool licenciaLiquidada(const PayrollRunState& st, const Row& leave);

// Reloads one header (1-based position) from the employee file, then tells the user.
void RecargaTempleRecibo(PayrollRunState& st, int position);
// Reloads every header from the employee file.
void RecargaTempleRecibos(PayrollRunState& st);
// Copies the concept definitions again into every line of the period.
void RecargaDatosConceptos(PayrollRunState& st);

// Deletes (or re-enables, when deleted) the receipt at the 1-based position after the user
// confirms, with every line of its employee. True when it changed.
bool BajaRecibo(PayrollRunState& st, int position);

}  // namespace rd
