#pragma once

#include <string>
#include <vector>

#include "payroll/run/model/receipt_model.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {

// The header fields of an open payroll period (page 1 of the period window; one MLiq row).
struct PeriodHeader {
  double NroLiq = 0;          // period number
  double NroLiqLibroLey = 0;  // number in the digital wage book
  std::string NomLiq;         // description
  Date F_Ref;                 // reference date (last day of the fortnight or month)
  std::string Period;         // period of the last pension deposit
  std::string Banco;          // bank of that deposit
  Date Ult_Dep;               // date of that deposit
  double Per_Liq = 3;         // period type ("Período Liquidado"), 3 = "Mes"
  Date F_Pago;                // payment date
  Date FRubrica;              // date of the wage book's rubric
  std::string Per_Pago;       // payment period text printed on receipts
  bool HRec = true;           // keep the concept history ("CKB_HRec")
  bool lMejRemSem = true;     // counts for the SAC
  bool lGanancias = true;     // counts for the income tax
  bool lAsiento = false;      // post a journal entry ("CKB_Asiento")
  double DesdeNroLiq = 0;     // period the receipts were copied from (0 = none)
  double NroLiqNotas = 0;     // period whose receipt notes new receipts copy (0 = none)

  friend bool operator==(const PeriodHeader&, const PeriodHeader&) = default;
};

inline EvaluationInputs evaluationInputsOf(const PeriodHeader& h) {
  return {h.F_Ref, h.F_Pago, h.NroLiq, h.lMejRemSem, h.lGanancias};
}

inline StoredPeriodColumns storedColumnsOf(const PeriodHeader& h) {
  return {h.NroLiq, h.F_Ref, h.Per_Liq};
}

// Everything the payroll-run window keeps about its open period: the receipts and lines in
// memory, the leave records taken into them and the run's flags. The run window owns one; the
// loading, evaluation and saving code works on it.
struct PayrollRunState {
  ReceiptLists lists;
  std::vector<Row> aLicen;  // Licen rows taken into the period; stamped with NroLiq at save
  PeriodHeader header;
  bool lConfirmada = false;      // the period's Confirm flag as read when it was opened
  bool lNueva = true;            // the period was created in this window (not opened)
  bool l30DiasSitRev = true;     // new receipts get 30 days worked
  bool lModif = false;           // the receipt window has unsaved changes
  bool lValidando = false;       // a load or evaluation is under way; re-entrant calls return
  bool lLiqGuardada = false;     // the period was saved (or need not be)
  bool lDentroLiq = false;       // a period window is open
  bool lCopiaBloqueada = false;  // the receipts were copied from another period (box disabled)
  int nPosGrid1 = -1;            // receipt shown last; -1 forces a reload
  double nNroAsi = 0;            // journal entry number of the period
  double nNroAut = 0;            // its automatic number
  std::string cMarcaAut;         // its mark

  ReceiptHeaders& aRecibos() { return lists.aRecibos; }
  ConceptLines& aTmpRec() { return lists.aTmpRec; }
  ConceptLines& T2REC() { return lists.T2REC; }
};

}  // namespace rd
