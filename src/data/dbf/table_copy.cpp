/*
 * Fills a newly created company's tables from another company's database chosen in the window,
 * then shows the creation message. KXCOPIATABLAS builds the source path from the folders and
 * periods lists and walks the dictionary tables in app.aActual. It uses sharedColumns to pick the
 * columns both sides know, copies each table in its own transaction and records each skipped table
 * as a NotCopied entry for createdMessage. It gives false only when the source database cannot be
 * opened; any other outcome, failures included, shows the message and gives true.
 */
#include "data/dbf/table_copy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/app/app_gral.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"

#include "value/text_case.h"

namespace rd {
namespace {

// A folder name that names one folder: no separator and no "..".
bool plainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

std::string quoteName(const std::string& name) {
  return "\"" + name + "\"";
}

// The declared columns of the alias that the source table has; `read` is false when the
// source's description of the table could not be read, `found` when it has no such table.
std::vector<std::string> sharedColumns(const std::string& alias, DbHandle& source, bool& read,
                                       bool& found) {
  std::vector<std::string> names;
  const ResultSet info =
      SQLQUERY(alias, "PRAGMA table_info(" + quoteName(alias) + ")", &source, &read);
  found = !info.empty();
  for (const DiccField& f : SQLESTRUCTURATABLADICC(alias)) {
    for (const Row& col : info)
      if (asciiUpper(col.get("name").text()) == asciiUpper(f.Campo)) {
        names.push_back(f.Campo);
        break;
      }
  }
  return names;
}

// A table that was not copied, and why, as the creation message names it.
struct NotCopied {
  std::string table;
  std::string reason;
};

std::string createdMessage(const std::string& cuit, const std::vector<NotCopied>& notCopied,
                           const std::string& lineBreak) {
  std::string message = "La Empresa: " + cuit + " se ha creado correctamente" + lineBreak;
  if (!notCopied.empty()) {
    message +=
        "No se copiaron desde la Empresa Seleccionada estas tablas (ingrese sus datos en "
        "la nueva empresa):" +
        lineBreak;
    for (const NotCopied& t : notCopied) message += t.table + ": " + t.reason + lineBreak;
  }
  return message + "Para completar la operación el software se cerrará." + lineBreak +
         "Ingrese nuevamente y la empresa estará disponible para su uso";
}

}  // namespace

bool KXCOPIATABLAS(const std::string& window, const std::vector<std::string>& folders,
                   const std::string& root, const std::vector<std::string>& aliases,
                   const std::vector<std::string>& periods) {
  AppGral& app = oApp();
  std::vector<NotCopied> notCopied;
  // Without the source company control nothing is copied, but the creation message is still shown
  // and true is returned.
  if (kit::controlExists(window, "CuitOtraEmpresa")) {
    // chosen is a 1-based index into folders, and the Ejercicio value is a 1-based index into
    // periods; when that value is out of range, no period is used.
    const int chosen = static_cast<int>(kit::getValue(window, "CuitOtraEmpresa").number());
    std::string period;
    if (!periods.empty() && kit::controlExists(window, "Ejercicio")) {
      const int p = static_cast<int>(kit::getValue(window, "Ejercicio").number());
      if (p >= 1 && p <= static_cast<int>(periods.size())) period = periods[p - 1];
    }
    // Copying happens when there is no copy checkbox or when it is ticked.
    const bool copy = !kit::controlExists(window, "CKB_Copia_Archs") ||
                      kit::getValue(window, "CKB_Copia_Archs").logical();
    if (!folders.empty() && copy && chosen >= 1 && chosen <= static_cast<int>(folders.size())) {
      const std::string folder = folders[chosen - 1];
      std::string base = root;
      if (!base.empty() && base.back() != '/') base += '/';
      // With root "/data", folder "X1" and period "P1" this is "/data/X1/P1/X1.db"; without a
      // period it is "/data/X1/X1.db".
      const std::string file =
          base + folder + "/" + (period.empty() ? "" : period + "/") + folder + ".db";
      app.odbCuit.reset();
      DbHandle source;
      // The source must already hold its database: opening a missing one would create an empty
      // file in the other company's folder.
      std::error_code error;
      // plainName keeps folder and period from reaching outside root.
      if (!plainName(folder) || (!period.empty() && !plainName(period)) ||
          !std::filesystem::is_regular_file(file, error) || !SQLOPEN(source, file)) {
        kit::ui().messageBox(kit::MsgKind::Stop, "",
                             "No es posible copiar datos desde la Empresa Seleccionada." +
                                 app.Rcarro + app.Rcarro +
                                 "Ingrese a la Empresa desde la cual quiere traer datos para que "
                                 "el sistema actualice el formato de las bases de datos");
        return false;
      }
      for (const DiccTable& table : app.aActual) {
        kit::ui().processEvents();
        const std::string alias = table.Alias;
        const std::string key = asciiUpper(alias);
        // Tables kept under PATHRAIZ are never copied, and aliases must list the wanted ones in
        // upper case, since the comparison uses the upper-cased alias.
        if (asciiUpper(table.Dir) == "PATHRAIZ" ||
            std::find(aliases.begin(), aliases.end(), key) == aliases.end())
          continue;
        kit::ui().setStatusText(1, "Copiando Tabla: " + alias);
        const char* const kUnreadable = "no se pudo leer en la Empresa Seleccionada";
        bool read = true, found = true;
        const std::vector<std::string> columns = sharedColumns(alias, source, read, found);
        // The reason is chosen in this order: source unreadable, table missing, then no shared
        // columns.
        if (!read || !found || columns.empty()) {
          notCopied.push_back({key, !read ? kUnreadable
                                    : !found
                                        ? "no existe en la Empresa Seleccionada"
                                        : "sus columnas no son las de esta versión del sistema"});
          continue;
        }
        std::string list;
        for (const auto& c : columns) list += (list.empty() ? "" : ", ") + quoteName(c);
        std::string text = "SELECT " + list + " FROM " + quoteName(alias);
        // For ASIENT and MOVASIE only entry number 1 is copied, and its amounts are zeroed below;
        // ASIENT rows also take app.dF_Per as their date.
        const bool journal = key == "ASIENT" || key == "MOVASIE";
        if (journal) text += " WHERE \"NroAsi\" = 1";
        ResultSet rows = SQLQUERY(alias, text, &source, &read);
        if (!read) {
          notCopied.push_back({key, kUnreadable});
          continue;
        }
        // A table with no rows in the source is skipped without being listed as not copied.
        if (rows.empty()) continue;  // nothing to copy
        // Each table is copied whole or not at all; a failed one does not stop the others.
        bool copied = SQLINICIATRANSACTION(alias);
        for (Row& row : rows) {
          // When the transaction did not start, copied is false from the outset, so no row is
          // inserted and the rollback and the listing below follow.
          if (!copied) break;
          if (key == "ASIENT") {
            row.set("Fecha", Value(app.dF_Per));
            row.set("Debe", Value(0));
            row.set("Haber", Value(0));
          } else if (key == "MOVASIE") {
            row.set("Importe", Value(0));
          }
          // The first failed insert ends the loop for that table.
          copied = SQLINSERT(alias, row);
        }
        if (copied) copied = SQLFINTRANSACTION(alias);
        if (!copied) {
          SQLDESHACERTRANSACCION(alias);
          notCopied.push_back({key, "no se pudieron grabar sus registros en la nueva empresa"});
        }
      }
      app.odbCuit.reset();
    }
  }
  // The message is a stop message when any table was not copied.
  kit::ui().messageBox(notCopied.empty() ? kit::MsgKind::Information : kit::MsgKind::Stop, "",
                       createdMessage(app.Cuit, notCopied, app.Rcarro));
  return true;
}

}  // namespace rd
