#pragma once

// The data layer: every read and write of a table goes through these functions. A caller names
// a table by its dictionary alias; the connection is found by SQLDB. Rows travel as rd::Row.
// Values are always bound to statements as parameters (text in the column's storage form, an
// absent value as SQL NULL); table and column names are quoted as identifiers. No function
// throws: reads give a result set (empty on failure, see sqlLastReadOk), writes give a logical.
// Failures are shown through kit::ui() and appended to "ErrorLog_SQL.Htm" in oApp().Path.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/db_handle.h"
#include "value/row.h"
#include "value/value.h"

namespace rd {

using FieldList = std::vector<std::string>;  // column names ("_" names are left out)
using JoinList = std::vector<std::string>;   // "Table ON condition" clauses, from code only
using WhereMap = Row;                        // "Column" or "Column <op>" -> value, joined by AND

// --- Connections ---------------------------------------------------------------------------

// The connection slot of the alias's database, opened on first use: USU/USUCUIT/USUEXCL ->
// usu.db; otherwise by the folder key of the alias in oApp().aDicc: "Path" -> the company's
// Cuit + ".db", "PathRaiz" -> raiz.db (restored from raiz.db.bak when missing), "PathContab" ->
// the linked accounting database. `willModify` sets the database's modified flag. Null when the
// alias is unknown or its database could not be opened.
DbHandle* SQLDB(std::string_view alias, bool willModify);

// Opens `file` (created when missing) into an empty slot and checks its integrity, the windows
// repainting meanwhile; a slot in use or a file name without a base name (".db", ".../.db") does
// nothing and gives true. False when the file cannot be opened (slot left empty) or fails the
// check ("Dañada.Base.": the slot keeps the connection for reading, and writes to it are
// refused). A file that takes no writes (read-only, or on a read-only folder or disk) opens for
// reading (DbHandle::readOnly): the clerk is told what that means the first time in the run (see
// sqlForgetReadOnlyNotice) and the SQL error log notes it; its modified flag stays false.
bool SQLOPEN(DbHandle& slot, const std::string& file);
// Lets the next opening of `file` tell again that it is read-only (each opening of a company).
void sqlForgetReadOnlyNotice(const std::string& file);

// Runs a writing statement, or several separated by ";" (together all-or-nothing), on the
// alias's database with the busy retry; reports a failure and gives false. `operation` is the
// word of the report: "Error al " + operation + " en la base de datos: ".
bool SQLEXEC(std::string_view alias, const std::string& text, std::string_view operation);
// The same for one statement with "?" parameters bound to `params`.
bool SQLEXEC(std::string_view alias, const std::string& text, const std::vector<Value>& params,
             std::string_view operation);

// SQLEXEC for a text that takes long and changes the database's structure (an index built over a
// large table): it runs, all or nothing, on a connection of its own to the alias's database while
// the windows repaint (taking no input), with the same busy retry, report and modified flag.
// Inside a transaction, or while a read of the alias's connection is open, it is SQLEXEC itself.
bool sqlExecLong(std::string_view alias, const std::string& text, std::string_view operation);

// SQLQUERY with "?" parameters for a read that takes long (a report over years of periods): it
// runs on a connection of its own to the alias's database while the windows paint (taking no
// input), with the same busy wait, report and rows. While the alias's connection holds a
// transaction it is SQLQUERY itself, which sees what that transaction wrote.
ResultSet sqlQueryLong(std::string_view alias, const std::string& text,
                       const std::vector<Value>& params, bool* ok = nullptr);

// --- Lock waits ----------------------------------------------------------------------------
// While a statement of the windows' thread waits for another program's lock, the windows paint,
// and what a timer or a posted call runs meanwhile starts no database work: no connection is
// opened, used or closed (LockWaitPass). Every function of this layer refuses it aloud (an entry
// in the SQL error log, and one Spanish stop box per wait) and gives its failure. Code that uses
// the engine's own functions on a connection, or starts work of several steps, asks first: true,
// after that refusal of `operation` on the alias's database (`sqlText` for the log), when it
// may not start now.
bool sqlRefusedInALockWait(std::string_view operation, std::string_view alias,
                           const std::string& sqlText = {});

// --- Transactions --------------------------------------------------------------------------
// BEGIN IMMEDIATE on the alias's database (with the busy retry). Nested calls on the same
// database only count; the outermost end decides. When any statement inside failed, the end rolls
// everything back and gives false; a commit that fails for a reason other than busy is rolled
// back and reported. Writes after a failure inside the transaction are skipped (false, no new
// report). SQLINICIATRANSACTION gives false when the transaction could not be started.
bool SQLINICIATRANSACTION(std::string_view alias);
bool SQLFINTRANSACTION(std::string_view alias);
// Rolls back the open transaction of the alias's database whatever its nesting (for callers that
// abandon a batch); true when there was one.
bool SQLDESHACERTRANSACCION(std::string_view alias);

// True when the alias's database holds a table of that name (compared without case).
bool SQLEXISTETABLA(std::string_view alias);

// --- Reads ---------------------------------------------------------------------------------

// Runs one statement that gives rows, on `connection` or else on SQLDB(alias, false). Columns
// convert by their declared type (TEXT, INTEGER, FLOAT/DOUBLE, BOOL, DATE; others as text); NULL
// or the text "NULL" reads as the type's empty value. Each row ends with NroReg = 1, 2, ...
// `ok` (optional) receives false when the read failed (reported) rather than found nothing.
ResultSet SQLQUERY(std::string_view alias, const std::string& text, DbHandle* connection = nullptr,
                   bool* ok = nullptr);
ResultSet SQLQUERY(std::string_view alias, const std::string& text,
                   const std::vector<Value>& params, DbHandle* connection = nullptr,
                   bool* ok = nullptr);

// SELECT fields (or *) FROM table [LEFT OUTER JOIN joins] [WHERE conditions]. A where value whose
// text begins or ends with "%" on a plain column name compares with LIKE.
ResultSet SQLSELECT(std::string_view table, const FieldList& fields = {},
                    const WhereMap& where = {}, const JoinList& joins = {});

// SQLSELECT without a join that hands each row to `visit` as it is read, in the same order and
// with the same NroReg, instead of collecting them: for readers of large tables that keep only
// what they take from each row, so that the rows are never all held at once. The row is valid
// during the call only. False when the read failed (reported): the rows handed over until then
// stay handed over, so a busy database is waited for only before the first row.
bool SQLSELECTCADAFILA(std::string_view table, const FieldList& fields, const WhereMap& where,
                       const std::function<void(const Row&)>& visit);
// The same for one statement written by code, with "?" parameters bound to `params`, run on the
// alias's database.
bool SQLQUERYCADAFILA(std::string_view alias, const std::string& text,
                      const std::vector<Value>& params,
                      const std::function<void(const Row&)>& visit);

// False when the last SQLQUERY/SQLSELECT/SQLSELECTCADAFILA/SQLQUERYCADAFILA/SQLSELECT_USU failed
// (its failure has been reported); true when it ran, whether or not it found rows.
bool sqlLastReadOk();

// --- Writes --------------------------------------------------------------------------------

// One INSERT of the row's keys, leaving out NroReg and "_" keys ("insertar").
bool SQLINSERT(std::string_view table, const Row& row);
// One UPDATE setting the row's keys (without NroReg and "_" keys) where the where-map's
// conditions hold ("actualizar"). An empty where-map updates nothing and is reported.
bool SQLUPDATE(std::string_view table, const Row& row, const WhereMap& where);
// One DELETE where the where-map's conditions hold (keys may carry an operator: "Legajo >=";
// "_" keys and NroReg are left out) ("borrar"). An empty where-map deletes nothing and is
// reported.
bool SQLDELETE(std::string_view table, const WhereMap& where);
// Record number 0 inserts the row; any other updates it where the where-map holds.
bool SQLGRABAMODIFMOV(double recordNumber, std::string_view table, const Row& row,
                      const WhereMap& where);

// Why the database refused a row: the kind of its refusal and the columns the engine names (those
// of a repeated key or of a missing value, as the table declares them). The engine's own text
// goes to the SQL error log.
struct RefusedRow {
  enum class Why { RepeatedKey, MissingValue, Other };
  std::size_t position = 0;  // 0-based, among the rows given
  Why why = Why::Other;
  std::vector<std::string> columns;
};

// Inserts the rows in one transaction, each under its own savepoint: a row the database refuses
// is undone alone, written to the SQL error log with its statement (no box: the caller tells the
// refusals together) and the next row follows; the others are kept. `progress` (optional) is
// called with each row's 0-based position before it is written. Gives the refused rows in order
// (every row, reported as any failed write is, when the transaction could not be started or
// committed).
std::vector<RefusedRow> SQLINSERTCADAFILA(std::string_view table, const std::vector<Row>& rows,
                                          const std::function<void(std::size_t)>& progress = {});

// Batches: all rows or none (inside the caller's transaction, or else in their own), split into
// statements under the engine's bound-parameter limit. Columns are the first row's keys without
// NroReg and "_" keys; each row supplies them by name (a missing key writes NULL). The status
// texts go to item `statusItem` of the current window's status bar when it has one.
bool SQLINSERTLOTE(std::string_view table, const std::vector<Row>& rows, int statusItem = 1);
bool SQLUPDATELOTE(std::string_view table, const std::vector<Row>& rows,
                   const std::vector<WhereMap>& wheres, int statusItem = 1);
bool SQLDELETELOTE(std::string_view table, const std::vector<WhereMap>& wheres, int statusItem = 1);

// --- Users database ------------------------------------------------------------------------

// Runs a query with "?" parameters on usu.db (opened when needed) as alias USU.
ResultSet SQLSELECT_USU(const std::string& text, const std::vector<Value>& params = {});
// Runs a writing statement with "?" parameters on usu.db and marks it modified. A constraint
// violation gives false silently; any other failure shows "No es Posible realizar la operación
// Insert:" and the statement text (never the values) and gives false.
bool SQLINSERT_USU(const std::string& text, const std::vector<Value>& params = {});

// --- Value text forms and small helpers ----------------------------------------------------

// Text form of a statement value: trimmed text; numbers in plain decimal notation with all their
// precision and no decimals when whole; dates as yyyymmdd ("0" when empty); logicals "1"/"0";
// absent "NULL".
std::string SQLSTRINGQUERY(const Value& v);
// The same form for filter values.
std::string SQLVALTOSTRING(const Value& v);
// The text without a trailing ", ".
std::string SQLCOMA(std::string_view text);
// "1" or "0".
std::string SQLCSINO(bool value);
// The engine library's version number and "Motor SQL: SQLite Versión " + its version text.
double SQLVERSION();
std::string SQLVERSIONTEXTO();

// --- Errors and backups --------------------------------------------------------------------

// Reports a database error of the alias's database: a message box (unless `show` is false or no
// database has been opened yet) and always an entry in Path + "ErrorLog_SQL.Htm", both naming
// that database's file. When the cause lies outside the statement (the disk, the file or its
// folder, the memory, another program: the codes sqlFailureCause names) the box says only the
// heading, the file and that cause in Spanish; the engine's text, the paths and the statement
// go to the log alone. Its "Llamada desde: " lines name the functions that declared RD_TRACE
// (core/app/call_trace.h), innermost first; the data functions' own failures start with the
// caller of SQLEXEC/SQLQUERY.
void SQLMSGERROR(std::string_view operation, std::string_view alias, const std::string& text,
                 bool show = true);

// Why the alias's database refused its last transaction: the engine code of the first failure
// reported for the clerk to see on that database since the transaction began (its begin and
// commit included; a damaged database counts as SQLITE_CORRUPT); 0 when none. Failures on the
// other databases, and those only logged, do not count, nor do any before the begin. The
// database is not opened when it is not open (0). A busy database is waited for and is no
// failure.
int sqlTransactionFailure(std::string_view alias);
// What an engine failure code means, in words for the clerk ("el disco está lleno ..."); "" for
// 0.
std::string sqlFailureCause(int code);
// While one lives, a failure whose cause lies outside the statement is logged and kept for
// sqlTransactionFailure, but shown in no box: the writer tells the clerk itself, once, with
// sqlFailureCause. A statement refused for itself is still shown as it happens.
class SqlCauseToldByWriter {
 public:
  SqlCauseToldByWriter();
  ~SqlCauseToldByWriter();
  SqlCauseToldByWriter(const SqlCauseToldByWriter&) = delete;
  SqlCauseToldByWriter& operator=(const SqlCauseToldByWriter&) = delete;
};

// When oApp().lSqlBackUp: closes the four connections and backs up each database written since
// the last backup; the flags of the databases copied are cleared.
void SQLBACKUP();
// Copies a database that passes the integrity check to file + ".bak" with the online backup,
// through a temporary file that replaces the ".bak" only when complete. A missing, damaged or
// unreadable file, or a failed copy, is reported and gives false; the old ".bak" then stays.
bool SQLBACKUPDB(const std::string& file);
// Does nothing: connections close when their slot is dropped.
bool SQLCIERRADBS();

// True when `file` starts as the engine's databases do (a file that is not one, or is empty, is
// false).
bool sqlIsDatabaseFile(const std::string& file);
// Copies the database `file` into `copy`, made anew, through the engine's online backup: the copy
// is one committed state of it whatever other programs commit meanwhile, each waited for up to
// half a minute. Touches no window and nothing of oApp, so it may run on a thread of its own.
// SQLITE_OK, or the engine's code of the failure (its text in `message`; what it means for the
// clerk in sqlFailureCause), and then no copy is left.
int sqlCopyDatabase(const std::string& file, const std::string& copy,
                    std::string* message = nullptr);
// The engine's quick check ("PRAGMA quick_check") of the database `file`, opened for reading
// only: it reads every page, so it finds the damage inside a page that a copy carries over as it
// is. SQLITE_OK when it finds none; SQLITE_CORRUPT when it does, its first findings in `message`;
// otherwise the engine's code of what kept it from checking (its text in `message`). Touches no
// window and nothing of oApp, so it may run on a thread of its own.
int sqlQuickCheck(const std::string& file, std::string* message = nullptr);
// True when the engine's failure code says the database file itself is damaged (it cannot be
// read as a database), not that something kept the engine from it.
bool sqlFailureIsDamage(int code);
// Writes to the SQL error log the failure of sqlCopyDatabase for `file`.
void sqlLogCopyFailure(const std::string& file, int code, const std::string& message);

}  // namespace rd
