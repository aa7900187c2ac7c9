// Reporting database errors: the message box and the HTML log "ErrorLog_SQL.Htm".

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"
#include "kit/ui/ui_host.h"
#include "value/cp1252.h"

namespace rd {
namespace sqlimpl {
namespace {

constexpr const char* kLogName = "ErrorLog_SQL.Htm";

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One text line of the log: the text without trailing blanks, "<BR>" and CR LF.
void line(std::string& out, const std::string& markup) {
  out += rtrim(markup) + "<BR>\r\n";
}

std::string timeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
  return buf;
}

void appendLog(const std::string& entry) {
  const AppGral& app = oApp();
  std::string file = app.Path + kLogName;
  std::error_code ec;
  bool isNew = !std::filesystem::exists(file, ec);
  std::FILE* f = std::fopen(file.c_str(), "ab");
  if (!f) {
    // Told once in the run: a folder that takes no writes would refuse every entry.
    static std::set<std::string> told;
    if (told.insert(file).second)
      kit::ui().messageBox(kit::MsgKind::Stop, "Error", "No se puede abrir el archivo" + file);
    return;
  }
  std::string text;
  if (isNew) {
    text += std::string("<HTML><HEAD><TITLE>") + "Errores SQL" + "</TITLE></HEAD>" + kHtmlLogStyle +
            "<BODY>\r\n";
    text += "<H1 Align=Center>Registro de Errores SQL<br></H1><BR>\r\n";
    text += "<HR>\r\n";
  }
  text += entry;
  text += "<HR>\r\n</BODY></HTML>";
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

bool logWritable() {
  const std::string file = oApp().Path + kLogName;
  std::error_code ec;
  if (std::filesystem::exists(file, ec))
    return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), W_OK) == 0;
  return !oApp().Path.empty() && ::access(oApp().Path.c_str(), W_OK) == 0;
}

void noteFailure(DbHandle& connection, int code) {
  if (connection.txFailure == 0) connection.txFailure = code;
}

void reportFailure(DbHandle* connection, int code, const std::string& message,
                   std::string_view operation, std::string_view alias, const std::string& sqlText,
                   bool show, std::size_t skipFrames) {
  if (connection && show) noteFailure(*connection, code);
  const AppGral& app = oApp();
  const std::string heading = "Error al " + std::string(operation) + " en la base de datos: ";
  const std::string engine = std::to_string(code) + " : " + message;
  const std::string table(alias);
  // The file of the connection that failed, which need not be the one opened last.
  const std::string file = connection ? connection->file() : "";

  if (show && !app.cArchdbUltimo.empty()) {
    const std::string& br = app.Rcarro;
    kit::ui().messageBox(kit::MsgKind::Stop, "Error",
                         heading + br + "Error devuelto por el motor SQL: " + engine + br +
                             (file.empty() ? "" : file + br) + "Path: " + app.Path + br +
                             "Path Raiz: " + app.PathRaiz + br + "CUIT: " + app.Cuit + br + br +
                             "Tabla: " + table + br + br + "Texto en SQL: " + br +
                             utf8Left(sqlText, 300));
  }

  std::string entry;
  line(entry, "Fecha: " + Date::today().dmy() + "  Hora: " + timeOfDay());
  for (const std::string& caller : callChainLines(skipFrames)) line(entry, htmlEscape(caller));
  line(entry, "");
  line(entry, "");
  line(entry, "<p class=\"updated\">" + htmlEscape(heading));
  line(entry, "<p class=\"updated\">" + htmlEscape(engine));
  if (!file.empty()) line(entry, "<p class=\"updated\">Base de Datos: " + htmlEscape(file));
  line(entry, "<p class=\"updated\">Path: " + htmlEscape(app.Path));
  line(entry, "<p class=\"updated\">Path Raiz: " + htmlEscape(app.PathRaiz));
  line(entry, "<p class=\"updated\">CUIT:" + htmlEscape(app.Cuit));
  line(entry, "<p class=\"updated\">Tabla: " + htmlEscape(table));
  line(entry, "<p class=\"updated\">Texto SQL: ");
  line(entry, "<p>" + htmlEscape(sqlText));
  appendLog(entry);
}

}  // namespace sqlimpl

int sqlTransactionFailure(std::string_view alias) {
  const DbHandle* h = sqlimpl::openConnection(alias);
  return h ? h->txFailure : 0;
}

std::string sqlFailureCause(int code) {
  switch (code & 0xff) {
    case SQLITE_OK:
      return "";
    case SQLITE_FULL:
      return "el disco está lleno (o la base de datos llegó a su tamaño máximo)";
    case SQLITE_IOERR:
      return "no se pudo leer o escribir el archivo de la base de datos en el disco";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "la base de datos no admite escrituras (el archivo es de solo lectura o no hay "
             "permiso para escribirlo)";
    case SQLITE_CANTOPEN:
      return "no se pudo abrir el archivo de la base de datos";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "la base de datos está en uso por otra PC o por otro programa";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "la base de datos está dañada";
    case SQLITE_CONSTRAINT:
      return "la base de datos rechazó uno de los datos (una regla de la tabla no lo admite)";
    case SQLITE_NOMEM:
      return "no alcanzó la memoria del equipo";
    default:
      return "la base de datos rechazó una de las grabaciones (error " + std::to_string(code) +
             " del motor SQL)";
  }
}

void SQLMSGERROR(std::string_view operation, std::string_view alias, const std::string& text,
                 bool show) {
  DbHandle* h = SQLDB(alias, false);
  int code = h ? sqlite3_errcode(h->get()) : SQLITE_ERROR;
  std::string message = h ? sqlite3_errmsg(h->get()) : "sin conexión";
  sqlimpl::reportFailure(h, code, message, operation, alias, text, show, 0);
}

}  // namespace rd
