#pragma once

// The run-time error log "ErrorLog.Htm" and the trap for unexpected run-time errors.
//
// The log is an HTML file appended to entry by entry, in Windows-1252 with CR LF line ends.
// Until a company is open it lives in the data root (the program's own folder is not writable);
// from the end of a company opening, in the company folder. Every text is escaped.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace rd {

// Sets the log file; "" means PathRaiz + "ErrorLog.htm".
void _SETERRORLOGFILE(const std::string& file);
std::string errorLogFile();

// An HTML log opened for appending.
struct HtmlLog {
  std::FILE* file = nullptr;
  bool valid() const { return file != nullptr; }
};
// Opens the log for appending, created with its header when missing; when it cannot be
// created the stop box "Can`t open errorlog file " + name (titled "Error") is shown and an
// invalid handle is given.
HtmlLog HTML_ERRORLOG();
// Creates an HTML log with the header of `title`; invalid when it cannot be created.
HtmlLog HTML_INI(const std::string& file, const std::string& title);
// A text line (markup as given, right-trimmed) + "<BR>" CR LF; the "<HR>" line; the closing
// tags (without a line break) and closing the file. None writes to an invalid handle.
void HTML_LINETEXT(HtmlLog& log, const std::string& markup);
void HTML_LINE(HtmlLog& log);
void HTML_END(HtmlLog& log);

// A run-time error as the log describes it.
struct RunTimeError {
  bool warning = false;
  std::string subsystem;  // "" -> "???"
  std::string code;       // "" -> "???"
  std::string description;
  std::string filename;
  std::string operation;
  int osCode = 0;
};
// "Error BASE/1003  description: file (DOS Error 2)".
std::string ERRORMESSAGE(const RunTimeError& error);

// Appends one entry for the error (with the active callers and the system information) and
// gives the text of the box: the message, two line breaks and the "Llamada Desde" lines.
std::string logRunTimeError(const RunTimeError& error);

// Whether the error box shows the full text with the callers (true) or the message only (false,
// the start-up setting); gives the previous setting and sets it when a value is given.
bool _LSHOWDETAILERROR(std::optional<bool> detail = std::nullopt);
// Shows the error once per process in a stop box titled "Program Error": the full text when
// detail is on, else the message.
void SHOWERROR(const std::string& fullText, const RunTimeError& error);

// Installs the trap: an exception that escapes, or a call to std::terminate, is logged, shown
// once in a stop box titled "Program Error" (the message only) and ends the process with code 1.
void ERRORSYS();
// What the trap runs (tests call it without ending the process): log, box once per process.
std::string DEFERROR(const RunTimeError& error);

}  // namespace rd
