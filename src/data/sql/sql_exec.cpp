// Running writing statements: the busy retry, the transaction rules and SQLEXEC.

#include <chrono>
#include <thread>
#include <unordered_set>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace sqlimpl {
namespace {

constexpr std::size_t kMaxCachedStatements = 256;

// Cached statements held by a Stmt right now. A statement waiting on the busy message stays
// taken, so that anything run meanwhile prepares its own and cannot touch its bindings.
std::unordered_set<sqlite3_stmt*>& inUse() {
  static std::unordered_set<sqlite3_stmt*> statements;
  return statements;
}

// Runs a statement text without parameters (transaction control), retrying while busy.
int runControl(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = prepareWaiting(db, sql, -1, 0, &stmt);
  if (rc == SQLITE_OK) rc = stepToEnd(stmt);
  sqlite3_finalize(stmt);
  return rc;
}

void markFailed(DbHandle& h) {
  if (h.txDepth > 0) h.txFailed = true;
}

bool refuseDamaged(DbHandle& h, std::string_view alias) {
  if (!h.damaged) return false;
  markFailed(h);
  noteFailure(h, SQLITE_CORRUPT);
  const AppGral& app = oApp();
  kit::ui().messageBox(kit::MsgKind::Information, "Dañada.Base.",
                       "La Base de Datos de la tabla: " + std::string(alias) + app.Rcarro +
                           "Está dañada" + app.Rcarro + "No se graban cambios en ella." +
                           app.Rcarro + app.cTextErrorAperturaDB);
  return true;
}

// Connections whose transaction the engine rolled back since it began here (the rollback hook,
// set at each begin), whatever ended it: a failure inside, or a VACUUM or ROLLBACK run on the
// connection while its COMMIT waited for a lock. That COMMIT then succeeds with nothing of the
// transaction left to keep. Savepoints rolled back to are not counted. The transactions of these
// functions run on the windows' thread only.
std::unordered_set<sqlite3*>& rolledBack() {
  static std::unordered_set<sqlite3*> connections;
  return connections;
}

void noteRolledBack(void* db) {
  rolledBack().insert(static_cast<sqlite3*>(db));
}

void watchRollback(sqlite3* db) {
  rolledBack().erase(db);
  sqlite3_rollback_hook(db, noteRolledBack, db);
}

// The writer of a transaction that ended without its COMMIT must hear that nothing of it was
// kept.
void reportGone(DbHandle& h, std::string_view alias) {
  reportFailure(&h, SQLITE_ABORT,
                "la transacción terminó sin confirmarse: no se grabó nada de ella",
                "confirmar la transacción", alias, "COMMIT", true, 0);
}

bool blankTail(const char* tail) {
  for (; tail && *tail; ++tail)
    if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
      return false;
  return true;
}

}  // namespace

Stmt::Stmt(DbHandle& h, const std::string& sql, bool cache) {
  auto& stmts = h.statementCache();
  if (cache) {
    auto it = stmts.find(sql);
    if (it != stmts.end() && !inUse().count(it->second)) {
      stmt_ = it->second;
      inUse().insert(stmt_);
      return;
    }
  }
  rc_ = prepareWaiting(h.get(), sql.c_str(), static_cast<int>(sql.size()),
                       cache ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_);
  if (rc_ != SQLITE_OK || !stmt_) {
    if (rc_ == SQLITE_OK) rc_ = SQLITE_MISUSE;  // blank text
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return;
  }
  if (cache && stmts.size() < kMaxCachedStatements && !stmts.count(sql)) {
    stmts.emplace(sql, stmt_);
    inUse().insert(stmt_);
  } else {
    owned_ = true;
  }
}

Stmt::~Stmt() {
  if (!stmt_) return;
  if (owned_) {
    sqlite3_finalize(stmt_);
  } else {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    inUse().erase(stmt_);
  }
}

bool isBusy(int rc) {
  return (rc & 0xff) == SQLITE_BUSY;
}

