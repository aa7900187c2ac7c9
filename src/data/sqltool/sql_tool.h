#pragma once

// The statement side of the SQL query tool and the on-demand structure check.
//
// A stored query is run only when it is one read-only SELECT: the text is upper-cased, the word
// after its first FROM names the table (whole, else the longest offered alias it begins with),
// and the engine must report the prepared statement read-only with nothing after it. The users
// tables (USU, USUEXCL, USUCUIT) are never offered, so a statement naming them is refused.

#include <string>
#include <vector>

#include "value/dicc_types.h"
#include "value/row.h"

namespace rd {

// The tables the query tool offers: every entry of oApp().aActual but the users tables, in
// dictionary order.
DiccTables sqlToolTables();

// Whether `alias` (any case) is one of the users tables.
bool isUsersTable(const std::string& alias);

// The alias of the table named after the first FROM of `upperText` among `aliases` (upper
// case): the word after FROM when it is an alias, else the longest alias that word begins
// with; "" when there is no FROM or nothing matches.
std::string tableOfStatement(const std::string& upperText, const std::vector<std::string>& aliases);

enum class SqlToolOutcome { Invalid, NoData, Rows };

struct SqlToolResult {
  SqlToolOutcome outcome = SqlToolOutcome::Invalid;
  std::string alias;  // the table whose database ran the statement
  ResultSet rows;     // each row ends with NroReg
};

// Runs the query tool's statement: upper-cased, one read-only SELECT on the database of its
// FROM table. Invalid when it is not such a statement (nothing is run); NoData when it ran and
// gave no rows or failed (the data layer reports the failure).
SqlToolResult runSqlToolStatement(const std::string& text);

inline constexpr const char* kSqlInvalida = "La consulta SQL no es válida";
inline constexpr const char* kSqlSinDatos = "No existen datos para la consulta SQL ingresada";

// The structure check of the menu: asks first; then every dictionary table gets its missing
// columns and is created when missing, the users, shared and company databases are compacted,
// and "Verificación Finalizada" is shown (and put in status item 1 when there is a status bar).
void SQLVERIFSTRUCT();

}  // namespace rd
