// Writing rows: single-row statements, batches and the users database's writes.

#include <algorithm>
#include <optional>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace sqlimpl {
namespace {

// Table "T" with columns a and b gives `INSERT INTO "T" ("a", "b") VALUES `, and the tuples are
// appended to that.
std::string insertHead(std::string_view table, const std::vector<std::string>& columns) {
  std::string sql = "INSERT INTO " + quoteIdent(table) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdent(columns[i]);
  return sql + ") VALUES ";
}

// Two rows of two columns give "(?, ?), (?, ?)". With no columns each tuple is "()".
std::string valueTuples(std::size_t rows, std::size_t columns) {
  std::string tuple = "(";
  for (std::size_t i = 0; i < columns; ++i) tuple += i ? ", ?" : "?";
  tuple += ")";
  std::string sql;
  sql.reserve(rows * (tuple.size() + 2));
  for (std::size_t r = 0; r < rows; ++r) sql += (r ? ", " : "") + tuple;
  return sql;
}

// The INSERT of one row's writable keys, its values added to `params`.
std::string rowInsert(std::string_view table, const Row& row, Params& params) {
  // The order of the columns fixes the order of the parameters, so the values are added in the
  // same loop order as the placeholders.
  const std::vector<std::string> columns = writableKeys(row);
  for (const std::string& c : columns) params.add(row.get(c));
  return insertHead(table, columns) + valueTuples(1, columns.size());
}

std::string setClause(const std::vector<std::string>& columns) {
  std::string sql = " SET ";
  for (std::size_t i = 0; i < columns.size(); ++i)
    sql += (i ? ", " : "") + quoteIdent(columns[i]) + " = ?";
  return sql;
}

// For each column, whether the table declares it with numeric affinity; false where the
// engine cannot tell (a view, a column it does not know), which keeps the text form.
std::vector<bool> numericColumns(DbHandle& h, std::string_view table,
                                 const std::vector<std::string>& columns) {
  // "sch.T" is split into schema sch and table T. A table with no dot passes a null schema, so the
  // engine looks for it in every attached database.
  std::string schema, name(table);
  if (std::size_t dot = name.find('.'); dot != std::string::npos) {
    schema = name.substr(0, dot);
    name.erase(0, dot + 1);
  }
  std::vector<bool> numeric;
  for (const std::string& c : columns) {
    const char* type = nullptr;
    const int rc = sqlite3_table_column_metadata(h.get(), schema.empty() ? nullptr : schema.c_str(),
                                                 name.c_str(), c.c_str(), &type, nullptr, nullptr,
                                                 nullptr, nullptr);
    // A failed lookup or a missing declared type counts as not numeric, so those values are still
    // bound as text.
    numeric.push_back(rc == SQLITE_OK && type && hasNumericAffinity(type));
  }
  return numeric;
}

// Upper bound on the rows per multi-row INSERT, whatever the engine's parameter limit allows.
constexpr std::size_t kRowsPerInsert = 64;

// Updates put every key in the WHERE, so their parameters can be bound by position. Deletes leave
// out program keys and NroReg, so they must bind through the keys that whereClause reports.
const WhereRules kUpdateRules{.like = false, .skipProgramKeys = false, .operators = true};
const WhereRules kDeleteRules{.like = false, .skipProgramKeys = true, .operators = true};

std::string count(std::size_t n) {
  return std::to_string(n);
}

// "<lead><table><separator><n> Registros" in the status bar; the texts before running a batch
// carry two blanks after the point.
void batchStatus(int item, const char* lead, std::string_view table, std::size_t n,
                 const char* separator) {
  status(item, lead + std::string(table) + separator + count(n) + " Registros");
}

// The columns a constraint's message names: "UNIQUE constraint failed: T.a, T.b" gives a, b.
std::vector<std::string> namedColumns(const std::string& message) {
  std::vector<std::string> columns;
  const std::size_t colon = message.find(": ");
  if (colon == std::string::npos) return columns;
  std::size_t at = colon + 2;
  while (at < message.size()) {
    std::size_t end = message.find(", ", at);
    if (end == std::string::npos) end = message.size();
    std::string name = message.substr(at, end - at);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
    if (!name.empty()) columns.push_back(name);
    at = end + 2;
  }
  return columns;
}

// The refusal of row `k`, written to the SQL error log only: its caller tells the refusals
// together.
RefusedRow refusalOf(std::size_t k, DbHandle& h, std::string_view table, const std::string& sql) {
  // The extended code is needed to tell a repeated key (UNIQUE or PRIMARY KEY) from a missing
  // value (NOT NULL). Any other failure leaves `why` at its default and names no columns.
  const int code = sqlite3_extended_errcode(h.get());
  const std::string message = sqlite3_errmsg(h.get());
  reportFailure(&h, code, message, "insertar", table, sql, false);
  RefusedRow r{.position = k};
  if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
    r.why = RefusedRow::Why::RepeatedKey;
    r.columns = namedColumns(message);
  } else if (code == SQLITE_CONSTRAINT_NOTNULL) {
    r.why = RefusedRow::Why::MissingValue;
    r.columns = namedColumns(message);
  }
  return r;
}

}  // namespace
}  // namespace sqlimpl

