#pragma once

// The period's journal entry in the linked accounting database (tables Asient and MovAsie),
// written in its own transaction and undone again when the company part of the save fails.

#include <optional>
#include <string>
#include <vector>

#include "data/value/date.h"
#include "data/value/row.h"
#include "payroll/run/period_save.h"

namespace rd {

// What the accounting tables held for one entry number before the entry was written.
struct SavedEntry {
  double nroAsi = 0;
  std::optional<Row> asient;  // the Asient row, when there was one
  ResultSet movAsie;          // its MovAsie rows
};

// What a written entry replaced: the entry under its number and any other entry that carried the
// period's mark.
struct EntryBackup {
  std::vector<SavedEntry> entries;
};

// Writes the entry of the period (mark `marca`, reference date, description): the period's
// existing entry keeps its number, otherwise the next numbers of Asient are taken. The existing
// entry is found by its automatic number and mark, else by the mark alone (an entry left by a
// save whose company part never finished), and any other entry with the mark is removed, so a
// period's mark stands on one entry only. `nroAsi` and `nroAut` receive the numbers used. Gives the
// backup that undoes it, or nothing when the entry could not be written (reported; nothing
// changed).
std::optional<EntryBackup> writeJournalEntry(const JournalEntry& entry, const std::string& marca,
                                             Date fecha, const std::string& descrip, double& nroAsi,
                                             double& nroAut);

// The entry stored under a number, as the backup of a removal keeps it.
SavedEntry entryAsStored(double nroAsi);

// Puts back what the accounting tables held before the entry was written. False when that
// failed (reported).
bool undoJournalEntry(const EntryBackup& backup);

}  // namespace rd
