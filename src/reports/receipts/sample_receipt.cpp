/*
 * Builds the fictitious receipt the layout previews draw: a header with fixed employee data and
 * totals, and six concept lines made by a local helper. The totals match the lines: 953.22 + 79.44
 * = 1032.66 subject to deductions, 30.98 + 20.30 + 30.98 = 82.26 deducted, and 0.60 of rounding
 * give the net of 951.
 */
#include "reports/receipts/sample_receipt.h"

namespace rd {

namespace {

// Every line belongs to employee 1. The sort key puts the concept type before the code, so concept
// 402 of type 4 gets 40402.
ConceptLinePtr line(double concep, const char* nom, double tipCon) {
  ConceptLinePtr l = newConceptLine();
  l->Legajo = 1;
  l->Concep = concep;
  l->Nom = nom;
  l->TipCon = tipCon;
  l->nOrden = tipCon * 10000 + concep;
  return l;
}

}  // namespace

ConceptLines SJRECIBOFICTICIO(ReceiptHeader& h) {
  // The header is reset first so nothing of a previous receipt remains.
  h = ReceiptHeader();
  h.lModificado = true;
  h.Legajo = 1;
  h.Nom = "Fernandez Maria Laura";
  h.Suj_Ret = 1032.66;
  h.Tot_Ret = 82.26;
  h.Redond = 0.60;
  h.Total = 951;
  h.Nro_Rec = 15;
  h.F_Ing = Date::fromYmd(2000, 1, 1);
  h.F_Rec = Date::fromYmd(2000, 1, 1);
  h.Basico = 953.22;
  h.Pago = 1;
  h.Reb_Prom = 1;
  h.Cat = 1;
  h.Sec = 999;
  h.Car = 1;
  h.Lug = 1;
  h.cNomCat = "Administrativo";
  h.cNomSec = "Campo";
  h.cNomCar = "Encargado";
  h.cNomLug = "Casa Central";
  h.CUIL = "27-23456789-4";
  h.Dom = "Av. San Martin 1234";
  h.CodObra = 1;
  h.cNomObra = "Obra Social del Personal de Empresas Agropecuarias";
  h.AFJP = "1";
  h.cNomAFJP = "Sistema Integrado Previsional Argentino";
  h.CBU = "0110599520000012345678";
  h.Suc = 1;
  h.Notas =
      "Vacaciones del 02-01 al 16-01.\nAnticipo descontado en la quincena.\nSaldo a favor "
      "del empleado.";

  ConceptLinePtr salary = line(1, "Sueldo/Jornal", 1);
  salary->Unidad = 1;
  salary->ValUni = 953.22;
  salary->Suj_Ret = 953.22;
  ConceptLinePtr attendance = line(2, "Presentismo", 1);
  attendance->ValUni = 79.44;
  attendance->Suj_Ret = 79.44;
  ConceptLinePtr pension = line(402, "I.N.N.S.J.P.", 4);
  pension->Retenc = 30.98;
  ConceptLinePtr union_ = line(410, "Cuota Sindicato", 4);
  union_->Retenc = 20.30;
  ConceptLinePtr health = line(505, "Obra Social", 4);
  health->Retenc = 30.98;
  ConceptLinePtr rounding = line(9999, "Redondeo", 9);
  // The type-based key would be 99999; this one, 99999999, is larger than the key of any other
  // line here.
  rounding->nOrden = 9999 * 10000 + 9999;
  rounding->Redond = 0.60;
  return {salary, attendance, pension, union_, health, rounding};
}

}  // namespace rd