using namespace sqlimpl;

bool SQLINSERT(std::string_view table, const Row& row) {
  RD_TRACE("SQLINSERT");
  Params params;
  const std::string sql = rowInsert(table, row, params);
  return execOnAlias(table, sql, params, "insertar");
}

// Inserts each row inside its own savepoint, within one transaction, and returns the refused rows
// by position. A row that fails is rolled back alone. When the transaction cannot begin or end,
// the list is rebuilt so that every row appears once as refused. `progress` gets each row's index
// before that row is tried.
std::vector<RefusedRow> SQLINSERTCADAFILA(std::string_view table, const std::vector<Row>& rows,
                                          const std::function<void(std::size_t)>& progress) {
  RD_TRACE("SQLINSERTCADAFILA");
  std::vector<RefusedRow> refused;
  auto refuseEvery = [&refused, &rows] {
    refused.clear();
    for (std::size_t k = 0; k < rows.size(); ++k) refused.push_back({.position = k});
  };
  if (refusedInALockWait("insertar", table, "INSERT", 0)) {
    refuseEvery();
    return refused;
  }
  DbHandle* h = SQLDB(table, true);
  // The missing connection is reported here; `usable` then turns false and every row is returned
  // as refused.
  if (h == nullptr) noConnection(table, "INSERT");
  const bool usable = h != nullptr && writable(*h, table);
  if (!usable || !beginTransaction(*h, table)) {
    refuseEvery();
    return refused;
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (progress) progress(k);
    if (!runSavepoint(*h, "SAVEPOINT fila")) {
      refused.push_back(refusalOf(k, *h, table, "SAVEPOINT fila"));
      continue;
    }
    Params params;
    const std::string sql = rowInsert(table, rows[k], params);
    Stmt stmt(*h, sql);
    // A statement that fails to prepare is not bound; it goes on to refusalOf, which reads the
    // engine's message about the prepare.
    if (stmt) params.bind(stmt.get());
    if (stmt && stepToEnd(stmt.get()) == SQLITE_DONE) {
      runSavepoint(*h, "RELEASE fila");
      continue;
    }
    refused.push_back(refusalOf(k, *h, table, sql));
    // Only this row is undone; the transaction goes on for the others.
    runSavepoint(*h, "ROLLBACK TO fila");
    // The release after ROLLBACK TO removes the savepoint, so the next row's "SAVEPOINT fila" is
    // not nested inside this one.
    runSavepoint(*h, "RELEASE fila");
  }
  if (!endTransaction(*h, table)) refuseEvery();
  return refused;
}

bool SQLUPDATE(std::string_view table, const Row& row, const WhereMap& where) {
  RD_TRACE("SQLUPDATE");
  std::vector<std::string> columns = writableKeys(row);
  std::vector<std::string> keys;
  std::string sql =
      "UPDATE " + quoteIdent(table) + setClause(columns) + whereClause(where, kUpdateRules, &keys);
  Params params;
  // Set values come first and then every where value, the order of the placeholders; kUpdateRules
  // leaves no key out, so binding by position lines up.
  for (const std::string& c : columns) params.add(row.get(c));
  for (std::size_t i = 0; i < where.size(); ++i) params.add(where.at(i).second);
  return execOnAlias(table, sql, params, "actualizar");
}

