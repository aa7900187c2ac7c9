/*
 * Reads and formats the program's date texts, and computes period lengths and date differences.
 * parseDateText is the only reader: FECHA and LESFECHA build on it. Its handling of short years
 * depends on the epoch in the global settings, so results follow that setting. The Spanish name
 * lists are built once and returned by reference.
 */
#include "common/helpers/dates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/helpers/basics.h"
#include "common/helpers/settings.h"
#include "common/helpers/text.h"
#include "value/cp1252.h"

namespace rd {
namespace {

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string fourDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

// Parses one part of a date text: blanks around, then 1 to `maxDigits` digits. -1 on failure.
int datePart(std::string_view part, std::size_t maxDigits, std::size_t* digitsRead = nullptr) {
  // Blanks are trimmed before the length check, so " 5 " passes as a one-digit part while "123"
  // fails for a two-digit part. The digit count reported is the count after trimming.
  const std::string t = trimBlanks(part);
  if (t.empty() || t.size() > maxDigits) return -1;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  if (digitsRead) *digitsRead = t.size();
  return n;
}

// Counts with utf8Length and gives the last n characters, or the whole text when it is shorter.
std::string rightChars(std::string_view s, std::size_t n) {
  const std::size_t len = utf8Length(s);
  return len <= n ? std::string(s) : utf8Mid(s, len - n);
}

}  // namespace

Date storedDate(const Value& v) {
  return v.isDate() ? v.date() : Date::fromYmdText(v.text());
}

Date parseDateText(std::string_view text) {
  // The text needs exactly two separators, and "-" and "/" may be mixed within one text.
  const std::size_t a = text.find_first_of("-/");
  if (a == std::string_view::npos) return Date();
  const std::size_t b = text.find_first_of("-/", a + 1);
  if (b == std::string_view::npos || text.find_first_of("-/", b + 1) != std::string_view::npos)
    return Date();
  std::size_t yearDigits = 0;
  const int day = datePart(text.substr(0, a), 2);
  const int month = datePart(text.substr(a + 1, b - a - 1), 2);
  int year = datePart(text.substr(b + 1), 4, &yearDigits);
  // A three-digit year is rejected; four digits are taken as they are.
  if (day < 0 || month < 0 || year < 0 || yearDigits == 3) return Date();
  if (yearDigits <= 2) {
    const int epoch = globalSettings().epoch;
    // With epoch 1950, year 15 becomes 1915, which is below the epoch, so it moves to 2015; year
    // 60 becomes 1960 and stays.
    year += epoch - epoch % 100;
    if (year < epoch) year += 100;
  }
  return Date::fromYmd(year, month, day);
}

std::string FECHA(std::string_view text) {
  const Date d = parseDateText(text);
  return d.empty() ? std::string(8, ' ') : d.ymdText();
}

std::string FCORTA(Date date) {
  if (date.empty()) return "  -  -  ";
  return twoDigits(date.day()) + "-" + twoDigits(date.month()) + "-" + twoDigits(date.year() % 100);
}

std::string FECHACORTA(Date date) {
  if (date.empty()) return std::string(3, '?') + "-" + std::string(4, '?');
  return shortMonthNames()[date.month() - 1] + "-" + twoDigits(date.year() % 100);
}

std::string FECHALET(Date date) {
  if (date.empty()) return {};
  // A one-digit day gets a leading blank, so the day always fills two places.
  std::string day = std::to_string(date.day());
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  if (day.size() < 2) day.insert(0, " ");
#pragma GCC diagnostic pop
  // The date isn't empty here, so weekday gives an index from 0 to 6.
  return ADIAS()[weekday(date)] + " " + day + " de " + AMESES()[date.month() - 1] + " de " +
         std::to_string(date.year());
}

std::string NOMBREDELMES(int month) {
  return month >= 1 && month <= 12 ? AMESES()[month - 1] : std::string();
}

std::string NOMBREMES(const Value& monthOrDate) {
  if (monthOrDate.isDate()) return NOMBREDELMES(monthOrDate.date().month());
  if (monthOrDate.isNumber()) {
    const double n = monthOrDate.number();
    // A month number with a fraction, such as 2.5, gives "".
    return n == static_cast<int>(n) ? NOMBREDELMES(static_cast<int>(n)) : std::string();
  }
  return {};
}

const std::vector<std::string>& ADIAS() {
  static const std::vector<std::string> names = {"Domingo", "Lunes",   "Martes", "Miercoles",
                                                 "Jueves",  "Viernes", "Sabado"};
  return names;
}

const std::vector<std::string>& AMESES() {
  static const std::vector<std::string> names = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                 "Mayo",       "Junio",   "Julio",     "Agosto",
                                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  return names;
}

const std::vector<std::string>& shortMonthNames() {
  static const std::vector<std::string> names = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                 "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  return names;
}

int weekday(Date date) {
  // The second "+ 7) % 7" keeps negative day counts inside 0 to 6: days() = -5 gives (-1 + 7) % 7
  // = 6, Saturday.
  if (date.empty()) return -1;
  // 1970-01-01 was a Thursday.
  const auto r = static_cast<int>(((date.days() + 4) % 7 + 7) % 7);
  return r;
}

std::string CMESANIO(Date date) {
  return twoDigits(date.month()) + "-" + fourDigits(date.year());
}

std::string FMESANIO(std::string_view yyyymm) {
  // "201503" gives "03-2015".
  return rightChars(yyyymm, 2) + "-" + utf8Left(yyyymm, 4);
}

std::string FANIOMES(std::string_view mmyyyy) {
  // "03-2015" gives "2015" followed by "03".
  return rightChars(mmyyyy, 4) + utf8Left(mmyyyy, 2);
}

bool LESFECHA(std::string_view text) {
  std::string rest(text);
  rest.erase(std::remove(rest.begin(), rest.end(), '-'), rest.end());
  // Removing the dashes makes the empty FCORTA form "  -  -  " count as blank, so that text is
  // accepted.
  if (trimBlanks(rest).empty()) return true;
  return !parseDateText(text).empty();
}

int NDIASSEMESTRE(Date date) {
  if (date.empty()) return 0;
  return date.month() <= 6 ? (Date::isLeapYear(date.year()) ? 182 : 181) : 184;
}

int NDIASCUATRIMESTRE(Date date) {
  if (date.empty()) return 0;
  if (date.month() <= 4) return Date::isLeapYear(date.year()) ? 121 : 120;
  return date.month() <= 8 ? 123 : 122;
}

int NDIASTRIMESTRE(Date date) {
  if (date.empty()) return 0;
  if (date.month() <= 3) return Date::isLeapYear(date.year()) ? 91 : 90;
  return date.month() <= 6 ? 91 : 92;
}

Date DPRIMERDIATRIMESTRE(int quarter, int year) {
  if (quarter < 1 || quarter > 4) return Date();
  // Quarter 2 starts in month 2 * 3 - 2 = 4.
  return Date::fromYmd(year, quarter * 3 - 2, 1);
}

Date DULTIMODIATRIMESTRE(int quarter, int year) {
  if (quarter < 1 || quarter > 4) return Date();
  const int month = quarter * 3;
  return Date::fromYmd(year, month, Date::daysInMonth(year, month));
}

int DATEDIFF(Date date1, Date date2, std::string_view unit) {
  // After this swap date1 is the earlier date, so the years and months counted below are never
  // negative.
  ORDENA(date1, date2);
  if (date1.empty() || date2.empty()) return 0;
  std::string u(unit);
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return std::toupper(c); });
  // Counts month changes only, ignoring the days: the last day of one month to the first of the
  // next gives 1.
  if (u == "M") return (date2.year() * 12 + date2.month()) - (date1.year() * 12 + date1.month());
  if (u != "Y" && u != "YSUELDOS" && u != "YSUELDOSINDEM") return 0;
  int years = std::max(date2.year() - date1.year(), 0);
  // When the anniversary day doesn't exist in date2's year, fromYmd gives the empty date, and the
  // year counts as reached.
  const Date anniversary = Date::fromYmd(date2.year(), date1.month(), date1.day());
  if (!anniversary.empty() && date2 < anniversary) {
    --years;
  } else if (u == "YSUELDOSINDEM" && date2.month() - date1.month() > 3) {
    ++years;
  }
  return years;
}

}  // namespace rd
