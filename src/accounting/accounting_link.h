#pragma once

// The link of the open payroll company to a company and fiscal year of the accounting product
// ("Conexión con Contabilidad"), the fiscal-year guard of the chart of accounts and the
// debit/credit vocabulary.
//
// Link dialog: modal window "oForm" with the check box "CKB_Asientos", the combo boxes
// "CuitOtraEmpresa" (accounting companies) and "Ejercicio" (fiscal years of the chosen company),
// the text box "DescAsieSJ" and the buttons "Confirma" and "Salir"; F10 confirms. Confirming
// stores the link in the company's [Contabilidad] section and ends the program: the link takes
// effect at the next start.

#include <string>
#include <vector>

#include "accounting/accounting_years.h"
#include "forms/base/form_base.h"

namespace rd {

class SjContabilidad : public FormBase {
 public:
  SjContabilidad();

  static constexpr const char* kWindow = "oForm";

  void New();
  void Confirma();

  FiscalYearRows aRows;                  // the fiscal years found under cPathContab
  std::vector<std::string> aEmpresas;    // accounting company folders of the combo
  std::vector<std::string> aEjercicios;  // fiscal-year folders of the chosen company
  std::vector<std::string> aPeriodos;    // their period texts

 private:
  void refillYears();
};

// False, with the message that the fiscal year is closed, when oApp().lCerrado is set.
bool CONTABMODIF();

// The normal balance of an account: 1 "Deudor", 2 "Acreedor".
std::vector<std::string> CARGA_DH();
std::string NOM_DH(double dh);
// The same as debit and credit: "1.-Debe", "2.-Haber".
std::vector<std::string> CARGA_DH2();
std::string NOM_DH2(double dh);

}  // namespace rd
