/*
 * Collects the number, name, category name, address and CUIL of each receipt of the open period
 * not marked deleted, and hands them with the header's Per_Pago and NomLiq to the contract
 * printout.
 */
#include "payroll/run/windows/period_contracts.h"

#include "payroll/employees/contract/contrato.h"
#include "payroll/run/model/run_state.h"

namespace rd {

void printPeriodContracts(PayrollRunState& run) {
  std::vector<ContractEmployee> employees;
  for (const ReceiptHeader& r : run.aRecibos()) {
    if (r.nBaja != 0) continue;
    employees.push_back({r.Legajo, r.Nom, r.cNomCat, r.Dom, r.CUIL});
  }
  Contrato().Imprime(employees, run.header.Per_Pago, run.header.NomLiq);
}

}  // namespace rd
