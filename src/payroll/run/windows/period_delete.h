#pragma once

// Deleting a payroll period: its MLiq row, receipts and lines in one transaction on the company
// database, its leave records made available again, and then its journal entry removed from the
// accounting database (left pending for the next opening of the company when that fails).
// Employment situations and concept history stay.

namespace rd {

// DeletedEntryPending: the period is deleted and its journal entry could not be removed yet.
enum class PeriodDeleteResult { Deleted, DeletedEntryPending, Confirmed, Missing, Failed };

// The receipts (MRec), lines (MRec2) and leave stamps (Licen) of the period; false on an error.
bool borraMovimientos(double nroLiq);

// The whole delete. The period's Confirm flag is read again inside the transaction, so a period
// confirmed from another workstation is not deleted. With `withEntry` the journal entry found by
// the period's NroAut and MarcaAut is removed too, after the company part has committed.
PeriodDeleteResult borraLiquidacion(double nroLiq, bool withEntry);

}  // namespace rd
