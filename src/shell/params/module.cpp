#include "shell/params/module.h"

#include <string>

#include "forms/menu/menu.h"
#include "reports/receipts/receipt_printing.h"
#include "shell/companies/company_chooser.h"
#include "shell/params/sj_param.h"

namespace rd {

void registerCompanyParameters() {
  registerMenuOption("SjParam", [](const std::string&) { SjParam().New(false, 1, false); });
  setNewCompanyWindow([] { SjParam().New(true); });
  // "Más opciones" of the receipt print dialog: the receipt pages of the parameters.
  Sj01ImprimeRecibo::setMoreOptionsHook([](int page) { SjParam().New(false, page, true); });
}

}  // namespace rd
