#include "data/dictionary/schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "core/app/app_gral.h"
#include "data/dictionary/dictionary.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

DbfMigration& dbfMigration() {
  static DbfMigration migration;
  return migration;
}

TableFilling& tableFilling() {
  static TableFilling filling;
  return filling;
}

bool isUserAlias(const std::string& upperAlias) {
  return upperAlias == "USU" || upperAlias == "USUCUIT" || upperAlias == "USUEXCL";
}

// The connection slot and the remembered file name of the database that holds the alias, as
// SQLDB chooses it; null slot for a folder key without a database.
struct DbTarget {
  DbHandle* slot = nullptr;
  std::string* file = nullptr;
};

DbTarget targetOf(const std::string& upperAlias, const std::string& folderKey) {
  AppGral& app = oApp();
  if (isUserAlias(upperAlias)) return {&app.odbUsu, &app.cArchdbUsu};
  const std::string key = upperAscii(folderKey);
  if (key == "PATH") return {&app.odbCuit, &app.cArchdbCuit};
  if (key == "PATHRAIZ") return {&app.odbRaiz, &app.cArchdbRaiz};
  if (key == "PATHCONTAB") return {&app.odbContab, &app.cArchdbContab};
  return {};
}

std::string columnList(const DiccFields& fields) {
  std::string list = "(";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) list += ", ";
    list += ASQLCCOLUMNA(fields[i]);
  }
  return list + ")";
}

// Upper-cased names of the columns the table has now; false when the table cannot be read.
bool tableColumns(DbHandle& connection, const std::string& alias, std::set<std::string>* names) {
  const std::string sql = "SELECT * FROM " + alias;
  if (sqlRefusedInALockWait("leer la estructura de la Tabla", alias, sql)) return false;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    SQLMSGERROR("leer la estructura de la Tabla", alias, sql);
    return false;
  }
  for (int i = 0; i < sqlite3_column_count(stmt); ++i)
    names->insert(upperAscii(sqlite3_column_name(stmt, i)));
  sqlite3_finalize(stmt);
  return true;
}

// The database of the alias, opened as every other access opens it (SQLDB). The first time a
// database is opened in the run it is copied to its ".bak" file before the check changes it.
// Null slot when the database cannot be reached (already reported).
DbTarget openForCheck(const std::string& upperAlias, const std::string& folderKey) {
  DbTarget target = targetOf(upperAlias, folderKey);
  if (!target.slot) return {};
  const bool firstUse = target.slot->empty();
  DbHandle* connection = SQLDB(upperAlias, true);
  if (!connection || connection->empty()) return {};
  // A file that takes no writes is not changed by the check, so it needs no copy.
  if (firstUse && !connection->damaged && !connection->readOnly) SQLBACKUPDB(*target.file);
  return {connection, target.file};
}

// One term of an index's column list: the column and whether it is in descending order.
struct IndexTerm {
  std::string column;  // upper case
  bool descending = false;
  bool operator==(const IndexTerm&) const = default;
};

// The terms of a declared column list ("Legajo, F_Ref DESC"): each term's first word is its
// column (quotes taken away), a last word DESC makes it descending.
std::vector<IndexTerm> declaredTerms(const std::string& columns) {
  std::vector<IndexTerm> terms;
  std::istringstream list(columns);
  for (std::string term; std::getline(list, term, ',');) {
    std::istringstream words(term);
    std::string column, word, last;
    words >> column;
    while (words >> word) last = upperAscii(word);
    std::erase_if(column, [](char c) { return c == '"' || c == '`' || c == '[' || c == ']'; });
    if (!column.empty()) terms.push_back({upperAscii(column), last == "DESC"});
  }
  return terms;
}

enum class StoredIndex { Missing, AsDeclared, Different, Unreadable };

// How the database holds the declared index: not at all, as declared (on the alias's table, the
// same columns in the same order and direction, neither unique nor partial), or otherwise.
StoredIndex storedIndex(std::string_view alias, const DiccIndex& index) {
  bool read = true;
  const ResultSet found = SQLQUERY(alias,
                                   "SELECT m.tbl_name AS Tabla, l.\"unique\" AS Unico, l.partial "
                                   "AS Parcial FROM sqlite_master m "
                                   "LEFT JOIN pragma_index_list(m.tbl_name) l ON l.name = m.name "
                                   "WHERE m.type = 'index' AND m.name = ? COLLATE NOCASE",
                                   {Value(index.Name)}, nullptr, &read);
  if (!read) return StoredIndex::Unreadable;
  if (found.empty()) return StoredIndex::Missing;
  const Row& row = found.front();
  if (upperAscii(row.get("Tabla").text()) != upperAscii(alias) || row.get("Unico").text() != "0" ||
      row.get("Parcial").text() != "0")
    return StoredIndex::Different;
  const ResultSet columns = SQLQUERY(alias,
                                     "SELECT name AS Columna, \"desc\" AS Descendente FROM "
                                     "pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno",
                                     {Value(index.Name)}, nullptr, &read);
  if (!read) return StoredIndex::Unreadable;
  std::vector<IndexTerm> stored;
  for (const Row& c : columns)
    stored.push_back({upperAscii(c.get("Columna").text()), c.get("Descendente").text() == "1"});
  return stored == declaredTerms(index.Columns) ? StoredIndex::AsDeclared : StoredIndex::Different;
}

