// Reading rows: SQLQUERY, SQLSELECT, SQLSELECTCADAFILA, SQLQUERYCADAFILA and the users
// database's query.

#include <cstring>
#include <functional>
#include <optional>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"

namespace rd {
namespace sqlimpl {
namespace {

bool lastReadOk = true;

enum class ColumnKind { Text, Integer, Float, Bool, Date, Other };

ColumnKind kindOf(const char* decl) {
  if (!decl) return ColumnKind::Other;
  std::string t = upper(decl);
  if (t == "TEXT") return ColumnKind::Text;
  if (t == "INTEGER") return ColumnKind::Integer;
  if (t == "FLOAT" || t == "DOUBLE") return ColumnKind::Float;
  if (t == "BOOL") return ColumnKind::Bool;
  if (t == "DATE") return ColumnKind::Date;
  return ColumnKind::Other;
}

// The column's value in the program's types. The engine reads an absent value (and the text
// "NULL") as 0 in a numeric column, so only text columns need to tell them apart.
Value columnValue(sqlite3_stmt* stmt, int col, ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Integer:
      return static_cast<double>(sqlite3_column_int64(stmt, col));
    case ColumnKind::Float:
      return sqlite3_column_double(stmt, col);
    case ColumnKind::Bool:
      return sqlite3_column_int64(stmt, col) == 1;
    case ColumnKind::Date: {
      long long v = sqlite3_column_int64(stmt, col);
      return v <= 0 ? Date()
                    : Date::fromYmd(static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100),
                                    static_cast<int>(v % 100));
    }
    case ColumnKind::Text:
    case ColumnKind::Other:
      break;
  }
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  if (!t) return std::string();
  const auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt, col));
  if (n == 4 && std::memcmp(t, "NULL", 4) == 0) return std::string();
  return std::string(t, n);
}

// How the columns of a statement become a row: the shared names (each once, NroReg last) and,
// for each column, the slot its value fills (a repeated name keeps its first slot, last value).
struct RowShape {
  std::shared_ptr<const Row::Names> names;
  std::vector<std::size_t> slot;
  std::vector<ColumnKind> kinds;
};

RowShape shapeOf(sqlite3_stmt* st, int n) {
  RowShape shape;
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n) + 1);
  for (int c = 0; c < n; ++c) {
    const char* name = sqlite3_column_name(st, c);
    std::string_view key = name ? name : "";
    std::size_t slot = 0;
    while (slot < names.size() && names[slot] != key) ++slot;
    if (slot == names.size()) names.emplace_back(key);
    shape.slot.push_back(slot);
    shape.kinds.push_back(kindOf(sqlite3_column_decltype(st, c)));
  }
  names.emplace_back(kNroReg);
  shape.names = std::make_shared<const Row::Names>(std::move(names));
  return shape;
}

// Runs the statement and calls `onRow` for each row it gives, with the shape of its rows and its
// number from 1 (NroReg). A busy database before the first row is waited for and the statement
// run again; after it, only when `restart` can undo what was done with the rows (they then come
// again from the first). False when the read failed (reported).
using RowCallback = std::function<void(sqlite3_stmt*, const RowShape&, std::size_t)>;
bool stepRows(std::string_view alias, const std::string& text, const Params& params, DbHandle* conn,
              const RowCallback& onRow, const std::function<void()>& restart) {
  RD_TRACE("SQLQUERY");
  lastReadOk = false;
  if (refusedInALockWait("Query", alias, text, 1)) return false;
  if (!conn) conn = SQLDB(alias, false);
  if (!conn || conn->empty()) {
    noConnection(alias, text);
    return false;
  }
  Stmt stmt(*conn, text);
  if (!stmt) {
    reportFailure(conn, sqlite3_errcode(conn->get()), sqlite3_errmsg(conn->get()), "Query", alias,
                  text, true);
    return false;
  }
  params.bind(stmt.get());
  sqlite3_stmt* st = stmt.get();

  std::size_t number = 0;
  RowShape shape;
  while (true) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      int n = sqlite3_column_count(st);
      if (n == 0) continue;
      if (!shape.names) shape = shapeOf(st, n);
      onRow(st, shape, ++number);
      continue;
    }
    if (rc == SQLITE_DONE) break;
    if (isBusy(rc) && (number == 0 || restart)) {  // start again once the other workstation lets go
      sqlite3_reset(st);
      if (number != 0) restart();
      number = 0;
      waitBusy();
      continue;
    }
    reportFailure(conn, sqlite3_errcode(conn->get()), sqlite3_errmsg(conn->get()), "Query", alias,
                  text, true);
    return false;
  }
  lastReadOk = true;
  return true;
}

// The statement's current row added to `rows`, numbered `number`.
void appendRow(ResultSet& rows, sqlite3_stmt* st, const RowShape& shape, std::size_t number) {
  const int n = static_cast<int>(shape.kinds.size());
  const std::size_t width = shape.names->size();
  std::vector<Value> values;
  if (width == static_cast<std::size_t>(n) + 1) {  // every name once: values in order
    values.reserve(width);
    for (int c = 0; c < n; ++c) values.push_back(columnValue(st, c, shape.kinds[c]));
  } else {
    values.resize(width - 1);
    for (int c = 0; c < n; ++c) values[shape.slot[c]] = columnValue(st, c, shape.kinds[c]);
  }
  values.emplace_back(static_cast<double>(number));
  rows.emplace_back(shape.names, std::move(values));
}

