#pragma once

// Building one receipt's working list from the period's lines and storing it back, with the
// receipt totals. These are the steps every editing path of the run follows:
// CargaRecibo (employee) -> change T2REC -> LiqFormulas -> GuardaRecibo (position).

#include <string>

#include "payroll/run/model/run_state.h"

namespace rd {

// Sorts aTmpRec by employee number (stable, so one employee's lines keep their order) and
// renumbers element 14 of every line to its new 1-based position.
void ordenaTmpRec(ReceiptLists& lists);
// Adds new lines of one employee after the lines aTmpRec holds for that employee, keeping the
// list's order and positions as ordenaTmpRec would leave them, without sorting it again.
void insertaLineasDelLegajo(ReceiptLists& lists, ConceptLines added);
// Appends lines of any employees and puts aTmpRec in the order and positions that ordenaTmpRec
// would give it, merging them in rather than sorting the whole list again.
void agregaLineas(ReceiptLists& lists, ConceptLines added);

// 1-based position of the employee's receipt in aRecibos, 0 when there is none.
int posicionRecibo(const ReceiptHeaders& recibos, double legajo);

// Rebuilds T2REC with every line of aTmpRec of the employee (deleted ones included), ascending
// by order key. With `refresh` the lines grid of the receipt window is redrawn at its first row.
void CargaRecibo(PayrollRunState& st, double legajo, bool refresh = false);

// Sums of the result columns over the active lines, exact to the cent (each addend rounded to
// 2 decimals, summed in cents).
struct LineTotals {
  double Suj_Ret = 0, Sal_Fam = 0, Hab_Exe = 0, Retenc = 0, Redond = 0, Vaca = 0, Agui = 0;
  // Suj_Ret + Sal_Fam + Hab_Exe - Retenc + Redond.
  double total() const;
};
LineTotals totalesLineas(const ConceptLines& lines);

// Marks the header changed and gives it the totals of its lines, as GuardaRecibo does.
void totalesAlEncabezado(ReceiptHeader& h, const ConceptLines& lines);

// The receipt window's own fields that GuardaRecibo takes when that window is open.
struct ReceiptWindowFields {
  double diasTra = 0;
  std::string sitRev[3];      // codes of the situations chosen in the three combo boxes
  int iniRev[3] = {0, 0, 0};  // the three start days (0 = empty)
  int operacionPos = 1;       // 1-based position chosen in the operation combo box
  std::string notas;
  std::string nombreSituacionActual;  // name of the header's current situation, for the message
};

// Stores T2REC back into aTmpRec and recomputes the header totals of the receipt at `position`
// (1-based). New lines (not yet in aTmpRec) are appended; the others are the very records of
// aTmpRec and need no copying, so a store never touches another receipt's lines. With the
// receipt window's fields the situation checks run (warnings only) and the fields are taken.
// Does nothing for position 0 or an empty T2REC.
void GuardaRecibo(PayrollRunState& st, int position, const ReceiptWindowFields* window = nullptr);

// Shows the totals of a list of lines in the receipt window's labels (two-decimal picture) and
// gives the labels with their texts.
struct TotalLabel {
  std::string control;
  std::string text;
};
std::vector<TotalLabel> SJ01TOTALESREC(const ConceptLines& lines);

// The period window, and the window that shows a receipt's lines with its lines grid.
inline constexpr const char* kFormPeriodo = "Form_Sj01_Child";
inline constexpr const char* kFormRecibo = "Form_Recibo";
inline constexpr const char* kGridLineas = "Grid_2";

}  // namespace rd
