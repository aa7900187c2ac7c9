#pragma once

#include <string>
#include <string_view>

#include "core/app/db_handle.h"

namespace rd {

// Imports the old DBF table `alias` of `folder` (file names found without regard to case) into
// the SQLite table of the same alias, once: only when the DBF exists and the table is empty.
// Only the columns the dictionary declares are taken; records marked deleted are skipped; a
// record that fails (a key that already exists) is logged and skipped. The old ".dbf", ".cdx"
// and ".dbt" files are deleted only after the rows were committed. An unreadable DBF is reported
// and kept, and nothing stops. Gives the number of rows imported.
int SQLMIGRARDESDEDBF(DbHandle& slot, std::string_view alias, const std::string& folder);

// Installs the migration as the dictionary's structure-check step.
void installDbfMigration();

}  // namespace rd
