#pragma once

namespace rd {

// Registers the report windows with the main menu: the four kinds of the wage book ("Sj04:1" to
// "Sj04:4") and the payroll reports.
void installReportWindows();

}  // namespace rd
