#pragma once

// What the clerk reads of the sheet rows the database refused: one text for all of them, each
// reason in Spanish with the rows it refused, so that a sheet of a thousand repeated keys is
// told in a few lines.

#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "value/dicc_types.h"

namespace rd {

// The refused rows grouped by reason, in the order the reasons first appear: "- ya existe un
// registro con ese código: filas 2 a 501, 503." Rows are numbered as on the sheet (the row at
// position 0 is `firstRow`); runs of rows read as ranges, and a long list shows its first ranges
// and the count of the rest. `fields` are the table's dictionary entries, which name the columns
// a reason is about. Empty when nothing was refused.
std::string refusedRowsText(const std::vector<RefusedRow>& refused, int firstRow,
                            const std::vector<DiccField*>& fields);

}  // namespace rd