ResultSet runQuery(std::string_view alias, const std::string& text, const Params& params,
                   DbHandle* conn, bool* ok) {
  ResultSet rows;
  auto collect = [&rows](sqlite3_stmt* st, const RowShape& shape, std::size_t number) {
    appendRow(rows, st, shape, number);
  };
  const bool read = stepRows(alias, text, params, conn, collect, [&rows] { rows.clear(); });
  if (ok) *ok = read;
  if (!read) rows.clear();
  return rows;
}

// Hands each row of the statement to `visit` as it is read. One row is handed over each time,
// its values replaced: no row is built and freed per row.
bool handRows(std::string_view alias, const std::string& text, const Params& params,
              const std::function<void(const Row&)>& visit) {
  std::optional<Row> row;
  auto hand = [&](sqlite3_stmt* st, const RowShape& shape, std::size_t number) {
    const std::size_t width = shape.names->size();
    if (!row) row.emplace(shape.names, std::vector<Value>(width));
    for (std::size_t c = 0; c < shape.kinds.size(); ++c)
      row->at(shape.slot[c]).second = columnValue(st, static_cast<int>(c), shape.kinds[c]);
    row->at(width - 1).second = static_cast<double>(number);
    visit(*row);
  };
  return stepRows(alias, text, params, nullptr, hand, {});
}

// The text of SQLSELECT's statement, its values added to `params`.
std::string selectText(std::string_view table, const FieldList& fields, const WhereMap& where,
                       const JoinList& joins, Params& params) {
  std::string sql = "SELECT ";
  bool any = false;
  for (const std::string& f : fields) {
    if (isProgramKey(f)) continue;
    if (any) sql += ", ";
    sql += fieldExpr(f);
    any = true;
  }
  if (!any) sql += "*";
  sql += " FROM " + quoteIdent(table);
  if (!joins.empty()) {
    sql += " LEFT OUTER JOIN ";
    for (std::size_t i = 0; i < joins.size(); ++i) sql += (i ? ", " : "") + joins[i];
  }
  if (!where.empty()) {
    std::vector<std::string> keys;
    sql += whereClause(where, WhereRules{.like = true}, &keys);
    for (std::size_t i = 0; i < where.size(); ++i) params.add(where.at(i).second);
  }
  return sql;
}

}  // namespace

int collectRows(sqlite3_stmt* st, ResultSet& rows) {
  RowShape shape;
  std::size_t number = 0;
  while (true) {
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) return rc;
    const int n = sqlite3_column_count(st);
    if (n == 0) continue;
    if (!shape.names) shape = shapeOf(st, n);
    appendRow(rows, st, shape, ++number);
  }
}

void noteRead(bool ok) {
  lastReadOk = ok;
}

}  // namespace sqlimpl

using namespace sqlimpl;

ResultSet SQLQUERY(std::string_view alias, const std::string& text, DbHandle* connection,
                   bool* ok) {
  return runQuery(alias, text, Params(), connection, ok);
}

ResultSet SQLQUERY(std::string_view alias, const std::string& text,
                   const std::vector<Value>& params, DbHandle* connection, bool* ok) {
  Params p;
  for (const Value& v : params) p.add(v);
  return runQuery(alias, text, p, connection, ok);
}

bool sqlLastReadOk() {
  return lastReadOk;
}

ResultSet SQLSELECT(std::string_view table, const FieldList& fields, const WhereMap& where,
                    const JoinList& joins) {
  RD_TRACE("SQLSELECT");
  Params params;
  const std::string sql = selectText(table, fields, where, joins, params);
  return runQuery(table, sql, params, nullptr, nullptr);
}

bool SQLSELECTCADAFILA(std::string_view table, const FieldList& fields, const WhereMap& where,
                       const std::function<void(const Row&)>& visit) {
  RD_TRACE("SQLSELECTCADAFILA");
  Params params;
  const std::string sql = selectText(table, fields, where, {}, params);
  return handRows(table, sql, params, visit);
}

bool SQLQUERYCADAFILA(std::string_view alias, const std::string& text,
                      const std::vector<Value>& params,
                      const std::function<void(const Row&)>& visit) {
  RD_TRACE("SQLQUERYCADAFILA");
  Params p;
  for (const Value& v : params) p.add(v);
  return handRows(alias, text, p, visit);
}

bool SQLEXISTETABLA(std::string_view alias) {
  RD_TRACE("SQLEXISTETABLA");
  Params p;
  p.add(Value(std::string(alias)));
  return !runQuery(
              alias,
              "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", p,
              nullptr, nullptr)
              .empty();
}

ResultSet SQLSELECT_USU(const std::string& text, const std::vector<Value>& params) {
  RD_TRACE("SQLSELECT_USU");
  if (refusedInALockWait("Query", "USU", text, 0)) {
    lastReadOk = false;
    return {};
  }
  DbHandle* h = SQLDB("USU", false);
  if (!h) {
    lastReadOk = false;
    return {};
  }
  Params p;
  for (const Value& v : params) p.add(v);
  return runQuery("USU", text, p, h, nullptr);
}

}  // namespace rd
