// Finding and opening the database of a table alias.

#include <filesystem>
#include <set>
#include <system_error>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"
#include "kit/files/replacing_file.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace sqlimpl {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// A file of that name in the folder, whatever the case of its letters.
bool existsAnyCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  std::string wanted = upper(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (upper(it->path().filename().string()) == wanted) return true;
  return false;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Sets the database's modified flag when the caller will write; a database opened for reading
// only is never changed by this program, so it never needs a new backup copy.
void noteWrite(const DbHandle& slot, bool& modifiedFlag, bool willModify) {
  if (slot.readOnly) {
    modifiedFlag = false;
  } else if (willModify) {
    modifiedFlag = true;
  }
}

// Opens a database the slot will hold, with the modified flag and the file name kept in oApp.
DbHandle* openSlot(DbHandle& slot, std::string& fileField, const std::string& file,
                   bool& modifiedFlag, bool willModify) {
  if (slot.empty()) {
    fileField = file;
    SQLOPEN(slot, file);
  }
  noteWrite(slot, modifiedFlag, willModify);
  return slot.empty() ? nullptr : &slot;
}

// The key of the alias's database: "USU" for the users' tables, else the folder key of the alias
// in oApp().aDicc ("PATH", "PATHRAIZ", "PATHCONTAB") in upper case; "" for an unknown alias.
std::string databaseKey(std::string_view alias) {
  const std::string key = upper(alias);
  if (key == "USU" || key == "USUCUIT" || key == "USUEXCL") return "USU";
  for (const DiccField& f : oApp().aDicc)
    if (upper(f.Alias) == key) return upper(f.Dir.empty() ? f.DirTexto : f.Dir);
  return "";
}

// The files found read-only that the clerk has been told about in this run.
std::set<std::string>& toldReadOnly() {
  static std::set<std::string> files;
  return files;
}

// What a read-only database means for the clerk, by what it holds.
std::string readOnlyMeaning(const std::string& file) {
  const AppGral& app = oApp();
  if (file == app.PathRaiz + "raiz.db")
    return "Las tablas comunes a todas las empresas (Obras Sociales, Actividades, Países, "
           "Localidades y otras) se pueden consultar, pero no se graba en ellas ningún cambio y "
           "las que están vacías no se completan.";
  if (file == app.PathRaiz + "usu.db")
    return "Los usuarios pueden ingresar, pero no se graba ningún cambio de usuarios, claves ni "
           "permisos.";
  if (!app.Cuit.empty() && file == app.Path + app.Cuit + ".db")
    return "La Empresa se abre sólo para consultar: se pueden ver, imprimir y exportar sus datos, "
           "pero no se graba ningún cambio (liquidaciones, empleados, conceptos ni tablas).";
  return "Se abre sólo para consultar: no se graba en ella ningún cambio.";
}

// A database opened that takes no writes: the clerk is told once what that means (a company's
// file at each of its openings, see sqlForgetReadOnlyNotice), and the SQL error log keeps it.
void tellReadOnly(const std::string& file) {
  if (!toldReadOnly().insert(file).second) return;
  const AppGral& app = oApp();
  const std::string& br = app.Rcarro;
  kit::ui().messageBox(kit::MsgKind::Information, "Base de Datos de solo lectura",
                       "La Base de Datos:" + br + file + br +
                           "es de solo lectura: el archivo, su carpeta o el disco donde está no "
                           "admiten cambios." +
                           br + br + readOnlyMeaning(file) + br + br +
                           "Para trabajar en ella, quite la marca de solo lectura del archivo o "
                           "cópielo a una carpeta en la que tenga permiso de escritura, y vuelva a "
                           "ingresar.");
  logOnly(SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY), "abrir para grabar",
          "Abierta sólo para lectura: " + file);
}

}  // namespace

DbHandle* openConnection(std::string_view alias) {
  AppGral& app = oApp();
  const std::string key = databaseKey(alias);
  DbHandle* slot = key == "USU"          ? &app.odbUsu
                   : key == "PATH"       ? &app.odbCuit
                   : key == "PATHRAIZ"   ? &app.odbRaiz
                   : key == "PATHCONTAB" ? &app.odbContab
                                         : nullptr;
  return slot && !slot->empty() ? slot : nullptr;
}

int openDatabase(const std::string& file, sqlite3** db, int flags) {
  if (refusedInALockWait("abrir", "", file, 0)) {
    *db = nullptr;
    return SQLITE_MISUSE;
  }
  return sqlite3_open_v2(file.c_str(), db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
}

void status(int item, const std::string& text) {
  kit::UiHost& host = kit::ui();
  if (host.currentWindowHasControl("StatusBar")) host.setStatusText(item, text);
}

void showDamaged(const std::string& title, const std::string& file) {
  const AppGral& app = oApp();
  kit::ui().messageBox(kit::MsgKind::Information, title,
                       "La Base de Datos:" + app.Rcarro + file + app.Rcarro + "Está dañada" +
                           app.Rcarro + app.cTextErrorAperturaDB);
}

void setPageCache(sqlite3* db, int times) {
  // Negative: kibibytes. Pages are taken as they are read, so a small database never fills it.
  constexpr int kPageCacheKb = 16384;
  sqlite3_exec(db, ("PRAGMA cache_size = -" + std::to_string(kPageCacheKb * times)).c_str(),
               nullptr, nullptr, nullptr);
}

}  // namespace sqlimpl

