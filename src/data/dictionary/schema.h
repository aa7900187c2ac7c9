#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/app/db_handle.h"
#include "value/dicc_types.h"

namespace rd {

// Table creation and column upgrade, driven by the dictionary in oApp().aDicc / aActual.

// The declared fields of the alias (compared without case), the first entry of each column
// name (also compared without case, as the engine does), in declaration order. `folder`, when
// given, receives oApp().cDir of the table's folder key. An alias the dictionary does not know
// gives an empty list.
DiccFields SQLESTRUCTURATABLADICC(std::string_view alias, std::string* folder = nullptr);

// Structure check of one table: opens its database when needed (a database opened here for the
// first time is first copied to its ".bak" file), creates the table when missing, imports its
// old DBF file once and then runs the table filling. True when the table is there; false when its
// database could not be opened or the table could not be created (reported). An alias without
// fields does nothing.
bool SQLVERIFDB(std::string_view alias);

// The open, check and create step of SQLVERIFDB. `slot` must be the slot of the alias's
// database; when it is empty the file is opened into it, checked and copied to file + ".bak". A
// database that takes no writes (DbHandle::readOnly) is neither copied nor changed: true when it
// holds the table.
bool KX_ABREDB(DbHandle& slot, const std::string& file, std::string_view alias,
               const DiccFields& fields, const std::string& folder);

// Adds to an existing table each declared column it lacks, with its declared default (so every
// existing row gets it). Each failure is reported and the next column is tried; true when every
// missing column was added. A database that takes no writes is left as it is (false, without a
// report, when a column is missing).
bool SQLESTRUCTURATABLA(std::string_view alias);

// Creates the indexes the dictionary declares for the alias's table that its database lacks (a
// table made by an earlier version gets them this way), and makes again, as declared, one of the
// same name whose definition differs (see DeclaredIndex). An index changes no row: it only lets
// the reads by its columns find their rows without reading the whole table. Each is built on a
// connection of its own while the windows repaint (sqlExecLong), with "Creando índices de la
// Tabla: " + alias in the status bar. Nothing is done for a table that is missing or a database
// that is damaged, read-only or cannot be reached. Each failure is reported and the next index is
// tried; true when every declared index is there as declared.
bool createMissingIndexes(std::string_view alias);

// Outcome of the schema check of a company.
struct SchemaCheck {
  bool upgraded = false;     // the stored version differed, so every table was checked
  bool complete = true;      // every table and column is in place and the version was stamped
  bool mustRestart = false;  // the company database was created by this check (migrated company)
  bool opened = true;        // false: the engine refused the company's file (its cause was told)
};

// Creates or gives its missing columns to every table of oApp().aActual, reporting each failure
// and going on; a database that cannot be reached is reported once. True when all is in place.
bool checkEveryTable();

// Schema upgrade of the open company (oApp().Path, Cuit): when the version stamped in the
// company's settings file (key "SqLite_" + cNombreVersion of [General]) differs from nVersion,
// every table of oApp().aActual is created or given its missing columns, and the stamp is written
// only when all of it succeeded (otherwise the check runs again at the next opening; so also for
// a company file that takes no writes). At every opening, whatever the stamp, the tables with
// declared indexes get those they lack, or are given again those declared otherwise. Each opening
// of a read-only company file tells the clerk so once (sqlForgetReadOnlyNotice). A company file
// the engine refuses to open (one that may not be read, or that is no file) is told once, with
// its cause, and nothing else is tried on it (`opened` false). When the
// company database did not exist before and this is not a new company, the user is told that the
// program will close, and `mustRestart` asks the caller to end the program.
SchemaCheck SQLVERIFICADB(bool newCompany = false);

// The schema version text as stored: 2.33 -> "2.33", 3 -> "3".
std::string schemaVersionText(double version);

// The import of a table's old DBF file (connection slot, alias, folder), run after its structure
// check. The migration module installs it; until then nothing is imported.
using DbfMigration =
    std::function<void(DbHandle& slot, std::string_view alias, const std::string& folder)>;
void setDbfMigration(DbfMigration migration);

// What a table receives after its structure check and the import of its old DBF file: the shared
// reference tables are filled there while they hold no row. The code-table module installs it;
// until then nothing is added.
using TableFilling = std::function<void(std::string_view alias)>;
void setTableFilling(TableFilling filling);

}  // namespace rd
