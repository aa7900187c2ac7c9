/*
 * Builds a concept's evaluation order key and copies a concept's definition row into a
 * ConceptLine, computing nOrden from the copied type.
 */
#include "payroll/run/model/concept_data.h"

namespace rd {

double CLASIFORDENCONCEPTOS(double tipCon, double concep) {
  // Example: type 10 with concept 5 gives 99980005, and type 9 with concept 5 gives 99990005.
  double type = tipCon == 9 ? 9999 : tipCon == 10 ? 9998 : tipCon;
  return type * 10000 + concep;
}

void copiaDatosConcepto(ConceptLine& line, double concep, const Row* r) {
  line.Concep = concep;
  // Without a row, every field but Concep keeps its previous value, nOrden included.
  if (r == nullptr) return;
  line.Nom = r->get("Nom").text();
  line.TipCon = r->get("TipCon").number();
  line.IndRec = r->get("IndRec").number();
  line.ValGen = r->get("ValGen").number();
  line.Gcias = r->get("Gcias").number();
  line.CtaDebe = r->get("CtaDebe").number();
  line.CtaHaber = r->get("CtaHaber").number();
  line.InfCan = r->get("InfCan").logical();
  line.InfUni = r->get("InfUni").logical();
  line.Formula = r->get("Formula").text();
  line.FormuCant = r->get("FormuCant").text();
  line.FormuUnit = r->get("FormuUnit").text();
  line.nOrden = CLASIFORDENCONCEPTOS(line.TipCon, concep);
  line.Tope = r->get("Tope").number();
  line.Proporcionar = r->get("Proporcionar").logical();
}

}  // namespace rd
