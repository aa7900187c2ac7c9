// Reading rows: SQLQUERY, SQLSELECT and the users database's query.

#include <cstring>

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

// The text "NULL" stored in place of a value, in a column whose type is `type`.
bool isNullText(sqlite3_stmt* stmt, int col, int type) {
  if (type != SQLITE_TEXT) return false;
  return sqlite3_column_bytes(stmt, col) == 4 &&
         std::memcmp(sqlite3_column_text(stmt, col), "NULL", 4) == 0;
}

Value columnValue(sqlite3_stmt* stmt, int col, ColumnKind kind) {
  const int type = sqlite3_column_type(stmt, col);
  bool empty = type == SQLITE_NULL || isNullText(stmt, col, type);
  switch (kind) {
    case ColumnKind::Integer:
      return empty ? 0.0 : static_cast<double>(sqlite3_column_int64(stmt, col));
    case ColumnKind::Float:
      return empty ? 0.0 : sqlite3_column_double(stmt, col);
    case ColumnKind::Bool:
      return !empty && sqlite3_column_int64(stmt, col) == 1;
    case ColumnKind::Date: {
      if (empty) return Date();
      long long v = sqlite3_column_int64(stmt, col);
      return v <= 0 ? Date()
                    : Date::fromYmd(static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100),
                                    static_cast<int>(v % 100));
    }
    case ColumnKind::Text:
    case ColumnKind::Other:
      break;
  }
  if (empty) return std::string();
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

ResultSet runQuery(std::string_view alias, const std::string& text, const Params& params,
                   DbHandle* conn, bool* ok) {
  RD_TRACE("SQLQUERY");
  lastReadOk = false;
  if (ok) *ok = false;
  if (!conn) conn = SQLDB(alias, false);
  if (!conn || conn->empty()) {
    noConnection(alias, text);
    return {};
  }
  Stmt stmt(*conn, text);
  if (!stmt) {
    reportFailure(sqlite3_errcode(conn->get()), sqlite3_errmsg(conn->get()), "Query", alias, text,
                  true);
    return {};
  }
  params.bind(stmt.get());
  sqlite3_stmt* st = stmt.get();

  ResultSet rows;
  std::vector<std::string> names;
  std::vector<ColumnKind> kinds;
  bool duplicates = false;
  while (true) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      int n = sqlite3_column_count(st);
      if (n == 0) continue;
      if (names.empty()) {
        for (int c = 0; c < n; ++c) {
          const char* name = sqlite3_column_name(st, c);
          names.emplace_back(name ? name : "");
          kinds.push_back(kindOf(sqlite3_column_decltype(st, c)));
          for (int d = 0; d < c; ++d) duplicates = duplicates || names[d] == names.back();
        }
      }
      Row row;
      row.reserve(static_cast<std::size_t>(n) + 1);
      for (int c = 0; c < n; ++c) {
        if (duplicates)
          row.set(names[c], columnValue(st, c, kinds[c]));
        else
          row.append(names[c], columnValue(st, c, kinds[c]));
      }
      row.append(std::string(kNroReg), static_cast<double>(rows.size() + 1));
      rows.push_back(std::move(row));
      continue;
    }
    if (rc == SQLITE_DONE) break;
    if (isBusy(rc)) {  // start again once the other workstation lets go
      sqlite3_reset(st);
      rows.clear();
      waitBusy();
      continue;
    }
    reportFailure(sqlite3_errcode(conn->get()), sqlite3_errmsg(conn->get()), "Query", alias, text,
                  true);
    return {};
  }
  lastReadOk = true;
  if (ok) *ok = true;
  return rows;
}

}  // namespace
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
  Params params;
  if (!where.empty()) {
    std::vector<std::string> keys;
    sql += whereClause(where, WhereRules{.like = true}, &keys);
    for (std::size_t i = 0; i < where.size(); ++i) params.add(where.at(i).second);
  }
  return runQuery(table, sql, params, nullptr, nullptr);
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
