// Long work of the engine (the integrity check, an index built over a large table, a report's
// long read) run on a thread of its own while the windows paint.

#include <string>

#include "core/app/call_trace.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"

namespace rd {
namespace sqlimpl {
namespace {

// Closes a connection opened here, whatever happens on the way out.
struct OwnConnection {
  sqlite3* db = nullptr;
  ~OwnConnection() { sqlite3_close_v2(db); }
};

// A connection of its own to `file`, opened read-write as the program opens its databases (a
// file that cannot be written opens for reading), with `cacheTimes` the usual page cache; false
// when it cannot be opened.
bool openOwn(const std::string& file, OwnConnection& own, int cacheTimes = 1) {
  if (openDatabase(file, &own.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) != SQLITE_OK)
    return false;
  waitForLocks(own.db);
  setPageCache(own.db, cacheTimes);
  return true;
}

struct CheckResult {
  int rc = SQLITE_OK;
  bool ok = false;
};

// "pragma integrity_check" on `db`: only the engine is touched, from whichever thread runs it.
CheckResult runCheck(sqlite3* db) {
  CheckResult result;
  sqlite3_stmt* stmt = nullptr;
  result.rc = sqlite3_prepare_v2(db, "pragma integrity_check", -1, &stmt, nullptr);
  int rows = 0;
  if (result.rc == SQLITE_OK) {
    while ((result.rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      result.ok = ++rows == 1 && t && std::string_view(reinterpret_cast<const char*>(t)) == "ok";
    }
  }
  sqlite3_finalize(stmt);
  result.ok = result.ok && result.rc == SQLITE_DONE && rows == 1;
  return result;
}

// A statement text run whole in one transaction of `db`, or not at all: the engine's code and
// message of its failure (SQLITE_OK when it ran).
struct ExecResult {
  int rc = SQLITE_OK;
  std::string message;
};

ExecResult runInTransaction(sqlite3* db, const std::string& text) {
  ExecResult result;
  for (const char* step : {"BEGIN IMMEDIATE", text.c_str(), "COMMIT"}) {
    if (sqlite3_exec(db, step, nullptr, nullptr, nullptr) == SQLITE_OK) continue;
    result.rc = sqlite3_errcode(db);
    result.message = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    break;
  }
  return result;
}

// The rows of a reading statement on `db`, or the engine's code and message of its failure.
struct ReadResult {
  int rc = SQLITE_OK;
  std::string message;
  ResultSet rows;
};

ReadResult runRead(sqlite3* db, const std::string& text, const Params& params) {
  ReadResult result;
  sqlite3_stmt* stmt = nullptr;
  result.rc = sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, nullptr);
  if (result.rc == SQLITE_OK) {
    params.bind(stmt);
    result.rc = collectRows(stmt, result.rows);
  }
  if (result.rc != SQLITE_DONE) {
    result.message = sqlite3_errmsg(db);
    result.rows.clear();
  }
  sqlite3_finalize(stmt);
  return result;
}

// True when a statement of the connection is part way through its rows (it holds the database
// open for reading, so that no other connection can commit a change to it).
bool readInProgress(sqlite3* db) {
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
    if (sqlite3_stmt_busy(s)) return true;
  return false;
}

}  // namespace

bool integrityOk(sqlite3* db) {
  while (true) {
    const CheckResult check = whileWindowsPaint([db] { return runCheck(db); });
    if (isBusy(check.rc)) {
      waitBusy();
      continue;
    }
    return check.ok;
  }
}

bool integrityOfFile(const std::string& file, sqlite3* opened) {
  OwnConnection own;
  if (openOwn(file, own, kLongWorkCacheTimes)) return integrityOk(own.db);
  // No second connection to be had: the check runs on the one opened, and the windows wait.
  while (true) {
    const CheckResult check = runCheck(opened);
    if (!isBusy(check.rc)) return check.ok;
    waitBusy();
  }
}

}  // namespace sqlimpl

using namespace sqlimpl;

bool sqlExecLong(std::string_view alias, const std::string& text, std::string_view operation) {
  RD_TRACE("SQLEXEC");
  if (refusedInALockWait(operation, alias, text, 1)) return false;
  DbHandle* h = SQLDB(alias, true);
  // Inside a transaction, or while a read of its connection is open, the text must run on the
  // alias's own connection (another one could not commit), and so must a refusal.
  if (!h || h->damaged || h->txDepth > 0 || !sqlite3_get_autocommit(h->get()) ||
      readInProgress(h->get()))
    return SQLEXEC(alias, text, operation);
  OwnConnection own;
  const char* file = sqlite3_db_filename(h->get(), "main");
  if (!file || !*file || !openOwn(file, own)) return SQLEXEC(alias, text, operation);
  while (true) {
    const ExecResult done = whileWindowsPaint([&] { return runInTransaction(own.db, text); });
    if (done.rc == SQLITE_OK) return true;
    if (isBusy(done.rc)) {
      waitBusy();
      continue;
    }
    reportFailure(h, done.rc, done.message, operation, alias, text, true);
    return false;
  }
}

ResultSet sqlQueryLong(std::string_view alias, const std::string& text,
                       const std::vector<Value>& params, bool* ok) {
  RD_TRACE("SQLQUERY");
  if (refusedInALockWait("Query", alias, text, 1)) {
    noteRead(false);
    if (ok) *ok = false;
    return {};
  }
  DbHandle* h = SQLDB(alias, false);
  // What the alias's connection has not committed is seen only on that connection.
  if (!h || h->empty() || h->txDepth > 0 || !sqlite3_get_autocommit(h->get()))
    return SQLQUERY(alias, text, params, nullptr, ok);
  OwnConnection own;
  const char* file = sqlite3_db_filename(h->get(), "main");
  if (!file || !*file || !openOwn(file, own)) return SQLQUERY(alias, text, params, nullptr, ok);
  Params bound;
  for (const Value& v : params) bound.add(v);
  while (true) {
    ReadResult done = whileWindowsPaint([&] { return runRead(own.db, text, bound); });
    if (isBusy(done.rc)) {
      waitBusy();
      continue;
    }
    const bool read = done.rc == SQLITE_DONE;
    if (!read) reportFailure(h, done.rc, done.message, "Query", alias, text, true);
    noteRead(read);
    if (ok) *ok = read;
    return std::move(done.rows);
  }
}

}  // namespace rd
