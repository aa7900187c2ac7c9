#pragma once

#include "core/app/html_log.h"

// Shared pieces of the data layer's implementation; not for other modules.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/app/db_handle.h"
#include "kit/ui/off_thread.h"
#include "value/row.h"
#include "value/value.h"

namespace rd::sqlimpl {

// --- Statement texts (sql_text.cpp) ---

// Appends the value's text form (see SQLSTRINGQUERY) to `out`.
void appendTextForm(const Value& v, std::string& out);
// "name" with inner quotes doubled; "a.b" quotes each part.
std::string quoteIdent(std::string_view name);
// A field-list entry: identifiers are quoted, "*" and expressions written by code pass as they are.
std::string fieldExpr(std::string_view name);
std::string trim(std::string_view s);
std::string upper(std::string_view s);

// Values bound to one statement: texts in storage form, an absent value as NULL.
class Params {
 public:
  void add(const Value& v);
  // For a column of numeric affinity: a whole number, a logical or a date is bound as the
  // integer the engine would make of its text, so the same value is stored without writing or
  // parsing the text. Anything else is bound as add() binds it.
  void addForNumericColumn(const Value& v);
  void clear() { used_ = 0; }
  std::size_t size() const { return used_; }
  // Binds every value (the texts stay owned here until the next clear()).
  void bind(sqlite3_stmt* stmt) const;

 private:
  enum class Kind : char { Text, Null, Integer };
  std::size_t next();

  std::vector<std::string> text_;
  std::vector<sqlite3_int64> integer_;
  std::vector<Kind> kind_;
  std::size_t used_ = 0;
};

// True when the column's declared type gives it numeric affinity (INTEGER, REAL or NUMERIC,
// by the engine's rules), so a text that looks like a number is stored as that number.
bool hasNumericAffinity(std::string_view declaredType);

// How a where-map's conditions are built.
struct WhereRules {
  bool like = false;             // "%" at either end of the value compares with LIKE
  bool skipProgramKeys = false;  // leave out "_" keys and NroReg
  bool operators = true;         // keys may end in an operator
};
// The columns and operators of a where-map: " WHERE " + conditions (the clause is left dangling
// when the map is empty, so the engine refuses the statement). The keys that took part are
// returned in `keys` for binding by name.
std::string whereClause(const Row& where, const WhereRules& rules, std::vector<std::string>* keys,
                        std::vector<bool>* likeFlags = nullptr);
// The row's writable keys: no "_" keys, no NroReg.
std::vector<std::string> writableKeys(const Row& row);
// The value of `key` in `row`, looking first at position `hint`.
const Value& valueOf(const Row& row, const std::string& key, std::size_t hint);

// --- Connections (sql_connect.cpp) ---

// sqlite3_open_v2 for every connection the program opens, with the engine's extended result codes
// on: a failure then tells its cause whole (a file replaced while open, a folder that takes no
// journal). Where the primary code is meant, compare (code & 0xff). Inside a lock wait of this
// thread nothing is opened: the refusal is told (refusedInALockWait) and the code is
// SQLITE_MISUSE. The entry points ask first, so that their callers hear it once.
int openDatabase(const std::string& file, sqlite3** db, int flags);

// The connection of the alias's database when it is open; null otherwise (it is not opened).
DbHandle* openConnection(std::string_view alias);

// --- Running statements (sql_exec.cpp) ---

// A prepared statement taken from the connection's cache (or prepared for this use only when the
// cached one is in use); reset and cleared when released.
class Stmt {
 public:
  Stmt(DbHandle& h, const std::string& sql, bool cache = true);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }
  int prepareCode() const { return rc_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool owned_ = false;
  int rc_ = SQLITE_OK;
};

// How long the engine itself waits for another connection's lock before it answers busy, on
// every connection the program opens: the first read of the schema and the step of a statement
// alike, on the windows' connections and on a worker's own. Another program's transaction of a
// few rows holds the file for some milliseconds; only a longer hold reaches the clerk, as the
// busy message.
inline constexpr int kLockWaitMs = 1000;
// Gives a connection just opened that wait; on the windows' thread they paint meanwhile, the
// wait in progress (LockWaitPass).
void waitForLocks(sqlite3* db);
// True when a lock wait is in progress on this thread (LockWaitPass::inProgress), so that what
// runs while the windows paint starts no database work, on any connection: the refusal of
// `operation` on the alias's database goes to the SQL error log with `sqlText`, and the clerk is
// told in a box (once a wait), in Spanish. Neither the waiting statement nor its transaction
// changes. Each entry point asks it before it finds (and perhaps opens) its connection.
// `skipFrames` as in reportFailure.
bool refusedInALockWait(std::string_view operation, std::string_view alias,
                        const std::string& sqlText, std::size_t skipFrames);
// Shows the busy message and waits for the user to close it.
void waitBusy();
// sqlite3_prepare_v3 that waits for a busy database as a step does (waitBusy and again): a
// statement that first reads the schema may meet another connection's lock too.
int prepareWaiting(sqlite3* db, const char* sql, int bytes, unsigned flags, sqlite3_stmt** stmt,
                   const char** tail = nullptr);
// Steps a writing statement to its end, retrying after the busy message while the engine is busy.
int stepToEnd(sqlite3_stmt* stmt);
bool isBusy(int rc);

// Steps a prepared reading statement to its end, adding its rows to `rows` as SQLQUERY makes
// them (NroReg from 1): the engine's last code, SQLITE_DONE when every row came. Touches only the
// engine, from whichever thread runs it.
int collectRows(sqlite3_stmt* stmt, ResultSet& rows);
// What sqlLastReadOk() gives next.
void noteRead(bool ok);

// Runs a prepared writing statement on `h` under the transaction rules; reports a failure with
// `operation`, `alias` and `sqlText` and gives false. Pushes the "SQLEXEC" frame.
bool runWrite(DbHandle& h, Stmt& stmt, std::string_view alias, const std::string& sqlText,
              std::string_view operation);
// False, after the damaged-database message when that is why, when nothing may be written
// through `h` now (its database is damaged or its transaction already failed).
bool writable(DbHandle& h, std::string_view alias);
// Runs `stmt`, held across calls, once more with `params`, under the same rules as execParams.
bool runAgain(DbHandle& h, Stmt& stmt, std::string_view alias, const std::string& sqlText,
              const Params& params, std::string_view operation);
// Runs a writing statement text with bound params through the cache.
bool execParams(DbHandle* h, std::string_view alias, const std::string& sqlText,
                const Params& params, std::string_view operation);
// The same on the alias's database (SQLDB, which flags it modified), refused in a lock wait.
bool execOnAlias(std::string_view alias, const std::string& sqlText, const Params& params,
                 std::string_view operation);
// "No existe conexión a la tabla: " + alias + the statement.
void noConnection(std::string_view alias, const std::string& sqlText);

// Transaction of the batch functions and of multi-statement texts: joins the caller's
// transaction or opens its own.
class TxScope {
 public:
  TxScope(DbHandle& h, std::string_view alias);
  bool started() const { return started_; }
  // Ends the transaction; false when anything inside failed or the commit failed.
  bool finish();

