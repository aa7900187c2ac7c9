#pragma once

// The notice that some companies wait for their migration to SQL, shown by the company list and
// by the accounting's list of companies alike when one of them carries the migration mark.

namespace rd {

void avisaMigracionPendiente();

}  // namespace rd
