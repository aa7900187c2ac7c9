#pragma once

// The report "Ganancias 4ta Categoría: Detalle del cálculo": the income-tax computation of every
// receipt of the open period in a range of employees, one page (or one block of the sheet) per
// employee.

#include "forms/listing/form_listado.h"
#include "payroll/run/model/run_state.h"

namespace rd {

class Sj01Gcias;

class GciasListado : public FormListado {
 public:
  GciasListado(Sj01Gcias& gcias, PayrollRunState& run);

  // The range dialog "Form_10", or the message that the period does not count for income tax.
  void Gcias_Imprime();
  // Computes the receipts of the range and prints their detail.
  void Gcias_ConfirmaImpresion();

  void Datos() override;
  void Informe() override { Gcias_ConfirmaImpresion(); }

 private:
  Sj01Gcias& gcias_;
  PayrollRunState& run_;
};

}  // namespace rd
