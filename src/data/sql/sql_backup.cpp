// Copies of the databases to their ".bak" files.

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

}  // namespace

bool SQLBACKUPDB(const std::string& file) {
  RD_TRACE("SQLBACKUPDB");
  using namespace sqlimpl;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return backupFailed(file, "El archivo no existe.");

  status(1, "Chequeando la integridad de la Base de Datos: " + file);
  Closer src;
  const bool opened =
      sqlite3_open_v2(file.c_str(), &src.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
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
  {
    Closer dst;
    const int created =
        sqlite3_open_v2(tmp.c_str(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (created != SQLITE_OK)
      return engineFailed(file, created, dst.db ? sqlite3_errmsg(dst.db) : sqlite3_errstr(created));
    sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!b) return engineFailed(file, sqlite3_errcode(dst.db), sqlite3_errmsg(dst.db));
    // Every page in one step, on a thread of its own while the windows repaint.
    int rc;
    while (isBusy(rc = whileWindowsPaint([b] { return sqlite3_backup_step(b, -1); })) ||
           (rc & 0xff) == SQLITE_LOCKED)
      waitBusy();
    int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finish != SQLITE_OK) {
      const int code = rc != SQLITE_DONE ? rc : finish;
      return engineFailed(file, code, sqlite3_errstr(code));
    }
    if (sqlite3_close(dst.db) != SQLITE_OK)
      return backupFailed(file, "No se pudo cerrar la copia.");
    dst.db = nullptr;
  }
  if (!bak.commit(true, &ec)) return backupFailed(file, folderErrorText(ec));
  return true;
}

void SQLBACKUP() {
  RD_TRACE("SQLBACKUP");
  AppGral& app = oApp();
  if (!app.lSqlBackUp) return;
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
