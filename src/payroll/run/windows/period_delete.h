#pragma once

// Deleting a payroll period: its MLiq row, receipts and lines in one transaction on the company
// database, its leave records made available again, and its journal entry removed from the
// accounting database, all or nothing. Employment situations and concept history stay.

namespace rd {

enum class PeriodDeleteResult { Deleted, Confirmed, Missing, Failed };

// The receipts (MRec), lines (MRec2) and leave stamps (Licen) of the period; false on an error.
bool borraMovimientos(double nroLiq);

// The whole delete. The period's Confirm flag is read again inside the transaction, so a period
// confirmed from another workstation is not deleted. With `withEntry` the journal entry found by
// the period's NroAut and MarcaAut is removed too and put back when the company part fails.
PeriodDeleteResult borraLiquidacion(double nroLiq, bool withEntry);

}  // namespace rd
