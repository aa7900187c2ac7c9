#pragma once

// The shared reference tables of the data root that come filled with the program: "ObraSoc"
// (health-insurance funds), "Activ" (activities) and "Paises" (countries), from the published
// lists of reference_tables_data.h. A table is filled only while it holds no row: what a clerk,
// another workstation or an older installation put in it stays exactly as it is. The other
// shared reference tables ("Estud", "Puesto", "TipDocVi", "Locali") have no published list and
// stay empty.

#include <string>
#include <string_view>

namespace rd {

// Fills the table of `alias` (compared without case) with its published list when it holds no
// row, in one transaction through one prepared statement; a table that holds any row, or that
// is not one of the three, is left as it is, and so is one whose old DBF file still waits in the
// data root to be imported. False when the table could not be read or filled (reported by the
// data layer; a failed filling leaves the table empty), or when its database takes no writes
// (told when it was opened: nothing more is said).
bool fillReferenceTable(std::string_view alias);

// The start of the program on an existing data root: fills those of the three tables that exist
// and hold no row. A data root without its shared database is left alone: the tables are
// created, and filled, with its first company. A database opened only for this check is closed
// again, so that nothing else finds it open.
void fillEmptyReferenceTables();

// Installs the filling as the table filling of the structure check (data/dictionary/schema.h):
// each of the three tables is filled when it is created, and whenever a check finds it empty.
void installReferenceTableFilling();

// Digits with which the code of a shared reference table is shown, with leading zeros: six for
// the health-insurance funds and the activities, as the agency writes them; the declared width
// for the countries (4), the levels of study (2), the positions (4) and the document types of
// family links (2); 0 for any other table.
int referenceCodeDigits(std::string_view alias);

// True for the shared reference tables whose rows come with the program ("ObraSoc", "Activ",
// "Paises", "Estud", "Puesto", "TipDocVi", compared without case): every screen over them, a
// lookup too, only shows them and lets a row be chosen; none adds, modifies or deletes a row.
// The cities ("Locali") are kept by the clerk and are not among them.
bool referenceTableOnlyShown(std::string_view alias);

// The code as those tables show it: 208 of "ObraSoc" gives "000208"; a code of any other table
// gives its whole number.
std::string referenceCodeText(std::string_view alias, double code);

}  // namespace rd
