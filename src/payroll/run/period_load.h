#pragma once

// Loading a stored payroll period into memory, or copying another period's receipts as new ones.

#include <map>
#include <string>
#include <vector>

#include "payroll/run/model/run_state.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {

// The concept table read once, by code; lines of a whole period take their concept data here.
class ConceptTable {
 public:
  ConceptTable();
  // The TConce row of the code, or null when the concept does not exist.
  const Row* find(double concep) const;
  // A new line of the concept as newConceptLine and copiaDatosConcepto make it, copied from one
  // made once per concept: a period's lines would otherwise look up each column of the
  // concept's row for every line.
  ConceptLinePtr nuevaLinea(double concep) const;

 private:
  std::map<double, Row> rows_;
  std::map<double, ConceptLine> lines_;
};

// Copies the quantity, unit value, entered amount and result columns of an MRec2 or HRec2 row
// into a line.
void lineAmountsFromRow(ConceptLine& line, const Row& r);
// The columns of an MRec2 or HRec2 row that a line is loaded from: employee, concept and those
// lineAmountsFromRow copies.
extern const std::vector<std::string> kColumnasLinea;

// Appends the stored lines of period `nroLiq` (MRec2) with their concepts' data, in storage order;
// with `copy` as new lines of the open period. False when a read failed (it was reported): then
// no line is appended.
bool cargaLineasLiq(ConceptLines& lines, double nroLiq, bool copy = false);

// Days worked and the three situations with their start days, from the employee's MSitRev row.
void situacionesDeFila(ReceiptHeader& h, const Row& msitrev);

// Loads the receipts and lines of period `nroLiq` (Sj01:CargaMovsLiq). With `copy` the receipts
// of that period come in as new receipts of the open one: the user is asked first; No clears
// the copy-from number; Yes locks it (a period copies at most once). Nothing happens when the
// number is 0, the open period already has receipts, a load or evaluation is under way, or (when
// copying) the copy is locked. False when a read failed (it was reported): then the period holds
// no receipt and no line, never part of them.
bool CargaMovsLiq(PayrollRunState& st, double nroLiq, Date fRef, bool copy = false);

}  // namespace rd