double round2(double v) {
  return std::round(v * 100.0) / 100.0;
}

// The alias of a table of the company's own database, "" when the dictionary declares none.
std::string companyAlias() {
  for (const DiccTable& t : oApp().aActual)
    if (upperAscii(t.Dir) == "PATH") return t.Alias;
  return {};
}

}  // namespace

void setDbfMigration(DbfMigration migration) {
  dbfMigration() = std::move(migration);
}

void setTableFilling(TableFilling filling) {
  tableFilling() = std::move(filling);
}

DiccFields SQLESTRUCTURATABLADICC(std::string_view alias, std::string* folder) {
  const std::string wanted = upperAscii(alias);
  DiccFields result;
  std::set<std::string> seen;
  for (const DiccField& f : oApp().aDicc) {
    if (f.Alias != wanted || !seen.insert(upperAscii(f.Campo)).second) continue;
    if (folder) *folder = oApp().cDir(f.Dir);
    result.push_back(f);
  }
  return result;
}

bool KX_ABREDB(DbHandle& slot, const std::string& file, std::string_view alias,
               const DiccFields& fields, const std::string& folder) {
  if (fields.empty()) return true;
  if (slot.empty()) {
    // First use of this database in the check: keep a copy of it as it was before any change.
    if (SQLOPEN(slot, file) && !slot.empty() && !slot.readOnly) SQLBACKUPDB(file);
  }
  if (slot.empty() || slot.damaged) return false;  // already reported by the open
  // A file that takes no writes is read as it is (its opening told the clerk why): a table it
  // lacks cannot be made, nor its indexes, imports or fillings.
  if (slot.readOnly) return SQLEXISTETABLA(alias);
  bool ok = true;
  if (!SQLEXISTETABLA(alias)) {
    ok = SQLEXEC(alias, "CREATE TABLE " + std::string(alias) + " " + columnList(fields),
                 "crear Tabla");
  }
  if (ok) ok = createMissingIndexes(alias);
  if (ok && dbfMigration()) dbfMigration()(slot, alias, folder);
  if (ok && tableFilling()) tableFilling()(alias);
  return ok;
}

bool SQLVERIFDB(std::string_view alias) {
  std::string folder;
  const DiccFields fields = SQLESTRUCTURATABLADICC(alias, &folder);
  if (fields.empty()) return true;
  AppGral& app = oApp();
  if (folder.empty()) {
    kit::ui().messageBox(kit::MsgKind::Information, "",
                         "No existe la Tabla: " + upperAscii(alias) + app.Rcarro + folder +
                             app.Rcarro + app.PathRaiz);
  }
  const DbTarget target = openForCheck(upperAscii(alias), fields.front().Dir);
  if (!target.slot) return false;
  return KX_ABREDB(*target.slot, *target.file, alias, fields, folder);
}

bool createMissingIndexes(std::string_view alias) {
  const std::string wanted = upperAscii(alias);
  const DiccTables& tables = oApp().aActual;
  const auto table = std::find_if(tables.begin(), tables.end(),
                                  [&](const DiccTable& t) { return t.Alias == wanted; });
  if (table == tables.end() || table->Indices.empty()) return true;
  DbHandle* connection = SQLDB(alias, false);
  if (!connection || connection->empty() || connection->damaged) return false;
  // A file that takes no writes keeps the indexes it has (its opening told the clerk why): the
  // reads find their rows without them, only slower.
  if (connection->readOnly) return false;
  if (!SQLEXISTETABLA(alias)) return true;  // the table check creates it, with its indexes
  bool ok = true;
  for (const DiccIndex& index : table->Indices) {
    const StoredIndex stored = storedIndex(alias, index);
    if (stored == StoredIndex::Unreadable) return false;
    if (stored == StoredIndex::AsDeclared) continue;
    kit::ui().setStatusText(1, "Creando índices de la Tabla: " + wanted);
    const std::string create = "CREATE INDEX IF NOT EXISTS \"" + index.Name + "\" ON \"" + wanted +
                               "\" (" + index.Columns + ")";
    // An index of another definition is dropped and made again in one transaction: the file
    // never stays without it.
    const std::string text =
        stored == StoredIndex::Missing ? create : "DROP INDEX \"" + index.Name + "\"; " + create;
    ok = sqlExecLong(alias, text, "crear índice") && ok;
  }
  return ok;
}