bool SQLDELETE(std::string_view table, const WhereMap& where) {
  RD_TRACE("SQLDELETE");
  std::vector<std::string> keys;
  std::string sql = "DELETE FROM " + quoteIdent(table) + whereClause(where, kDeleteRules, &keys);
  Params params;
  // Bound through `keys` because kDeleteRules may have left out some entries of `where`.
  for (const std::string& k : keys) params.add(where.get(k));
  return execOnAlias(table, sql, params, "borrar");
}

bool SQLGRABAMODIFMOV(double recordNumber, std::string_view table, const Row& row,
                      const WhereMap& where) {
  RD_TRACE("SQLGRABAMODIFMOV");
  // A record number of 0 means the row is new and is inserted; any other number updates the rows
  // that `where` selects.
  return recordNumber == 0 ? SQLINSERT(table, row) : SQLUPDATE(table, row, where);
}

bool SQLINSERTLOTE(std::string_view table, const std::vector<Row>& rows, int statusItem) {
  RD_TRACE("SQLINSERTLOTE");
  if (rows.empty()) return true;
  batchStatus(statusItem, "Preparando para insertar en la tabla: ", table, rows.size(), ". ");
  // The columns come from the first row alone; later rows are read by those names, and a key they
  // lack is read through Row::get.
  std::vector<std::string> columns = writableKeys(rows.front());
  std::vector<std::size_t> hints;
  // hints[c] is the position of columns[c] in the first row, built with the same filter as
  // writableKeys so the two stay aligned.
  for (std::size_t i = 0; i < rows.front().size(); ++i)
    if (!isProgramKey(rows.front().at(i).first) && rows.front().at(i).first != kNroReg)
      hints.push_back(i);

  std::string head = insertHead(table, columns);
  if (refusedInALockWait("insertar", table, head, 0)) return false;
  DbHandle* h = SQLDB(table, true);
  if (!h) {
    noConnection(table, head + valueTuples(1, columns.size()));
    return false;
  }
  batchStatus(statusItem, "Insertando en la tabla: ", table, rows.size(), ".  ");
  // Rows per statement: under the engine's parameter limit, and few enough that the statement
  // stays cheap to compile (it is prepared once and reused for every full group).
  const std::size_t limit =
      static_cast<std::size_t>(sqlite3_limit(h->get(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
  // Rows per statement are the parameter limit divided by the column count, kept between 1 and 64.
  // With a limit of 999 and 20 columns that is 49 rows; with 32766 and 10 columns, 3276 becomes
  // 64.
  const std::size_t perStatement =
      std::clamp<std::size_t>(limit / std::max<std::size_t>(1, columns.size()), 1, kRowsPerInsert);

  const std::vector<bool> numeric = numericColumns(*h, table, columns);
  TxScope tx(*h, table);
  if (!tx.started()) return false;
  Params params;
  {
    // Every full group runs the one statement; only a last, shorter group needs its own.
    std::string sql;
    std::optional<Stmt> stmt;
    for (std::size_t first = 0; first < rows.size(); first += perStatement) {
      const std::size_t n = std::min(perStatement, rows.size() - first);
      // Prepares only when there is no statement yet or the group is short. For 150 rows at 64 per
      // statement, the groups are 64, 64 and 22: the first prepares, the second reuses that
      // statement, and the last prepares its own.
      if (!stmt || n != perStatement) {
        stmt.reset();
        sql = head + valueTuples(n, columns.size());
        stmt.emplace(*h, sql);
      }
      params.clear();
      for (std::size_t r = first; r < first + n; ++r)
        for (std::size_t c = 0; c < columns.size(); ++c) {
          const Value& v = valueOf(rows[r], columns[c], hints[c]);
          // Numeric columns get integer bindings where the value allows one; every other column is
          // bound through its text form.
          if (numeric[c])
            params.addForNumericColumn(v);
          else
            params.add(v);
        }
      // The first failing group ends the loop, and tx.finish's result becomes the batch's result.
      if (!runAgain(*h, *stmt, table, sql, params, "insertar")) break;
    }
  }
  return tx.finish();
}

bool SQLUPDATELOTE(std::string_view table, const std::vector<Row>& rows,
                   const std::vector<WhereMap>& wheres, int statusItem) {
  RD_TRACE("SQLUPDATELOTE");
  if (rows.empty()) return true;
  batchStatus(statusItem, "Preparando para actualizar en la tabla: ", table, rows.size(), ". ");
  std::vector<std::string> columns = writableKeys(rows.front());
  std::vector<std::string> keys;
  // The WHERE comes from the first condition's keys. Each later condition is read by those keys,
  // so all conditions are expected to share them.
  std::string sql = "UPDATE " + quoteIdent(table) + setClause(columns) +
                    whereClause(wheres.empty() ? WhereMap() : wheres.front(), kUpdateRules, &keys);
  if (refusedInALockWait("actualizar", table, sql, 0)) return false;
  DbHandle* h = SQLDB(table, true);
  if (!h) {
    noConnection(table, sql);
    return false;
  }
  // Row and condition counts are checked before any transaction is opened; a mismatch is reported
  // as misuse and nothing is written.
  if (wheres.size() != rows.size()) {
    reportFailure(h, SQLITE_MISUSE,
                  "Cada fila a actualizar necesita su condición (" + count(rows.size()) +
                      " filas, " + count(wheres.size()) + " condiciones)",
                  "actualizar", table, sql, true, 0);
    return false;
  }
  batchStatus(statusItem, "Actualizando en la tabla: ", table, rows.size(), ".  ");
  TxScope tx(*h, table);
  if (!tx.started()) return false;
  Params params;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    params.clear();
    // The hint `c` assumes the row has no program keys before its writable ones; where it misses,
    // valueOf looks the column up by name.
    for (std::size_t c = 0; c < columns.size(); ++c) params.add(valueOf(rows[i], columns[c], c));
    for (std::size_t k = 0; k < keys.size(); ++k) params.add(valueOf(wheres[i], keys[k], k));
    if (!execParams(h, table, sql, params, "actualizar")) break;
  }
  return tx.finish();
}

bool SQLDELETELOTE(std::string_view table, const std::vector<WhereMap>& wheres, int statusItem) {
  RD_TRACE("SQLDELETELOTE");
  if (wheres.empty()) return true;
  batchStatus(statusItem, "Borrando de la tabla: ", table, wheres.size(), ". ");
  std::vector<std::string> keys;
  std::string sql =
      "DELETE FROM " + quoteIdent(table) + whereClause(wheres.front(), kDeleteRules, &keys);
  if (refusedInALockWait("borrar", table, sql, 0)) return false;
  DbHandle* h = SQLDB(table, true);
  if (!h) {
    noConnection(table, sql);
    return false;
  }
  // The same status is shown again now that the connection exists and the work begins.
  batchStatus(statusItem, "Borrando de la tabla: ", table, wheres.size(), ".  ");
  TxScope tx(*h, table);
  if (!tx.started()) return false;
  Params params;
  for (const WhereMap& w : wheres) {
    params.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) params.add(valueOf(w, keys[k], k));
    if (!execParams(h, table, sql, params, "borrar")) break;
  }
  return tx.finish();
}

// Runs a caller's statement on the users database. A constraint refusal returns false with no
// message and no change to the transaction; any other failure marks an open transaction as failed
// and shows a stop box.
bool SQLINSERT_USU(const std::string& text, const std::vector<Value>& params) {
  RD_TRACE("SQLINSERT_USU");
  if (refusedInALockWait("insertar", "USU", text, 0)) return false;
  DbHandle* h = SQLDB("USU", false);
  if (!h) return false;
  if (h->damaged) {
    showDamaged("Dañada.Base.", oApp().cArchdbUsu);
    return false;
  }
  Params p;
  for (const Value& v : params) p.add(v);
  Stmt stmt(*h, text);
  // Holds the prepare result, so a statement that fails to prepare still reaches the failure
  // handling with the engine's code.
  int rc = stmt.prepareCode();
  if (stmt) {
    p.bind(stmt.get());
    rc = stepToEnd(stmt.get());
  }
  if (rc == SQLITE_DONE) {
    oApp().lModifdbUsu = true;
    return true;
  }
  // Masking with 0xff turns an extended code into its primary one: 2067 (SQLITE_CONSTRAINT_UNIQUE)
  // gives 19, SQLITE_CONSTRAINT.
  if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
  if (h->txDepth > 0) h->txFailed = true;
  noteFailure(*h, rc);
  const AppGral& app = oApp();
  kit::ui().messageBox(kit::MsgKind::Stop, "Error",
                       "No es Posible realizar la operación Insert:" + app.Rcarro + text);
  return false;
}

}  // namespace rd