 private:
  DbHandle& h_;
  std::string alias_;
  bool started_ = false;
};
bool beginTransaction(DbHandle& h, std::string_view alias);
bool endTransaction(DbHandle& h, std::string_view alias);
// Runs a savepoint statement ("SAVEPOINT x", "RELEASE x", "ROLLBACK TO x"); true when it ran.
bool runSavepoint(DbHandle& h, const char* text);

// --- Errors (sql_errorlog.cpp) ---

// Message box (when `show`) and log entry for an engine error with `code` and `message` of a
// statement on `connection` (null when there was none): both name its database file, and a
// failure shown is kept as the failure of its transaction (noteFailure). The `skipFrames`
// innermost call frames (the reporting function's own) are left out of the "Llamada desde"
// lines.
void reportFailure(DbHandle* connection, int code, const std::string& message,
                   std::string_view operation, std::string_view alias, const std::string& sqlText,
                   bool show, std::size_t skipFrames = 1);
// Keeps `code` as the failure of the connection's transaction unless one is kept already
// (DbHandle::txFailure). A failure only logged is not kept: it refused a row that its caller
// tells apart, and the rest goes on.
void noteFailure(DbHandle& connection, int code);
// "El disco está lleno ...": sqlFailureCause as a sentence of its own, for the clerk's boxes.
std::string causeSentence(int code);
// An entry in the SQL error log with the engine's `code` and `message` of a failure that the
// caller tells the clerk in its own words; nothing when the log cannot be written (on a medium
// that takes no writes the caller's words say it all).
void logOnly(int code, const std::string& message, std::string_view operation,
             const std::string& detail);
// True when the SQL error log of oApp().Path can be written (it exists as a file that may be
// written, or its folder takes a new one).
bool logWritable();
// Shows the status text in the current window's status bar, when it has one.
void status(int item, const std::string& text);
// "La Base de Datos:" / "Está dañada" / advice, in an information box titled `title`.
void showDamaged(const std::string& title, const std::string& file);
// Gives a connection just opened a page cache of `times` 16 MB: the integrity check of a company
// with years of periods walks every row of its larger tables against each of their indexes, and
// with the engine's default 2 MB it reads most pages again for every row.
void setPageCache(sqlite3* db, int times = 1);
// The cache of the connection opened for the integrity check of an opening or a backup: four
// times the program's connections', given back as it is closed when the check ends. The check
// looks every row of a table up in each of its indexes. Building an index takes the usual one:
// the engine sizes the sort's memory by the cache, and a larger one made it slower.
inline constexpr int kLongWorkCacheTimes = 4;

// --- Long work while the windows paint (sql_long_work.cpp) ---

// The engine's long work runs on a thread of its own while the windows repaint, refusing the
// user's input meanwhile (kit::whileWindowsPaint). Here such work touches only the engine, and only
// through connections that nothing else reaches meanwhile (never a slot of oApp: what the windows
// run while they repaint may read through those); it shows nothing. Without a thread to be had it
// runs here.
using kit::whileWindowsPaint;

// True when "pragma integrity_check" on `db` answers exactly one row "ok"; a busy answer is
// waited for (waitBusy) and the check run again. The check runs while the windows paint, so
// `db` must be a connection of the caller's own.
bool integrityOk(sqlite3* db);
// The same on a connection of its own to `file`, which `opened` (a slot's connection) holds
// open; on `opened` itself, the windows waiting, when no second connection can be had.
bool integrityOfFile(const std::string& file, sqlite3* opened);

}  // namespace rd::sqlimpl