namespace {

// Whether the clerk has been told, in the lock wait in progress, that something run meanwhile
// was refused: once a wait is enough, the log keeps each refusal.
thread_local bool refusalToldInThisWait = false;

// The engine's wait for another connection's lock, in short sleeps up to kLockWaitMs. On the
// windows' thread the windows paint between them (a pass of the kit, which takes no input), so
// that an opening or a save beside a busy writer does not freeze them; a wait met inside that
// pass, or on another thread, only sleeps. During the pass the wait is in progress
// (LockWaitPass): what a timer or a posted call runs then starts no database work.
int waitingForLock(void* connection, int tries) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSlice = std::chrono::milliseconds(5);
  thread_local bool passing = false;
  thread_local Clock::time_point since;
  if (passing || !kit::onWindowsThread()) {
    std::this_thread::sleep_for(kSlice);
    return tries * kSlice < std::chrono::milliseconds(kLockWaitMs);
  }
  if (tries == 0) {
    since = Clock::now();
    refusalToldInThisWait = false;
  }
  if (Clock::now() - since >= std::chrono::milliseconds(kLockWaitMs)) return 0;
  std::this_thread::sleep_for(kSlice);
  passing = true;
  {
    const LockWaitPass pass(static_cast<sqlite3*>(connection));
    kit::ui().processEvents();
  }
  passing = false;
  return 1;
}

// The file of the connection whose statement waits (LockWaitPass::inProgress), as the program
// names it when it is one of the application's.
std::string waitingFile() {
  sqlite3* waiting = LockWaitPass::inProgress();
  AppGral& app = oApp();
  for (const DbHandle* h : {&app.odbUsu, &app.odbRaiz, &app.odbCuit, &app.odbContab})
    if (h->get() == waiting) return h->file();
  const char* file = sqlite3_db_filename(waiting, "main");
  return file ? file : "";
}

// `h`: the connection refused, when there is one.
void tellRefusedInWait(DbHandle* h, std::string_view operation, std::string_view alias,
                       const std::string& sqlText, std::size_t skipFrames) {
  const std::string heading = "Error al " + std::string(operation) + " en la base de datos: ";
  const std::string waiting = waitingFile();
  reportFailure(h, SQLITE_MISUSE,
                "la base de datos " + waiting + " espera el bloqueo de otra conexión", operation,
                alias, sqlText, false, skipFrames);
  if (refusalToldInThisWait) return;
  refusalToldInThisWait = true;  // before the box: what its own loop runs is only logged
  const AppGral& app = oApp();
  const std::string& br = app.Rcarro;
  kit::ui().messageBox(
      kit::MsgKind::Stop, "Error",
      heading + br + waiting + br +
          "La base de datos está esperando que otra PC u otro programa termine de usarla, y "
          "mientras tanto no se puede empezar ninguna otra tarea con las bases de datos: esta "
          "no se realizó." +
          br + "La grabación o lectura que espera sigue su curso.");
}

void refusedClose(DbHandle& h) {
  tellRefusedInWait(&h, "cerrar", "", "", 0);
}

}  // namespace

void waitForLocks(sqlite3* db) {
  DbHandle::onRefusedClose(refusedClose);
  sqlite3_busy_handler(db, waitingForLock, db);
}

bool refusedInALockWait(std::string_view operation, std::string_view alias,
                        const std::string& sqlText, std::size_t skipFrames) {
  if (!LockWaitPass::inProgress()) return false;
  tellRefusedInWait(openConnection(alias), operation, alias, sqlText, skipFrames);
  return true;
}

int prepareWaiting(sqlite3* db, const char* sql, int bytes, unsigned flags, sqlite3_stmt** stmt,
                   const char** tail) {
  while (true) {
    const int rc = sqlite3_prepare_v3(db, sql, bytes, flags, stmt, tail);
    if (!isBusy(rc)) return rc;
    waitBusy();
  }
}

void waitBusy() {
  const AppGral& app = oApp();
  kit::ui().messageBox(
      kit::MsgKind::Information, app.Atencion,
      "El motor SQL está procesando otra transacción en la misma base de datos..." + app.Rcarro +
          "Espere por favor...");
  // A host that answers at once (batch runs) must not spin the processor.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

int stepToEnd(sqlite3_stmt* stmt) {
  while (true) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) continue;
    if (!isBusy(rc)) return rc;
    sqlite3_reset(stmt);
    waitBusy();
  }
}

