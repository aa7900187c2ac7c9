#pragma once

#include <string>
#include <string_view>

namespace rd {

// The global settings the helpers read for the whole run. PARAMETROS sets them once at start-up;
// until then they already hold the same defaults, so helpers behave the same in tests.
struct GlobalSettings {
  bool spanishMessages = true;
  // Dates are shown and read as "dd-mm-yyyy".
  std::string dateFormat = "dd-mm-yyyy";
  // A two-digit year typed by the user is read in the century that begins in this year.
  int epoch = 2000;
  // Decimals of a number shown without a picture of its own.
  int defaultDecimals = 2;
  // "=" compares whole texts (trailing blanks aside), never a prefix.
  bool exactCompare = true;
  // Rows marked as deleted in old DBF tables are skipped when read.
  bool skipDeletedDbfRows = true;
};

// The settings in force (one instance for the program).
const GlobalSettings& globalSettings();

// Applies the start-up settings. Run once by the main window before anything else.
void PARAMETROS();

// A number shown without a picture of its own: `defaultDecimals` decimals with a point
// (10 / 4 -> "2.50").
std::string shownNumber(double value);

// Text equality of the program: whole texts, trailing blanks ignored ("ab " equals "ab",
// "ab" does not equal "a").
bool sameText(std::string_view a, std::string_view b);

}  // namespace rd
