// Reporting database errors: the message box and the HTML log "ErrorLog_SQL.Htm".

#include <unistd.h>

#include <cctype>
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

// The log lives in the working folder app.Path, so each company folder keeps its own log;
// logWritable and appendLog both build the name this way.
constexpr const char* kLogName = "ErrorLog_SQL.Htm";

// Only blanks are stripped; tabs and line ends stay.
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One text line of the log: the text without trailing blanks, "<BR>" and CR LF.
void line(std::string& out, const std::string& markup) {
  out += rtrim(markup) + "<BR>\r\n";
}

// The clock time as "HH:MM:SS", 8 characters plus the end mark, well inside the 16-byte buffer;
// localtime_r fills a local tm instead of sharing the library's static one.
std::string timeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
  return buf;
}

// Writers living now that tell the clerk a failure's outside cause themselves
// (SqlCauseToldByWriter).
int writersTellingCause = 0;

// One sentence shared by SQLITE_READONLY, SQLITE_PERM and SQLITE_AUTH, so the clerk reads the same
// cause for all three.
const char* const kNoWrites =
    "la base de datos no admite escrituras (el archivo es de solo lectura o no hay permiso para "
    "escribirlo)";
const char* const kInUse = "la base de datos está en uso por otra PC o por otro programa";
const char* const kDamaged = "la base de datos está dañada";

// What the engine's failure codes mean for the clerk. A cause outside the statement (the disk,
// the file or its folder, the memory, another program) is one he can act on, and is told in
// these words alone; the engine's text, the paths and the statement are for the log. A statement
// refused for itself (a rule of the table, a program fault) shows them too, for whoever looks
// into it. An extended code listed here is told as itself; any other, as its primary code.
struct Cause {
  int code;
  // True sends the clerk only the words; false shows the engine's text, paths and statement as
  // well.
  bool outside;
  const char* words;
};
// causeOf matches exact codes before primary ones, so an extended code listed here wins over its
// primary entry wherever it stands in the table.
constexpr Cause kCauses[] = {
    {SQLITE_READONLY_DBMOVED, true,
     "el archivo de la base de datos fue reemplazado, movido o borrado por otro programa mientras "
     "estaba abierto, y no se graba en él: vuelva a seleccionar la Empresa para trabajar con el "
     "archivo que está ahora en su lugar"},
    {SQLITE_READONLY_DIRECTORY, true,
     "la carpeta de la base de datos no admite archivos nuevos, y el motor SQL necesita crear en "
     "ella el diario de cada grabación (el archivo terminado en -journal): revise el permiso de "
     "escritura de la carpeta"},
    {SQLITE_READONLY_ROLLBACK, true,
     "la base de datos tiene una grabación interrumpida (un archivo terminado en -journal a su "
     "lado) que no se puede deshacer porque el archivo, su carpeta o el disco no admiten cambios"},
    {SQLITE_IOERR_NOMEM, true, "no alcanzó la memoria del equipo"},
    {SQLITE_FULL, true, "el disco está lleno (o la base de datos llegó a su tamaño máximo)"},
    {SQLITE_IOERR, true, "no se pudo leer o escribir el archivo de la base de datos en el disco"},
    {SQLITE_READONLY, true, kNoWrites},
    {SQLITE_PERM, true, kNoWrites},
    {SQLITE_AUTH, true, kNoWrites},
    {SQLITE_CANTOPEN, true, "no se pudo abrir ni crear un archivo de la base de datos"},
    {SQLITE_BUSY, true, kInUse},
    {SQLITE_LOCKED, true, kInUse},
    {SQLITE_CORRUPT, true, kDamaged},
    {SQLITE_NOTADB, true, kDamaged},
    {SQLITE_NOMEM, true, "no alcanzó la memoria del equipo"},
    {SQLITE_CONSTRAINT, false,
     "la base de datos rechazó uno de los datos (una regla de la tabla no lo admite)"},
};

// Two passes: first the exact code, then its low byte, the primary code. SQLITE_READONLY_DBMOVED
// (1032) is found in the first pass; SQLITE_READONLY_CANTLOCK (520) is not listed, and 520 & 0xff
// = 8 finds SQLITE_READONLY. A code whose primary is not listed gives nullptr.
const Cause* causeOf(int code) {
  for (const Cause& c : kCauses)
    if (c.code == code) return &c;
  for (const Cause& c : kCauses)
    if (c.code == (code & 0xff)) return &c;
  return nullptr;
}

// An unlisted code counts as a fault of the statement, which gets the detailed message box.
bool causeOutsideStatement(int code) {
  const Cause* cause = causeOf(code);
  return cause && cause->outside;
}

// The folder's existence is tested before fopen, because "ab" creates the file; the HTML head goes
// only into a file this call creates. Each entry carries its own closing rule and tags.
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

