/*
 * Tests the date helpers. FECHA turns day-month-year text into yyyymmdd or eight blanks. Other
 * checks cover Spanish long and short texts, month names and conversions, blank-tolerant
 * validation, the day length of each half-year, four-month period and quarter, quarter bounds and
 * DATEDIFF's units.
 */
#include "common/helpers/dates.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

// Takes day, month and year in the Spanish order that the cases read in, unlike fromYmd.
Date d(int day, int month, int year) {
  return Date::fromYmd(year, month, day);
}

TEST(Dates, FechaReadsDayMonthYearTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"5/3/15", "20150305"},     {"31-02-2015", "        "}, {"05-03-2015", "20150305"},
      {"29/02/2024", "20240229"}, {"29-02-2023", "        "}, {"", "        "},
      {"  -  -    ", "        "}, {"1-1-99", "20990101"},     {"10-13-2015", "        "},
      {"abc", "        "},        {"1-2-3-4", "        "},    {"01-02-201", "        "},
  };
  // Either separator and one- or two-digit parts are accepted, and "99" reads as 2099. A
  // three-digit year, a fourth part, month 13 or an impossible day gives eight blanks.
  for (const auto& [text, expected] : cases) EXPECT_EQ(FECHA(text), expected) << text;
}

TEST(Dates, SpanishTexts) {
  // The day is padded to two characters ("Lunes  5"), and weekday names carry no accents.
  EXPECT_EQ(FECHALET(d(5, 1, 2009)), "Lunes  5 de Enero de 2009");
  EXPECT_EQ(FECHALET(d(25, 12, 2024)), "Miercoles 25 de Diciembre de 2024");
  EXPECT_EQ(FECHALET(Date()), "");
  // Empty dates give the mask "  -  -  " or question marks instead of a date.
  EXPECT_EQ(FCORTA(d(5, 1, 2009)), "05-01-09");
  EXPECT_EQ(FCORTA(Date()), "  -  -  ");
  EXPECT_EQ(FECHACORTA(d(5, 1, 2009)), "Ene-09");
  EXPECT_EQ(FECHACORTA(Date()), std::string("???") + "-????");
  // NOMBREMES takes a month number or a date; 13 and 0 give "".
  EXPECT_EQ(NOMBREMES(Value(9)), "Septiembre");
  EXPECT_EQ(NOMBREMES(Value(d(1, 3, 2020))), "Marzo");
  EXPECT_EQ(NOMBREMES(Value(13)), "");
  EXPECT_EQ(NOMBREDELMES(0), "");
  EXPECT_EQ(CMESANIO(d(5, 1, 2009)), "01-2009");
  EXPECT_EQ(FMESANIO("200901"), "01-2009");
  EXPECT_EQ(FANIOMES("01-2009"), "200901");
  EXPECT_EQ(FANIOMES("012009"), "200901");
  // 1 January 1970 was a Thursday and gives 4, so the count starts at Sunday as 0.
  EXPECT_EQ(weekday(d(1, 1, 1970)), 4);
  EXPECT_EQ(weekday(d(31, 12, 1969)), 3);
}

TEST(Dates, LesFechaAcceptsBlankOrValidDates) {
  // A blank or all-mask date passes, but a partly filled one does not.
  EXPECT_TRUE(LESFECHA(""));
  EXPECT_TRUE(LESFECHA("  -  -    "));
  EXPECT_TRUE(LESFECHA("31-01-2024"));
  EXPECT_FALSE(LESFECHA("31-02-2024"));
  EXPECT_FALSE(LESFECHA("12-  -2024"));
}

TEST(Dates, PeriodLengths) {
  // For 1-5-2023, the half-year Jan–Jun has 181 days, May–Aug has 31+30+31+31=123 and Apr–Jun has
  // 91; 2024 adds a day to each period that contains February.
  struct Case {
    Date date;
    int semestre, cuatrimestre, trimestre;
  } cases[] = {
      {d(15, 3, 2024), 182, 121, 91},
      {d(15, 3, 2023), 181, 120, 90},
      {d(1, 5, 2023), 181, 123, 91},
      {d(31, 8, 2023), 184, 123, 92},
      {d(1, 9, 2023), 184, 122, 92},
      {d(31, 12, 2023), 184, 122, 92},
      {Date(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NDIASSEMESTRE(c.date), c.semestre) << c.date.dmy();
    EXPECT_EQ(NDIASCUATRIMESTRE(c.date), c.cuatrimestre) << c.date.dmy();
    EXPECT_EQ(NDIASTRIMESTRE(c.date), c.trimestre) << c.date.dmy();
  }
  // Quarter numbers outside 1–4 give the empty date.
  EXPECT_EQ(DPRIMERDIATRIMESTRE(2, 2024), d(1, 4, 2024));
  EXPECT_EQ(DULTIMODIATRIMESTRE(1, 2024), d(31, 3, 2024));
  EXPECT_EQ(DULTIMODIATRIMESTRE(4, 2024), d(31, 12, 2024));
  EXPECT_TRUE(DPRIMERDIATRIMESTRE(5, 2024).empty());
  EXPECT_TRUE(DULTIMODIATRIMESTRE(0, 2024).empty());
}

// Units are case-insensitive, and the order of the two dates does not matter. Y counts full years,
// so one day short of five years gives 4, and 29 Feb to 28 Feb counts as one year. M counts
// calendar month changes, so 31 Jan to 1 Feb is 1 and 1 Jan to 31 Jan is 0.
TEST(Dates, DateDiffPayrollYearsAndMonths) {
  struct Case {
    Date from, to;
    const char* unit;
    int expected;
  } cases[] = {
      {d(10, 1, 2010), d(20, 5, 2015), "YSueldos", 5},
      {d(10, 1, 2010), d(20, 5, 2015), "YSueldosIndem", 6},
      {d(10, 10, 2010), d(20, 2, 2015), "YSueldos", 4},
      {d(10, 10, 2010), d(20, 2, 2015), "YSueldosIndem", 4},
      {d(20, 5, 2015), d(10, 1, 2010), "YSUELDOSINDEM", 6},
      {d(10, 1, 2010), d(9, 1, 2015), "Y", 4},
      {d(10, 1, 2010), d(10, 1, 2015), "y", 5},
      {d(29, 2, 2020), d(28, 2, 2021), "Y", 1},
      {d(31, 1, 2020), d(1, 2, 2020), "M", 1},
      {d(15, 1, 2020), d(15, 1, 2021), "m", 12},
      {d(15, 1, 2021), d(15, 1, 2020), "M", 12},
      {d(1, 1, 2020), d(31, 1, 2020), "M", 0},
      {Date(), d(1, 1, 2020), "Y", 0},
      {d(1, 1, 2010), d(1, 1, 2020), "D", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DATEDIFF(c.from, c.to, c.unit), c.expected)
        << c.from.dmy() << " " << c.to.dmy() << " " << c.unit;
}

}  // namespace
}  // namespace rd
