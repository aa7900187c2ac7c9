/*
 * Writes the run-time error log as an HTML file and shows the error box. Every write goes through
 * put, which converts UTF-8 to Windows-1252 and skips an invalid handle, so a log that failed to
 * open turns each HTML_ call into a no-op. logRunTimeError opens the log with HTML_ERRORLOG,
 * appends one entry and closes it with HTML_END. DEFERROR adds the once-per-process box, and
 * ERRORSYS routes std::terminate into DEFERROR.
 */
#include "core/app/error_log.h"

#include <sqlite3.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "core/app/html_log.h"
#include "kit/ui/ui_host.h"
#include "value/cp1252.h"

namespace rd {
namespace {

std::string& logFileSetting() {
  static std::string file;
  return file;
}

void put(HtmlLog& log, const std::string& utf8) {
  if (!log.valid()) return;
  const std::string bytes = utf8ToCp1252(utf8);
  std::fwrite(bytes.data(), 1, bytes.size(), log.file);
}

// Only trailing spaces are removed; tabs and line ends stay.
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string clock(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

std::string availableMemoryMb() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long kb = 0;
  std::string unit;
  // Reads /proc/meminfo as name, number, unit triples and gives MemAvailable in whole megabytes,
  // e.g. 2048000 kB gives "2000"; "0" when the file cannot be read or the line is not found.
  while (in >> key >> kb >> unit)
    if (key == "MemAvailable:") return std::to_string(kb / 1024);
  return "0";
}

std::string operatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "";
  return std::string(u.sysname) + " " + u.release;
}

std::string centred(const std::string& text, int width, char fill) {
  // The odd fill character goes on the right: " System Information " (20 chars) at width 79 gives
  // 29 fill characters left and 30 right.
  const int pad = width - static_cast<int>(text.size());
  const int left = pad / 2;
  return std::string(left, fill) + text + std::string(pad - left, fill);
}

// Set by the first SHOWERROR and never cleared, so later errors are still logged but show no box.
bool& errorShown() {
  static bool shown = false;
  return shown;
}

}  // namespace

void _SETERRORLOGFILE(const std::string& file) {
  logFileSetting() = file;
}

std::string errorLogFile() {
  if (!logFileSetting().empty()) return logFileSetting();
  return oApp().PathRaiz + "ErrorLog.htm";
}

HtmlLog HTML_INI(const std::string& file, const std::string& title) {
  // "wb" truncates, so HTML_INI is only called for a missing file; a failed fopen leaves the
  // handle invalid and the puts below write nothing.
  HtmlLog log{std::fopen(file.c_str(), "wb")};
  put(log, "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>" + kHtmlLogStyle + "<BODY>\r\n");
  put(log, "<H1 Align=Center>" + title + "<br>" + GUIKITVERSION() + "</H1><BR>\r\n");
  return log;
}

void HTML_LINETEXT(HtmlLog& log, const std::string& markup) {
  put(log, rtrim(markup) + "<BR>\r\n");
}

void HTML_LINE(HtmlLog& log) {
  put(log, "<HR>\r\n");
}

void HTML_END(HtmlLog& log) {
  put(log, "</BODY></HTML>");
  // Nulling the pointer makes a second HTML_END write nothing and not close the file again.
  if (log.valid()) std::fclose(log.file);
  log.file = nullptr;
}

HtmlLog HTML_ERRORLOG() {
  const std::string file = errorLogFile();
  std::error_code ec;
  // An error from exists counts as a missing file, so the file is created anew with its header.
  if (!std::filesystem::exists(file, ec)) {
    HtmlLog log = HTML_INI(file, "Registro de Errores");
    if (!log.valid()) {
      kit::ui().messageBox(kit::MsgKind::Stop, "Error", "Can`t open errorlog file " + file);
      return log;
    }
    HTML_LINE(log);
    return log;
  }
  return HtmlLog{std::fopen(file.c_str(), "ab")};
}

