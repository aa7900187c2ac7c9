/*
 * Imports a legacy DBF table into its empty SQLite table in one transaction. The rows come from
 * readDbf, and the dictionary's declared fields choose the columns. The legacy files are removed
 * once the commit succeeds. installDbfMigration registers it through setDbfMigration and drops the
 * count it returns.
 */
#include "data/dbf/dbf_migration.h"

#include <cctype>
#include <filesystem>

#include "core/app/app_gral.h"
#include "data/dbf/dbf_reader.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"
#include "kit/ui/ui_host.h"

#include "value/text_case.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

std::string quoteName(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

int SQLMIGRARDESDEDBF(DbHandle& slot, std::string_view aliasView, const std::string& folder) {
  const std::string alias(aliasView);
  const std::string dbf = findFileNoCase(folder, alias + ".dbf");
  // Gives zero without a message when there is no DBF, the database handle is not open or the
  // lock-wait check refuses.
  if (dbf.empty() || !slot || sqlRefusedInALockWait("migrar", alias, dbf)) return 0;
  // A failed read also stops the import, so a table that could not be read is never treated as
  // empty.
  if (!SQLSELECT(alias).empty() || !sqlLastReadOk()) return 0;
  const AppGral& app = oApp();
  auto table = readDbf(dbf);
  if (!table) {
    kit::ui().messageBox(kit::MsgKind::Information, "SqlMigrarDb.001",
                         "No es posible abrir la Base de Datos:" + app.Rcarro + dbf + app.Rcarro +
                             app.Rcarro + app.cTextErrorAperturaDB);
    return 0;
  }
  // The DBF's fields, in its order, that the dictionary declares for the table.
  const DiccFields declared = SQLESTRUCTURATABLADICC(alias);
  // take holds the DBF field indexes and columns holds the dictionary's spelling of the same
  // names, in step; names match without regard to ASCII case.
  std::vector<std::size_t> take;
  std::vector<std::string> columns;
  for (std::size_t i = 0; i < table->fields.size(); ++i) {
    for (const DiccField& d : declared) {
      if (asciiUpper(d.Campo) == asciiUpper(table->fields[i].name)) {
        take.push_back(i);
        columns.push_back(d.Campo);
        break;
      }
    }
  }
  if (columns.empty()) return 0;
  // For alias X and columns A and B this builds INSERT INTO "X" ("A", "B") VALUES (?, ?).
  std::string text = "INSERT INTO " + quoteName(alias) + " (";
  std::string marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    text += std::string(i ? ", " : "") + quoteName(columns[i]);
    marks += i ? ", ?" : "?";
  }
  text += ") VALUES (" + marks + ")";

  if (!SQLINICIATRANSACTION(alias)) return 0;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(slot.get(), text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    SQLMSGERROR("Insertar", alias, text, false);
    SQLDESHACERTRANSACCION(alias);
    return 0;
  }
  int imported = 0;
  const int total = static_cast<int>(table->records.size());
  for (int r = 0; r < total; ++r) {
    kit::ui().processEvents();
    const DbfRecord& rec = table->records[r];
    if (!rec.deleted) {
      // The one prepared statement is reset and its bindings cleared for each record;
      // SQLITE_TRANSIENT makes SQLite copy each bound text, since value ends with the loop step.
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      for (std::size_t c = 0; c < take.size(); ++c) {
        const std::string value = SQLSTRINGQUERY(rec.values[take[c]]);
        sqlite3_bind_text(stmt, static_cast<int>(c) + 1, value.c_str(), -1, SQLITE_TRANSIENT);
      }
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) {
        ++imported;
      } else {
        // rc & 0xff keeps the primary result code of an extended one; the failed row is reported
        // and skipped, and the transaction goes on.
        SQLMSGERROR(
            (rc & 0xff) == SQLITE_CONSTRAINT ? "Insertar. El registro ya existe" : "Insertar",
            alias, text, false);
      }
    }
    // Counts every record, deleted ones included, so the status shows records 50, 100 and so on.
    if ((r + 1) % 50 == 0 && kit::ui().currentWindowHasControl("StatusBar")) {
      kit::ui().setStatusText(1, "Migrando: " + asciiUpper(alias) + ". Reg: " +
                                     std::to_string(r + 1) + " / " + std::to_string(total));
    }
  }
  sqlite3_finalize(stmt);
  if (!SQLFINTRANSACTION(alias)) return 0;  // nothing was committed: the old files stay
  std::error_code ec;
  // Deletion errors go into ec and are ignored, so a file that stays does not change the count
  // returned.
  for (const char* ext : {".dbf", ".cdx", ".dbt"}) {
    const std::string f = findFileNoCase(folder, alias + ext);
    if (!f.empty()) fs::remove(f, ec);
  }
  return imported;
}

void installDbfMigration() {
  setDbfMigration([](DbHandle& slot, std::string_view alias, const std::string& folder) {
    SQLMIGRARDESDEDBF(slot, alias, folder);
  });
}

}  // namespace rd