using namespace sqlimpl;

bool SQLOPEN(DbHandle& slot, const std::string& file) {
  if (!slot.empty()) return true;
  if (file.empty() || file == ".db" || (file.size() >= 4 && file.ends_with("/.db"))) return true;
  if (refusedInALockWait("abrir", "", file, 0)) return false;
  AppGral& app = oApp();
  app.cArchdbUltimo = file;
  status(1, "Abriendo la de Base de Datos: " + file);
  sqlite3* db = nullptr;
  // One thread uses the connection: the engine need not lock it on every call.
  int rc =
      openDatabase(file, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  if (rc != SQLITE_OK) {
    logOnly(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), "abrir", file);
    sqlite3_close_v2(db);
    kit::ui().messageBox(kit::MsgKind::Stop, "Error",
                         "No se puede abrir la Base de Datos:" + app.Rcarro + file + app.Rcarro +
                             causeSentence(rc) + app.Rcarro +
                             "Verifique que la carpeta exista y que tenga permiso de escritura "
                             "en ella.");
    return false;
  }
  status(1, "Chequeando la integridad de la Base de Datos: " + file);
  slot.adopt(db, file);
  waitForLocks(db);
  setPageCache(db);
  if (!integrityOfFile(file, db)) {
    slot.damaged = true;  // kept for reading what can still be read; writes are refused
    showDamaged("Dañada.Base.", file);
    return false;
  }
  // The engine opens a file it may not write for reading only.
  slot.readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (slot.readOnly) tellReadOnly(file);
  return true;
}

void sqlForgetReadOnlyNotice(const std::string& file) {
  toldReadOnly().erase(file);
}

DbHandle* SQLDB(std::string_view alias, bool willModify) {
  AppGral& app = oApp();
  const std::string folderKey = databaseKey(alias);
  if (folderKey == "USU")
    return openSlot(app.odbUsu, app.cArchdbUsu, app.PathRaiz + "usu.db", app.lModifdbUsu,
                    willModify);

  // No company is open while the working folder is the data root (the company chooser is shown):
  // its file there would be another, empty one.
  if (folderKey == "PATH" && app.Path == app.PathRaiz && app.odbCuit.empty()) return nullptr;
  if (folderKey == "PATH")
    return openSlot(app.odbCuit, app.cArchdbCuit, app.Path + app.Cuit + ".db", app.lModifdbCuit,
                    willModify);

  if (folderKey == "PATHCONTAB") {
    if (app.odbContab.empty() && !app.cEmpresa.empty()) {
      std::string file = joinPath(joinPath(joinPath(app.cPathContab, app.cEmpresa), app.cEjercicio),
                                  app.cEmpresa + ".db");
      if (exists(file)) {
        app.cArchdbContab = file;
        SQLOPEN(app.odbContab, file);
      } else {
        kit::ui().messageBox(
            kit::MsgKind::Information, app.Atencion,
            "La base de datos de Contabilidad:" + app.Rcarro + file + app.Rcarro + "No Existe");
      }
    }
    noteWrite(app.odbContab, app.lModifdbContab, willModify);
    return app.odbContab.empty() ? nullptr : &app.odbContab;
  }

  if (folderKey == "PATHRAIZ") {
    std::string file = app.PathRaiz + "raiz.db";
    if (app.odbRaiz.empty() && !exists(file) && exists(file + ".bak") &&
        !existsAnyCase(app.PathRaiz, "Reporter.dbf")) {
      // Copied beside it first and renamed, so a copy cut short never stands as raiz.db; a
      // raiz.db another workstation restored meanwhile stands, and may be in use.
      std::error_code ec;
      kit::ReplacingFile restored(file);
      std::filesystem::copy_file(file + ".bak", restored.temporary(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (!ec && !restored.commitNew(true, &ec) && ec == std::errc::file_exists) ec.clear();
      if (ec) {
        // Opening would create an empty database beside the only good copy: leave it closed.
        kit::ui().messageBox(kit::MsgKind::Stop, "Error",
                             "No se puede restaurar la Base de Datos:" + app.Rcarro + file +
                                 app.Rcarro + "desde su copia " + file + ".bak" + app.Rcarro +
                                 ec.message());
        return nullptr;
      }
    }
    return openSlot(app.odbRaiz, app.cArchdbRaiz, file, app.lModifdbRaiz, willModify);
  }
  return nullptr;
}

}  // namespace rd