bool runWrite(DbHandle& h, Stmt& stmt, std::string_view alias, const std::string& sqlText,
              std::string_view operation) {
  RD_TRACE("SQLEXEC");
  if (!stmt) {
    int code = sqlite3_errcode(h.get());
    std::string msg = sqlite3_errmsg(h.get());
    markFailed(h);
    reportFailure(&h, code, msg, operation, alias, sqlText, true);
    return false;
  }
  int rc = stepToEnd(stmt.get());
  if (rc == SQLITE_DONE) return true;
  int code = sqlite3_errcode(h.get());
  std::string msg = sqlite3_errmsg(h.get());
  markFailed(h);
  reportFailure(&h, code, msg, operation, alias, sqlText, true);
  return false;
}

void noConnection(std::string_view alias, const std::string& sqlText) {
  kit::ui().messageBox(
      kit::MsgKind::Stop, "Error",
      "No existe conexión a la tabla: " + std::string(alias) + oApp().Rcarro + sqlText);
}

bool execParams(DbHandle* h, std::string_view alias, const std::string& sqlText,
                const Params& params, std::string_view operation) {
  if (!h) {
    noConnection(alias, sqlText);
    return false;
  }
  if (!writable(*h, alias)) return false;
  Stmt stmt(*h, sqlText);
  if (stmt) params.bind(stmt.get());
  return runWrite(*h, stmt, alias, sqlText, operation);
}

bool writable(DbHandle& h, std::string_view alias) {
  if (refuseDamaged(h, alias)) return false;
  return !(h.txDepth > 0 && h.txFailed);  // the transaction is already lost
}

bool execOnAlias(std::string_view alias, const std::string& sqlText, const Params& params,
                 std::string_view operation) {
  if (refusedInALockWait(operation, alias, sqlText, 0)) return false;
  return execParams(SQLDB(alias, true), alias, sqlText, params, operation);
}

bool runAgain(DbHandle& h, Stmt& stmt, std::string_view alias, const std::string& sqlText,
              const Params& params, std::string_view operation) {
  if (!writable(h, alias)) return false;
  if (stmt) {
    sqlite3_reset(stmt.get());
    params.bind(stmt.get());
  }
  return runWrite(h, stmt, alias, sqlText, operation);
}

bool runSavepoint(DbHandle& h, const char* text) {
  return runControl(h.get(), text) == SQLITE_DONE;
}

bool beginTransaction(DbHandle& h, std::string_view alias) {
  if (h.txDepth > 0) {
    ++h.txDepth;
    return true;
  }
  h.txFailure = 0;  // what failed before is not this transaction's
  watchRollback(h.get());
  if (!sqlite3_get_autocommit(h.get())) {
    // A transaction opened outside these functions: join it.
    h.txDepth = 1;
    h.txFailed = false;
    return true;
  }
  int rc = runControl(h.get(), "BEGIN IMMEDIATE");
  if (rc != SQLITE_DONE) {
    // No frame of ours to leave out: the log starts with the function that asked for it.
    reportFailure(&h, sqlite3_errcode(h.get()), sqlite3_errmsg(h.get()), "iniciar la transacción",
                  alias, "BEGIN IMMEDIATE", true, 0);
    return false;
  }
  h.txDepth = 1;
  h.txFailed = false;
  return true;
}

bool endTransaction(DbHandle& h, std::string_view alias) {
  if (h.txDepth == 0) return false;
  if (--h.txDepth > 0) return !h.txFailed;
  bool failed = h.txFailed;
  h.txFailed = false;
  if (sqlite3_get_autocommit(h.get())) {
    // The engine already rolled it back: after a failure inside, reported then.
    if (!failed) reportGone(h, alias);
    return false;
  }
  if (failed) {
    runControl(h.get(), "ROLLBACK");
    return false;
  }
  int rc = runControl(h.get(), "COMMIT");
  if (rc == SQLITE_DONE) {
    if (rolledBack().erase(h.get()) == 0) return true;
    reportGone(h, alias);  // ended while the COMMIT waited: it committed nothing
    return false;
  }
  int code = sqlite3_errcode(h.get());
  std::string msg = sqlite3_errmsg(h.get());
  if (!sqlite3_get_autocommit(h.get())) runControl(h.get(), "ROLLBACK");
  reportFailure(&h, code, msg, "confirmar la transacción", alias, "COMMIT", true, 0);
  return false;
}

