// The values every reader shares: day counts of dates, shown texts, cell references and the
// reasons a file or a sheet is refused.
#include <cmath>
#include <cstdio>
#include <string>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"

namespace kit {

// Counts days from 1 March of year 0 in 400-year eras of 146097 days. Example: 1 March 1900 gives
// era 4, yoe 300, doy 0, which is 693960 days, so serial 61.
long serialFromDate(int year, int month, int day) {
  // Days from 1 March of year 0 in the proleptic Gregorian calendar.
  const int y = month <= 2 ? year - 1 : year;
  // Floor division for negative years: y = -1 gives era -1, not 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Months are numbered from March = 0. The expression (153*m+2)/5 gives the days before month m
  // in the 31/30 pattern: January, m = 10, gives 306.
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = era * 146097 + doe;
  return days - 693899;  // 30 December 1899
}

void dateFromSerial(long serial, int* year, int* month, int* day) {
  const long z = serial + 693899;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // The year within the era, with leap days taken out: one per four years, one given back per
  // century, and the era's last day (doe 146096) handled by its own term.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

bool isDateSerial(double serial) {
  // From serial 0 up to, but not including, 2958466.
  return serial >= 0 && serial < kDateSerialEnd;
}

bool serialFromParts(int year, int month, int day, double hours, double minutes, double seconds,
                     double* serial) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  *serial = static_cast<double>(serialFromDate(year, month, day)) +
            (hours * 3600 + minutes * 60 + seconds) / 86400.0;
  // A NaN or infinite time still leaves its value in *serial, but the call answers false.
  return std::isfinite(*serial);
}

std::string serialDateText(double serial) {
  int y = 0, m = 0, d = 0;
  // The floor keeps negative fractions on the day before: -0.5 gives serial -1, 29 December 1899.
  dateFromSerial(static_cast<long>(std::floor(serial)), &y, &m, &d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

std::string plainShownText(const ReadCell& cell) {
  // Any nonzero number shows as true.
  if (cell.isLogical) return cell.number != 0 ? "VERDADERO" : "FALSO";
  if (cell.isDate) {
    int y = 0, m = 0, d = 0;
    cellDate(cell, &y, &m, &d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
    return buf;
  }
  return cell.text;
}

std::string columnLetters(int column) {
  std::string letters;
  // Letters without a zero digit: 26 gives "Z", and 27 gives 'A' from (27-1)%26 and then column 1,
  // hence "AA". Zero or a negative column gives "".
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

std::string cellReference(int row, int col) {
  return columnLetters(col) + std::to_string(row);
}

namespace {

// A text from the file as a message shows it: a damaged file may hold a million characters.
std::string shortened(const std::string& text) {
  constexpr std::size_t kShown = 24;
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// "5.000.000".
std::string grouped(long n) {
  std::string digits = std::to_string(n);
  // Dots are inserted from the right every three digits: "5000000" gets one at 4 and then at 1,
  // giving "5.000.000".
  for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

std::string tooManyText(long most, const char* what, const std::string& path) {
  return "la planilla tiene más de " + grouped(most) + " " + what +
         ", demasiadas para leerla: " + path;
}

}  // namespace

std::string tooManyCellsText(const std::string& path) {
  return tooManyText(kMaxReadCells, "celdas", path);
}

std::string tooManySheetsText(const std::string& path) {
  return tooManyText(kMaxReadSheets, "hojas", path);
}

std::string damagedFileText(const std::string& path) {
  return "El archivo " + path + " está dañado o no se puede leer.";
}

std::string outsideSheetText(const std::string& sheet, const std::string& reference) {
  return "la celda " + shortened(reference) + " de la hoja \"" + sheet +
         "\" está fuera de los límites de una planilla";
}

std::string invalidNumberText(const std::string& sheet, int row, int col,
                              const std::string& value) {
  return "la celda " + cellReference(row, col) + " de la hoja \"" + sheet +
         "\" tiene un número no válido (" + shortened(value) + ")";
}

bool finiteValue(const ReadCell& cell) {
  // Text and error cells carry no number to check.
  return !(cell.isNumber || cell.isDate || cell.isLogical) || std::isfinite(cell.number);
}

namespace {

enum KindBit : std::uint8_t {
  kNumber = 1,
  kDate = 2,
  kLogical = 4,
  kError = 8,
  kFormula = 16,
};

}  // namespace

std::uint8_t cellKinds(const ReadCell& cell) {
  return static_cast<std::uint8_t>((cell.isNumber ? kNumber : 0) | (cell.isDate ? kDate : 0) |
                                   (cell.isLogical ? kLogical : 0) | (cell.isError ? kError : 0) |
                                   (cell.isFormula ? kFormula : 0));
}

bool setCellKinds(std::uint8_t kinds, ReadCell& cell) {
  cell.isNumber = kinds & kNumber;
  cell.isDate = kinds & kDate;
  cell.isLogical = kinds & kLogical;
  cell.isError = kinds & kError;
  cell.isFormula = kinds & kFormula;
  // Clearing the lowest set bit leaves zero only when at most one value bit is set. Kinds 3
  // (number and date) fail, while 17 (number and formula) passes, and a bit above 16 fails the
  // first test.
  const unsigned values = kinds & (kNumber | kDate | kLogical | kError);
  return (kinds & ~kCellKindBits) == 0 && (values & (values - 1)) == 0;
}

bool cellDate(const ReadCell& cell, int* year, int* month, int* day) {
  if (!cell.isDate) return false;
  // The time fraction is dropped, as in serialDateText.
  dateFromSerial(static_cast<long>(std::floor(cell.number)), year, month, day);
  return true;
}

}  // namespace kit
