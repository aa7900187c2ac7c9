#pragma once

// The period's journal entry in the linked accounting database (tables Asient and MovAsie).

#include <string>
#include <vector>

#include "payroll/run/period_save.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {

// Writes the entry of the period (mark `marca`, reference date, description) in a transaction on
// the accounting database; inside the caller's transaction there, it commits with that one. The
// period's existing entry keeps its number, otherwise the next numbers of Asient are taken. The
// existing entry is found by its automatic number and mark, else by the mark alone (an entry whose
// period row never got its number), and any other entry with the mark is removed, so a period's
// mark stands on one entry only. `nroAsi` and `nroAut` receive the numbers used. False when the
// entry could not be written (reported; the transaction is then lost).
bool writeJournalEntry(const JournalEntry& entry, const std::string& marca, Date fecha,
                       const std::string& descrip, double& nroAsi, double& nroAut);

// Removes the entries found by their automatic number and mark, with their lines, in a
// transaction on the accounting database as above. True when there was none.
bool removeJournalEntry(double nroAut, const std::string& marca);

}  // namespace rd
