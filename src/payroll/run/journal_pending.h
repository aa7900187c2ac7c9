#pragma once

// Journal entries left pending between the company database and the accounting database.
//
// A period's journal entry lives in the accounting database, whose commit is its own. The company
// transaction that saves or deletes a period notes the entry as pending (table "AsiPend" of the
// company database, made on first use); the entry is committed after the company's transaction
// and the note is then cleared. A note found when the company is opened means the program
// stopped between the two commits, or the entry could not be written: the entry is then written
// again from the saved period, or removed when the period was deleted, so that the books hold
// what the payroll holds.

#include <string>

#include "payroll/run/period_save.h"

namespace rd {

// Inside the company transaction: the entry of period `nroLiq` is to hold the saved period, or,
// with `baja`, the period is deleted and its entry (found by `nroAut` and `marca`) is to go.
// Replaces an earlier note of the period. False on an error (reported).
bool notePendingEntry(double nroLiq, bool baja, double nroAut = 0, const std::string& marca = "");

// After the entry's commit: the period's note goes.
bool clearPendingEntry(double nroLiq);

// The entry of the stored period, from its lines (MRec2) and their concepts' accounts. `read`,
// when given, tells whether the lines could be read (a failure is reported and the entry empty).
JournalEntry storedPeriodEntry(double nroLiq, bool* read = nullptr);

// At the opening of a company linked to the accounting product: completes every pending entry.
// An entry that cannot be completed (the accounting database is missing, an error is reported)
// stays pending for the next opening.
void finishPendingEntries();

}  // namespace rd
