#pragma once

// Contrato: the company's employment-contract model ("Modelo de Contrato") and its printing for
// the employees of a payroll period. The editor "oForm" edits the model text and its print
// settings; the dialog "Form_11" ("Impresión de Contratos") prints one filled contract, in the
// chosen number of copies, for every receipt of the period whose employee is in the range.

#include <string>
#include <vector>

#include "forms/abml/form_abml.h"
#include "payroll/employees/contract/contract_text.h"

namespace rd {

class Contrato : public FormABML {
 public:
  static constexpr const char* kEditor = "oForm";
  static constexpr const char* kDialog = "Form_11";
  static constexpr const char* kText = "Texto";

  Contrato();

  // The editor; returns when it closes.
  Value New(bool lAbmMode = true) override;
  // The model text ("" when the file does not exist); an empty setting becomes the default name.
  std::string LeeContrato();
  // The placeholder pick list; the chosen word goes in at the caret with a blank at each side.
  void AgregaVariable();
  // Stores the print settings and the model and closes the editor; false (the editor stays open
  // with its text) when the model or the settings could not be written.
  bool Guarda();
  // The print dialog over the period's receipts; returns when it closes.
  void Imprime(const std::vector<ContractEmployee>& aRecibos, const std::string& cPerPago,
               const std::string& cNomLiq);
  // The printing (the dialog's confirm).
  void ConfirmaImpresion();

  std::vector<std::string> aVariables;

 private:
  std::vector<ContractEmployee> receipts_;
  std::string perPago_, nomLiq_;
};

}  // namespace rd
