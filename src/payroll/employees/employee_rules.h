#pragma once

// The employee window's rules that need no window: the CUIL builder, the contract modalities
// that carry hours per day, the seniority arithmetic, the period checks of the detail rows, the
// leave checks and the save of the detail rows.

#include <string>
#include <vector>

#include "value/date.h"
#include "value/row.h"

namespace rd::employees {

// Detail rows carry these keys besides their columns: Baja (1 marked for deletion), Modif (to be
// written at the next save) and Reg (1 read from the table, 0 added in the window).
using DetailRows = std::vector<Row>;

// The CUIL of a document number for a sex position (1 male, 2 female, 0 none), or "" when no
// prefix gives a valid number or the number is empty or all zeros. The middle part is the last
// eight of the number padded to nine.
std::string creaCuil(const std::string& nroDoc, int sexPosition);

// Whether the contract modality carries hours per working day.
bool modalityHasHours(int rebProm);

// The computed columns of a seniority period (the exit day not counted).
struct Seniority {
  int totalDias = 0;
  double antig = 0;
  int anios = 0, meses = 0, dias = 0;
};
Seniority seniorityOf(Date entry, Date exit);
// Adds TotalDias, Antig, Anios, Meses and Dias to a period row (F_Ing, F_Egr).
void addSeniorityColumns(Row& row);
// The days of the live periods.
int liveSeniorityDays(const DetailRows& rows);
// Years to two decimals, "Total Años" of the seniority page.
double yearsOf(double days);

// The refusal of a period [from, to] against the other rows' periods (the row at `self`, 0-based,
// is the one being modified and is left out; -1 for a new row); "" when it fits. Bounds are
// inclusive and rows marked for deletion count.
enum class Overlap { None, Start, End, Encloses };
Overlap periodOverlap(const DetailRows& rows, const char* fromColumn, const char* toColumn,
                      Date from, Date to, int self);

// The message that refuses a leave of `conceptRow` (a TConce row; empty when the conceptRow does
// not exist) starting on `start` for `days` days, against the employee's other leaves; "" accepts.
// `conceptMissing` is set when the refusal is an unknown conceptRow (refused without a message).
std::string leaveConceptRefusal(const Row& conceptRow, const DetailRows& leaves, int self,
                                Date start, int days, bool& conceptMissing);

// Whether another live row (not `self`) holds the value in `column` (blanks around ignored).
bool liveDuplicate(const DetailRows& rows, const char* column, const std::string& value, int self);

// Writes the changed detail rows of one table: deletions first, then updates, then inserts. The
// stored row is found by the key it had when it was read ("_Old" + column). False on a failure.
bool saveDetailRows(const std::string& table, const DetailRows& rows,
                    const std::vector<std::string>& columns,
                    const std::vector<std::string>& keyColumns, const Row& ownerKey);
// Marks the key a read row had, so that an edited key still finds its stored row.
void rememberKey(Row& row, const std::vector<std::string>& keyColumns);

}  // namespace rd::employees