std::string ERRORMESSAGE(const RunTimeError& e) {
  std::string text = e.warning ? "Warning" : "Error";
  text += " " + (e.subsystem.empty() ? std::string("???") : e.subsystem) + "/" +
          (e.code.empty() ? std::string("???") : e.code);
  if (!e.description.empty()) text += "  " + e.description;
  if (!e.filename.empty()) {
    text += ": " + e.filename;
  } else if (!e.operation.empty()) {
    text += ": " + e.operation;
  }
  if (e.osCode != 0) text += " (DOS Error " + std::to_string(e.osCode) + ")";
  return text;
}

std::string logRunTimeError(const RunTimeError& error) {
  const AppGral& app = oApp();
  const std::string message = ERRORMESSAGE(error);
  // The box starts with the message and two Rcarro breaks; each caller line below is the same text
  // the log receives escaped.
  std::string box = message + app.Rcarro + app.Rcarro;
  HtmlLog log = HTML_ERRORLOG();
  HTML_LINETEXT(log, "<p class=\"updated\">Software: " + htmlEscape(app.NombreAplicacion) +
                         ". Versión: " + htmlEscape(app.cVersion()));
  if (sqlite3_libversion_number() > 0)
    HTML_LINETEXT(log, std::string("Motor SQL: SQLite Versión ") + sqlite3_libversion());
  HTML_LINETEXT(log, "Fecha: " + clock("%d-%m-%Y") + "  Hora: " + clock("%H:%M:%S"));
  HTML_LINETEXT(log, htmlEscape(message) + "</p>");
  for (const TraceEntry& frame : callChain()) {
    const std::string caller =
        "Llamada Desde: " + std::string(frame.name) + "(" + std::to_string(frame.line) + ")\r\n";
    HTML_LINETEXT(log, htmlEscape(caller));
    box += caller;
  }
  HTML_LINETEXT(log, "");
  HTML_LINETEXT(log, centred(" System Information ", 79, '-'));
  HTML_LINETEXT(log, "");
  char host[256] = "";
  // Passing the size minus one leaves the last byte of the zeroed buffer as a terminator even when
  // the name is truncated.
  gethostname(host, sizeof host - 1);
  const char* user = std::getenv("USER");
  std::error_code ec;
  HTML_LINETEXT(log, "Workstation name...: " + htmlEscape(host));
  HTML_LINETEXT(log, "Active user name...: " + htmlEscape(user ? user : ""));
  HTML_LINETEXT(log, "Available memory...: " + availableMemoryMb() + " MB");
  HTML_LINETEXT(log, "Current disk.......: ");
  HTML_LINETEXT(log,
                "Current directory..: " + htmlEscape(std::filesystem::current_path(ec).string()));
  HTML_LINETEXT(log, "");
  HTML_LINETEXT(log, "Operating system...: " + htmlEscape(operatingSystem()));
  HTML_LINE(log);
  HTML_END(log);
  // The box text is returned even when the log could not be opened.
  return box;
}

bool _LSHOWDETAILERROR(std::optional<bool> detail) {
  static bool current = false;
  const bool previous = current;
  if (detail) current = *detail;
  return previous;
}

void SHOWERROR(const std::string& fullText, const RunTimeError& error) {
  if (errorShown()) return;
  errorShown() = true;
  const bool detail = _LSHOWDETAILERROR();
  kit::ui().messageBox(kit::MsgKind::Stop, "Program Error",
                       detail ? fullText : ERRORMESSAGE(error));
}

std::string DEFERROR(const RunTimeError& error) {
  // Logging comes first, so the entry is written before the modal box is shown.
  const std::string box = logRunTimeError(error);
  SHOWERROR(box, error);
  return box;
}

void ERRORSYS() {
  std::set_terminate([] {
    RunTimeError error;
    error.subsystem = "C++";
    error.description = "terminate";
    // Inside a terminate handler current_exception yields the escaping exception, if any; a direct
    // std::terminate call keeps the description "terminate".
    if (std::exception_ptr e = std::current_exception()) {
      try {
        // Rethrowing is the only way to reach what(); a thrown value of any other type gets a
        // fixed text.
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        error.description = ex.what();
      } catch (...) {
        error.description = "excepción desconocida";
      }
    }
    DEFERROR(error);
    // _Exit ends at once with code 1, without running atexit handlers or static destructors.
    std::_Exit(1);
  });
}

}  // namespace rd
