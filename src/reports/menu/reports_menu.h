#pragma once

namespace rd {

// Registers the report windows with the main menu: the four kinds of the wage book ("Sj04:1" to
// "Sj04:4") and the payroll reports; and installs the printouts of the period window.
void installReportWindows();
// The receipts' print dialog and the list of the receipts, for the period window.
void installPeriodPrintouts();

}  // namespace rd
