/*
 * Cleans texts and reads semicolon-separated files. CSV2ARRAY reads the whole file as bytes and
 * converts it from Windows-1252 when it is not well-formed UTF-8. It then hands the text to
 * splitCsvText, a single pass that uses a quoted flag to build fields and lines. LIMPIATEXTOMEMO
 * drops two byte sequences and may turn line ends into blanks before trimming. trimBlanks removes
 * only the space character, not tabs.
 */
#include "common/helpers/text.h"

#include <fstream>
#include <sstream>

#include "kit/ui/ui_host.h"
#include "value/cp1252.h"

namespace rd {

std::string trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string LIMPIATEXTOMEMO(std::string_view text, bool join) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // U+008D is C2 8D and "ì" (U+00EC) is C3 AC in UTF-8.
    if (i + 1 < text.size() &&
        ((c == '\xC2' && text[i + 1] == '\x8D') || (c == '\xC3' && text[i + 1] == '\xAC'))) {
      // Both bytes of the sequence are skipped.
      ++i;
      continue;
    }
    if (join && (c == '\r' || c == '\n')) {
      out += ' ';
      continue;
    }
    out += c;
  }
  return trimBlanks(out);
}

std::vector<std::vector<std::string>> splitCsvText(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool lineHasData = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote adds one quote and a single quote ends the quoted part.
      // Characters after it still join the same field, so "a"b gives ab.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    // Any unquoted character, ";" included, marks the line as holding data. A last line without CR
    // LF is therefore kept, while a text that ends in CR LF adds no empty line.
    lineHasData = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      fields.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      fields.push_back(std::move(field));
      field.clear();
      lines.push_back(std::move(fields));
      fields.clear();
      lineHasData = false;
      ++i;
    } else {
      field += c;
    }
  }
  if (lineHasData) {
    fields.push_back(std::move(field));
    lines.push_back(std::move(fields));
  }
  return lines;
}

std::vector<std::vector<std::string>> CSV2ARRAY(const std::string& fileName) {
  kit::ui().setStatusText(
      1, "Leyendo y Cargando el Archivo: " + fileName + "\n...Espere por favor...");
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  kit::ui().setStatusText(1, "");
  // The stream is tested after reading, so a file that cannot be opened or read shows the message
  // and gives no lines.
  if (!in) {
    kit::ui().messageBox(kit::MsgKind::Stop, "Atención", "No se pudo leer el archivo: " + fileName);
    return {};
  }
  std::string text = bytes.str();
  // UTF-8 text is kept as it is; anything else is treated as Windows-1252.
  if (!isWellFormedUtf8(text)) text = cp1252ToUtf8(text);
  return splitCsvText(text);
}

}  // namespace rd