// An existing log must be a regular file this process may write; a missing one needs a non-empty
// working folder that takes new files.
bool logWritable() {
  const std::string file = oApp().Path + kLogName;
  std::error_code ec;
  if (std::filesystem::exists(file, ec))
    return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), W_OK) == 0;
  return !oApp().Path.empty() && ::access(oApp().Path.c_str(), W_OK) == 0;
}

// Example: SQLITE_FULL gives "el disco está lleno (...)", with the first letter raised and a
// period added: "El disco está lleno (...)." toupper acts only on that first byte.
std::string causeSentence(int code) {
  std::string cause = sqlFailureCause(code);
  if (!cause.empty())
    cause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cause[0])));
  return cause + ".";
}

// Logs without a connection and without showing anything; it returns at once when the log cannot
// be written, which keeps appendLog from showing its message box.
void logOnly(int code, const std::string& message, std::string_view operation,
             const std::string& detail) {
  if (logWritable()) reportFailure(nullptr, code, message, operation, "", detail, false, 0);
}

// Only the first failure is kept: while txFailure is nonzero, later codes leave it as it is.
void noteFailure(DbHandle& connection, int code) {
  if (connection.txFailure == 0) connection.txFailure = code;
}

// The message box depends on the cause. An outside cause gets the short sentence unless a
// SqlCauseToldByWriter is alive. A statement fault gets full detail, but only once some database
// has been opened (cArchdbUltimo). Either way the entry is appended to the log.
void reportFailure(DbHandle* connection, int code, const std::string& message,
                   std::string_view operation, std::string_view alias, const std::string& sqlText,
                   bool show, std::size_t skipFrames) {
  // Only failures shown to the clerk mark the connection's transaction as failed.
  if (connection && show) noteFailure(*connection, code);
  const AppGral& app = oApp();
  const std::string heading = "Error al " + std::string(operation) + " en la base de datos: ";
  const std::string engine = std::to_string(code) + " : " + message;
  const std::string table(alias);
  // The file of the connection that failed, which need not be the one opened last.
  const std::string file = connection ? connection->file() : "";

  const bool outside = causeOutsideStatement(code);
  const std::string& br = app.Rcarro;
  if (show && outside && writersTellingCause == 0) {
    kit::ui().messageBox(kit::MsgKind::Stop, "Error",
                         heading + br + (file.empty() ? "" : file + br) + causeSentence(code));
  } else if (show && !outside && !app.cArchdbUltimo.empty()) {
    // The statement in the box is cut by utf8Left to 300; the log below keeps all of it.
    kit::ui().messageBox(kit::MsgKind::Stop, "Error",
                         heading + br + "Error devuelto por el motor SQL: " + engine + br +
                             (file.empty() ? "" : file + br) + "Path: " + app.Path + br +
                             "Path Raiz: " + app.PathRaiz + br + "CUIT: " + app.Cuit + br + br +
                             "Tabla: " + table + br + br + "Texto en SQL: " + br +
                             utf8Left(sqlText, 300));
  }

  // Markup is added here as it stands, while every piece of outside text goes through htmlEscape,
  // so a quote or "<" in a path or statement cannot break the page.
  std::string entry;
  line(entry, "Fecha: " + Date::today().dmy() + "  Hora: " + timeOfDay());
  // skipFrames drops that many innermost frames from the listed call chain.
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

// A counter, not a flag, so nested writers stack: the short cause box comes back only when the
// last one is destroyed.
SqlCauseToldByWriter::SqlCauseToldByWriter() {
  ++sqlimpl::writersTellingCause;
}

SqlCauseToldByWriter::~SqlCauseToldByWriter() {
  --sqlimpl::writersTellingCause;
}

// 0 both when no failure was noted and when the alias has no open connection.
int sqlTransactionFailure(std::string_view alias) {
  const DbHandle* h = sqlimpl::openConnection(alias);
  return h ? h->txFailure : 0;
}

// SQLITE_OK gives an empty cause. An unlisted code still gets a sentence, with its number for the
// log reader.
std::string sqlFailureCause(int code) {
  if (code == SQLITE_OK) return "";
  if (const sqlimpl::Cause* cause = sqlimpl::causeOf(code)) return cause->words;
  return "la base de datos rechazó una de las grabaciones (error " + std::to_string(code) +
         " del motor SQL)";
}

// The test uses only the primary code, so any extended CORRUPT or NOTADB code counts as damage.
bool sqlFailureIsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLDB with willModify false may open the alias's database but never sets its modified flag.
// Since openDatabase asks for extended codes, sqlite3_errcode reports the extended one. With no
// connection, SQLITE_ERROR is not in kCauses and so gets the detailed box.
void SQLMSGERROR(std::string_view operation, std::string_view alias, const std::string& text,
                 bool show) {
  DbHandle* h = SQLDB(alias, false);
  int code = h ? sqlite3_errcode(h->get()) : SQLITE_ERROR;
  std::string message = h ? sqlite3_errmsg(h->get()) : "sin conexión";
  sqlimpl::reportFailure(h, code, message, operation, alias, text, show, 0);
}

}  // namespace rd
