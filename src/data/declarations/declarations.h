#pragma once

namespace rd {

// Declares every table of the payroll system into the application's dictionary: the user
// tables, the report tables, the 29 company tables and the 10 shared payroll tables. True.
bool VERIFICAESTRUCTURA();

// Declares the user and report tables and then the 14 tables of the linked accounting company;
// run after VERIFICAESTRUCTURA when the open company is linked to the accounting product.
void MODICONT2();

// The user tables Usu, UsuExcl, UsuCuit (they live in usu.db).
void ARCHIVOUSU();

// The report designer's tables, the stored SQL queries and the listing defaults.
void ARCHIVOREPORTER();

// Kept for callers of the old declaration step; does nothing and gives false.
bool MODIARCH();

}  // namespace rd
