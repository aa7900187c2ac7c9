#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Removes blanks at both ends.
std::string trimBlanks(std::string_view text);

// Removes every soft line break left by memo editing (characters 141 and 236 of Windows-1252,
// U+008D and "ì"); when `join` is true each CR and each LF becomes one blank. Trimmed at both
// ends: "A\r\nB" -> "A  B".
std::string LIMPIATEXTOMEMO(std::string_view text, bool join = true);

// Splits the text of a ";"-separated file into lines (ending at CR LF) of fields. Neither split
// happens inside a double-quoted part; the quotes are removed and "" inside them is one quote.
std::vector<std::vector<std::string>> splitCsvText(std::string_view text);

// Reads a whole ";"-separated text file into lines of fields (see splitCsvText). Windows-1252
// files are converted to UTF-8. While reading, the status bar shows the file being loaded. A
// file that cannot be read is reported to the user and gives an empty list.
std::vector<std::vector<std::string>> CSV2ARRAY(const std::string& fileName);

}  // namespace rd