bool SQLESTRUCTURATABLA(std::string_view alias) {
  const DiccFields fields = SQLESTRUCTURATABLADICC(alias);
  if (fields.empty()) return true;
  DbHandle* connection = SQLDB(alias, false);
  if (!connection || connection->empty()) return false;
  const std::string table(alias);
  std::set<std::string> present;
  if (!tableColumns(*connection, table, &present)) return false;
  bool ok = true;
  for (const DiccField& f : fields) {
    if (present.count(upperAscii(f.Campo))) continue;
    if (connection->readOnly) return false;  // its opening told the clerk why
    ok =
        SQLEXEC(alias, "ALTER TABLE " + table + " ADD " + ASQLCCOLUMNA(f), "agregar columna") && ok;
  }
  return ok;
}

std::string schemaVersionText(double version) {
  char text[64];
  if (version == std::floor(version)) {
    std::snprintf(text, sizeof text, "%.0f", version);
  } else {
    std::snprintf(text, sizeof text, "%.2f", version);
  }
  return text;
}

bool checkEveryTable() {
  AppGral& app = oApp();
  bool ok = true;
  // A database that cannot be reached (the accounting one, when its file is missing) is
  // reported once; its other tables are left for the next opening.
  std::set<const DbHandle*> unreachable;
  const DiccTables tables = app.aActual;
  for (const DiccTable& t : tables) {
    kit::ui().processEvents();
    kit::ui().setStatusText(1, "Verificando Tabla: " + t.Alias);
    const DbTarget home = targetOf(t.Alias, t.Dir);
    if (!home.slot || unreachable.count(home.slot)) {
      ok = false;
      continue;
    }
    if (!openForCheck(t.Alias, t.Dir).slot) {
      unreachable.insert(home.slot);
      ok = false;
      continue;
    }
    if (SQLEXISTETABLA(t.Alias)) ok = SQLESTRUCTURATABLA(t.Alias) && ok;
    ok = SQLVERIFDB(t.Alias) && ok;
  }
  return ok;
}

SchemaCheck SQLVERIFICADB(bool newCompany) {
  AppGral& app = oApp();
  SchemaCheck result;
  if (sqlRefusedInALockWait("verificar la estructura", "")) {
    result.complete = false;
    return result;
  }
  std::error_code ec;
  const std::string companyDb = app.Path + app.Cuit + ".db";
  const bool dbExisted = std::filesystem::exists(companyDb, ec);
  // Each opening of a company that cannot be written tells the clerk so, once.
  sqlForgetReadOnlyNotice(companyDb);
  const std::string iniFile = app.Path + app.ArchIniParam;
  const std::string key = "SqLite_" + app.cNombreVersion;
  const double stored =
      std::strtod(kit::iniReadString(iniFile, "General", key, "0").c_str(), nullptr);
  const bool upgrade = round2(stored) != round2(app.nVersion);

  // The company's file is opened first, as the check of its tables would (copied to its ".bak"
  // before an upgrade changes it): one the engine refuses is told once, by its opening.
  if (const std::string alias = companyAlias(); dbExisted && !alias.empty()) {
    const bool opened =
        upgrade ? openForCheck(alias, "Path").slot != nullptr : SQLDB(alias, false) != nullptr;
    if (!opened) {
      result.opened = false;
      result.complete = false;
      return result;
    }
  }
  if (upgrade) {
    result.upgraded = true;
    // A company file that takes no writes was not brought up to date: the check runs again at
    // the next opening.
    bool ok = checkEveryTable() && !app.odbCuit.readOnly;
    if (ok && !kit::iniWriteString(iniFile, "General", key, schemaVersionText(app.nVersion))) {
      kit::ui().messageBox(
          kit::MsgKind::Stop, "Error",
          "No es posible grabar la versión de las tablas en el archivo:" + app.Rcarro + iniFile);
      ok = false;
    }
    result.complete = ok;
  }
  // A company file made before an index was declared, or with an older definition of it, gets it
  // now; the stamp does not tell, as the index may have come with the same version.
  for (const DiccTable& t : app.aActual)
    if (!t.Indices.empty()) createMissingIndexes(t.Alias);

  if (!newCompany && !dbExisted) {
    kit::ui().messageBox(kit::MsgKind::Information, "",
                         "La Empresa: " + app.Cuit + " se ha migrado correctamente" + app.Rcarro +
                             "Para completar la operación el software se cerrará." + app.Rcarro +
                             "Ingrese nuevamente y la empresa estará disponible para su uso");
    result.mustRestart = true;
  }
  return result;
}

}  // namespace rd
