#pragma once

// The two built-in layouts of the drawn receipt: portrait (65 elements) and landscape with two
// receipts per sheet (64 elements).

#include <functional>
#include <string>

#include "payroll/tables/receiptlayout/print_element.h"

namespace rd {

// A print flag that follows a company setting ("ImprimeCuit", ...): the setting's value.
using PrintSetting = std::function<bool(const std::string& key)>;

// The default layout. `setting` answers the print flags that follow a company setting.
PrintLayout defaultReceiptLayout(bool landscape, const PrintSetting& setting);

// The print-flag settings of the open company: section "Recibo Win32" of its "Parametros.Ini",
// true when the key (or the file) is missing, false unless the value is "T".
bool companyPrintSetting(const std::string& key);

// Replace the application object's drawn layout `aSjRecibo` by the portrait or the landscape
// default, with the open company's print-flag settings.
void VALORESXDEFECTOSJRECIBO();
void VALORESXDEFECTOSJRECIBOHORIZONTAL();

}  // namespace rd
