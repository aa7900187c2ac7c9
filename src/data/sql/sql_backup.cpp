// Copies of the databases to their ".bak" files.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "core/app/startup.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"
#include "kit/files/replacing_file.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

bool backupFailed(const std::string& file, const std::string& detail) {
  const AppGral& app = oApp();
  kit::ui().messageBox(
      kit::MsgKind::Stop, "Error",
      "No se pudo realizar la copia de seguridad de la Base de Datos:" + app.Rcarro + file +
          app.Rcarro + detail + app.Rcarro + "La copia anterior se conserva.");
  return false;
}

// A failure of the engine: its cause in Spanish for the clerk, its own text in the log.
bool engineFailed(const std::string& file, int code, const std::string& message) {
  sqlimpl::logOnly(code, message, "realizar la copia de seguridad", file);
  return backupFailed(file, sqlimpl::causeSentence(code));
}

// Closes a connection opened here, whatever happens on the way out.
struct Closer {
  sqlite3* db = nullptr;
  ~Closer() { sqlite3_close_v2(db); }
};

// How long a copy made away from the windows waits for another connection's write to end before
// it gives up: it cannot ask the clerk, and a writer holds the file for some milliseconds.
constexpr int kCopyLockWaitMs = 30000;

// Copies every page of `src` into the new database `copy` with the online backup, in one step,
// which holds one read lock on the source throughout: the copy is one committed state of it,
// whatever other connections commit meanwhile. `step` runs sqlite3_backup_step(b, -1) and waits
// as its caller may. SQLITE_OK, or the engine's code of the failure with its text in `message`.
template <class Step>
int copyPages(sqlite3* src, const std::string& copy, Step step, std::string& message) {
  Closer dst;
  int rc = sqlimpl::openDatabase(copy, &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (rc != SQLITE_OK) {
    message = dst.db ? sqlite3_errmsg(dst.db) : sqlite3_errstr(rc);
    return rc;
  }
  sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src, "main");
  if (!b) {
    message = sqlite3_errmsg(dst.db);
    return sqlite3_extended_errcode(dst.db);
  }
  rc = step(b);
  const int finish = sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE || finish != SQLITE_OK) {
    rc = rc != SQLITE_DONE ? rc : finish;
    message = sqlite3_errstr(rc);
    return rc;
  }
  rc = sqlite3_close(dst.db);
  if (rc != SQLITE_OK) {
    message = sqlite3_errmsg(dst.db);
    return rc;
  }
  dst.db = nullptr;
  return SQLITE_OK;
}

}  // namespace

bool sqlIsDatabaseFile(const std::string& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its end mark: 16 bytes
  char head[sizeof kHeader] = {};
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return got == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

int sqlCopyDatabase(const std::string& file, const std::string& copy, std::string* message) {
  std::string text;
  int rc = SQLITE_OK;
  {
    Closer src;
    // Read-write as any opening, so that a write cut short by another program is undone first.
    rc = sqlimpl::openDatabase(file, &src.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) {
      text = src.db ? sqlite3_errmsg(src.db) : sqlite3_errstr(rc);
    } else {
      sqlite3_busy_timeout(src.db, kCopyLockWaitMs);
      rc = copyPages(
          src.db, copy, [](sqlite3_backup* b) { return sqlite3_backup_step(b, -1); }, text);
    }
  }
  if (rc != SQLITE_OK) kit::removeTemporary(copy);
  if (message) *message = text;
  return rc;
}

int sqlQuickCheck(const std::string& file, std::string* message) {
  // What the check finds past its first few findings tells nothing more.
  constexpr int kFindings = 5;
  Closer db;
  int rc = sqlimpl::openDatabase(file, &db.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  std::string findings;
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK)
    rc =
        sqlite3_prepare_v2(db.db, ("PRAGMA quick_check(" + std::to_string(kFindings) + ")").c_str(),
                           -1, &stmt, nullptr);
  bool whole = false;
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string_view finding = text ? text : "";
    whole = findings.empty() && finding == "ok";
    findings += (findings.empty() ? "" : "; ") + std::string(finding);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) rc = whole ? SQLITE_OK : SQLITE_CORRUPT;
  if (message) {
    if (rc == SQLITE_CORRUPT && !findings.empty())
      *message = "PRAGMA quick_check: " + findings;
    else if (rc != SQLITE_OK)
      *message = db.db ? sqlite3_errmsg(db.db) : sqlite3_errstr(rc);
  }
  return rc;
}

void sqlLogCopyFailure(const std::string& file, int code, const std::string& message) {
  sqlimpl::logOnly(code, message, "copiar", file);
}

bool SQLBACKUPDB(const std::string& file) {
  RD_TRACE("SQLBACKUPDB");
  using namespace sqlimpl;
  if (refusedInALockWait("realizar la copia de seguridad", "", file, 0)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return backupFailed(file, "El archivo no existe.");

  status(1, "Chequeando la integridad de la Base de Datos: " + file);
  Closer src;
  const bool opened = openDatabase(file, &src.db, SQLITE_OPEN_READWRITE) == SQLITE_OK;
  if (opened) {
    waitForLocks(src.db);
    setPageCache(src.db, kLongWorkCacheTimes);
  }
  if (!opened || !integrityOk(src.db)) {
    showDamaged("Dañada.Base...", file);
    return false;
  }
  status(1, "Realizando Backup de Base de Datos: " + file);

  // SQLite writes the copy under a name of this program's own, removed unless it is committed.
  kit::ReplacingFile bak(file + ".bak");
  const std::string tmp = bak.temporary().string();
  // A journal left under the same name would be played back into the new copy.
  kit::removeTemporary(tmp);
  std::string message;
  // Every page in one step, on a thread of its own while the windows repaint.
  const int copied = copyPages(
      src.db, tmp,
      [](sqlite3_backup* b) {
        int rc;
        while (isBusy(rc = whileWindowsPaint([b] { return sqlite3_backup_step(b, -1); })) ||
               (rc & 0xff) == SQLITE_LOCKED)
          waitBusy();
        return rc;
      },
      message);
  if (copied != SQLITE_OK) return engineFailed(file, copied, message);
  if (!bak.commit(true, &ec)) return backupFailed(file, folderErrorText(ec));
  return true;
}

void SQLBACKUP() {
  RD_TRACE("SQLBACKUP");
  AppGral& app = oApp();
  if (!app.lSqlBackUp || sqlimpl::refusedInALockWait("realizar la copia de seguridad", "", "", 0))
    return;
  for (DbHandle* h : {&app.odbUsu, &app.odbRaiz, &app.odbCuit, &app.odbContab}) h->reset();
  struct Db {
    bool& modified;
    const std::string& file;
  };
  for (Db db : {Db{app.lModifdbUsu, app.cArchdbUsu}, Db{app.lModifdbRaiz, app.cArchdbRaiz},
                Db{app.lModifdbCuit, app.cArchdbCuit}, Db{app.lModifdbContab, app.cArchdbContab}}) {
    // A database whose copy failed keeps its flag, so the next backup tries again.
    if (db.modified && (db.file.empty() || SQLBACKUPDB(db.file))) db.modified = false;
  }
}

bool SQLCIERRADBS() {
  return true;
}

}  // namespace rd