TxScope::TxScope(DbHandle& h, std::string_view alias) : h_(h), alias_(alias) {
  started_ = beginTransaction(h_, alias_);
}

bool TxScope::finish() {
  return started_ && endTransaction(h_, alias_);
}

}  // namespace sqlimpl

using namespace sqlimpl;

bool sqlRefusedInALockWait(std::string_view operation, std::string_view alias,
                           const std::string& sqlText) {
  return refusedInALockWait(operation, alias, sqlText, 0);
}

bool SQLEXEC(std::string_view alias, const std::string& text, std::string_view operation) {
  RD_TRACE("SQLEXEC");
  if (refusedInALockWait(operation, alias, text, 1)) return false;
  DbHandle* h = SQLDB(alias, true);
  if (!h) {
    noConnection(alias, text);
    return false;
  }
  if (refuseDamaged(*h, alias)) return false;
  if (h->txDepth > 0 && h->txFailed) return false;

  // Several statements are all-or-nothing: they run inside the caller's transaction or ours.
  const char* sql = text.c_str();
  const char* tail = nullptr;
  sqlite3_stmt* stmt = nullptr;
  int rc = prepareWaiting(h->get(), sql, -1, 0, &stmt, &tail);
  bool several = rc == SQLITE_OK && !blankTail(tail);
  bool ownTx = several && h->txDepth == 0 && sqlite3_get_autocommit(h->get());
  if (ownTx && !beginTransaction(*h, alias)) {
    sqlite3_finalize(stmt);
    return false;
  }
  while (rc == SQLITE_OK) {
    if (stmt) {
      rc = stepToEnd(stmt);
      if (rc != SQLITE_DONE) break;
      rc = SQLITE_OK;
      sqlite3_finalize(stmt);
      stmt = nullptr;
    }
    if (blankTail(tail)) break;
    sql = tail;
    rc = prepareWaiting(h->get(), sql, -1, 0, &stmt, &tail);
  }
  const bool failed = rc != SQLITE_OK;
  if (failed) {
    const int code = sqlite3_errcode(h->get());
    const std::string msg = sqlite3_errmsg(h->get());
    markFailed(*h);
    reportFailure(h, code, msg, operation, alias, text, true);
  }
  sqlite3_finalize(stmt);
  bool ok = !failed;
  if (ownTx) ok = endTransaction(*h, alias) && ok;
  return ok;
}

bool SQLEXEC(std::string_view alias, const std::string& text, const std::vector<Value>& params,
             std::string_view operation) {
  Params p;
  for (const Value& v : params) p.add(v);
  return execOnAlias(alias, text, p, operation);
}

bool SQLINICIATRANSACTION(std::string_view alias) {
  RD_TRACE("SQLINICIATRANSACTION");
  if (refusedInALockWait("iniciar la transacción", alias, "BEGIN IMMEDIATE", 0)) return false;
  DbHandle* h = SQLDB(alias, false);
  return h && beginTransaction(*h, alias);
}

bool SQLFINTRANSACTION(std::string_view alias) {
  RD_TRACE("SQLFINTRANSACTION");
  if (refusedInALockWait("confirmar la transacción", alias, "COMMIT", 0)) return false;
  DbHandle* h = SQLDB(alias, false);
  return h && endTransaction(*h, alias);
}

bool SQLDESHACERTRANSACCION(std::string_view alias) {
  if (refusedInALockWait("deshacer la transacción", alias, "ROLLBACK", 0)) return false;
  DbHandle* h = SQLDB(alias, false);
  if (!h) return false;
  if (h->txDepth == 0) return false;
  h->txDepth = 0;
  h->txFailed = false;
  if (!sqlite3_get_autocommit(h->get())) runControl(h->get(), "ROLLBACK");
  return true;
}

}  // namespace rd
