#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value/date.h"
#include "value/value.h"

namespace rd {

// Reads a date text "dd-mm-yyyy" or "dd/mm/yyyy"; day and month may have one digit and a year of
// one or two digits falls in the century of the epoch (15 -> 2015). Anything else, or a day
// that does not exist, gives the empty date.
Date parseDateText(std::string_view text);
// The date a stored column holds: its date, or else the date of its yyyymmdd digits (empty when
// they make none).
Date storedDate(const Value& v);

// The eight digits yyyymmdd of a date text ("5/3/15" -> "20150305"); eight blanks when the text
// is not a valid date.
std::string FECHA(std::string_view text);
// "dd-mm-yy"; "  -  -  " for the empty date.
std::string FCORTA(Date date);
// Short month + "-" + two-digit year ("Ene-09"); three question marks, "-" and four more for the
// empty date.
std::string FECHACORTA(Date date);
// "Lunes  5 de Enero de 2009": weekday, the day right-aligned in two places, month and year;
// "" for the empty date.
std::string FECHALET(Date date);
// The month's name for 1 to 12 (of a date: of its month); "" otherwise.
std::string NOMBREMES(const Value& monthOrDate);
std::string NOMBREDELMES(int month);
// Weekday names from Sunday ("Domingo" ... "Sabado") and month names ("Enero" ... "Diciembre").
const std::vector<std::string>& ADIAS();
const std::vector<std::string>& AMESES();
// Short month names "Ene" ... "Dic".
const std::vector<std::string>& shortMonthNames();
// 0 for Sunday ... 6 for Saturday; -1 for the empty date.
int weekday(Date date);

// "mm-yyyy" of a date.
std::string CMESANIO(Date date);
// "yyyymm" -> "mm-yyyy" (last two characters, "-", first four).
std::string FMESANIO(std::string_view yyyymm);
// "mm-yyyy" or "mmyyyy" -> "yyyymm" (last four characters, then first two).
std::string FANIOMES(std::string_view mmyyyy);
// False only when the text, without its "-", is not blank and does not read as a valid date.
bool LESFECHA(std::string_view text);

// Days of the date's half-year (181 or 182, 184), four-month period (120 or 121, 123, 122) and
// quarter (90 or 91, 91, 92, 92), both ends included; 0 for the empty date.
int NDIASSEMESTRE(Date date);
int NDIASCUATRIMESTRE(Date date);
int NDIASTRIMESTRE(Date date);
// First and last day of quarter 1 to 4 of the year; the empty date for any other quarter.
Date DPRIMERDIATRIMESTRE(int quarter, int year);
Date DULTIMODIATRIMESTRE(int quarter, int year);

// Difference between two dates (in either order; 0 when either is empty). Units, in any case:
// "M" counts the month changes from the first date to the second; "Y" and "YSUELDOS" the whole
// years (an anniversary on a 29 February of a common year counts as reached); "YSUELDOSINDEM"
// adds one year when, the anniversary being reached, month(later) - month(earlier) > 3. Any
// other unit gives 0.
int DATEDIFF(Date date1, Date date2, std::string_view unit);

}  // namespace rd
