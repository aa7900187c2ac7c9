/*
 * Runs a query-tool statement on the database of the table it names. The text is upper-cased and
 * the word after its first whole-word FROM is matched to an offered alias. A lock-wait refusal is
 * checked next, and the statement is then prepared to confirm it is one read-only query before it
 * runs. The users tables are never offered, so a statement naming only them finds no alias and
 * comes back Invalid.
 */
#include "data/sqltool/sql_tool.h"

#include <sqlite3.h>

#include <cctype>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "value/text_case.h"

namespace rd {
namespace {

// The cast to unsigned char keeps bytes above 127 from reaching isalnum as negative values.
bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A null or empty tail passes, and so does a tail like " ;\n"; a second statement after the first
// fails.
bool onlyBlanksAndSemicolons(const char* tail) {
  for (; tail && *tail; ++tail) {
    if (*tail != ';' && std::isspace(static_cast<unsigned char>(*tail)) == 0) return false;
  }
  return true;
}

// Whether the text prepares as exactly one statement that the engine reports read-only and that
// is a query (SELECT or WITH ... SELECT; read-only PRAGMAs and EXPLAIN are not queries here).
bool isSingleReadOnlySelect(sqlite3* db, const std::string& text) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // Only upper-case keywords match here; runSqlToolStatement passes text that is already
  // upper-cased.
  const std::string head = text.substr(start, 6);
  if (head != "SELECT" && head.substr(0, 4) != "WITH") return false;
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  // Preparing compiles without running, and the statement is finalized on every path;
  // sqlite3_finalize accepts the null left by a failed prepare.
  if (sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, &tail) != SQLITE_OK || !stmt) {
    sqlite3_finalize(stmt);
    return false;
  }
  const bool ok = sqlite3_stmt_readonly(stmt) != 0 && onlyBlanksAndSemicolons(tail);
  sqlite3_finalize(stmt);
  return ok;
}

}  // namespace

bool isUsersTable(const std::string& alias) {
  const std::string upper = asciiUpper(alias);
  return upper == "USU" || upper == "USUEXCL" || upper == "USUCUIT";
}

DiccTables sqlToolTables() {
  DiccTables out;
  for (const DiccTable& t : oApp().aActual) {
    if (!isUsersTable(t.Alias)) out.push_back(t);
  }
  return out;
}

std::string tableOfStatement(const std::string& upperText,
                             const std::vector<std::string>& aliases) {
  size_t from = std::string::npos;
  for (size_t at = upperText.find("FROM"); at != std::string::npos;
       at = upperText.find("FROM", at + 1)) {
    // FROM counts only as a whole word, so "X_FROM" or "FROMX" is skipped and the search resumes
    // one character later.
    const bool wordStart = at == 0 || !isWordChar(upperText[at - 1]);
    const bool wordEnd = at + 4 >= upperText.size() || !isWordChar(upperText[at + 4]);
    if (wordStart && wordEnd) {
      from = at + 4;
      break;
    }
  }
  if (from == std::string::npos) return {};
  while (from < upperText.size() && std::isspace(static_cast<unsigned char>(upperText[from])))
    ++from;
  size_t end = from;
  while (end < upperText.size() && isWordChar(upperText[end])) ++end;
  const std::string word = upperText.substr(from, end - from);
  if (word.empty()) return {};
  std::string best;
  for (const std::string& alias : aliases) {
    if (alias == word) return alias;
    // With aliases "LIQ" and "LIQD" and the word "LIQDET", nothing matches exactly, so "LIQD" wins
    // as the longest prefix.
    if (alias.size() > best.size() && word.compare(0, alias.size(), alias) == 0) best = alias;
  }
  return best;
}

SqlToolResult runSqlToolStatement(const std::string& text) {
  SqlToolResult result;
  const std::string upper = asciiUpper(text);
  std::vector<std::string> aliases;
  for (const DiccTable& t : sqlToolTables()) aliases.push_back(asciiUpper(t.Alias));
  result.alias = tableOfStatement(upper, aliases);
  if (result.alias.empty()) return result;
  // A refusal is reported as NoData, so the user gets the same message as for a failed statement.
  if (sqlRefusedInALockWait("Query", result.alias, upper)) {
    result.outcome = SqlToolOutcome::NoData;  // told as any failed statement is
    return result;
  }
  DbHandle* db = SQLDB(result.alias, false);
  if (!db || !isSingleReadOnlySelect(db->get(), upper)) return result;
  // Result columns are titled as the statement names them, in upper case (the engine gives a
  // plain column its declared name).
  for (const Row& row : SQLQUERY(result.alias, upper, db)) {
    Row titled;
    // Every key except NroReg is upper-cased; if two keys become equal, set() keeps the first
    // position and the later value.
    for (const auto& [key, value] : row) titled.set(key == "NroReg" ? key : asciiUpper(key), value);
    result.rows.push_back(std::move(titled));
  }
  result.outcome = result.rows.empty() ? SqlToolOutcome::NoData : SqlToolOutcome::Rows;
  return result;
}

}  // namespace rd
