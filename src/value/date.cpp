/*
 * Converts dates between the yyyymmdd integer, calendar fields, day counts and text. fromYmd is
 * the single check: fromYmdText, fromDays and today all build through it, so any out-of-range
 * result becomes the empty date. days and fromDays map a date to a day count and back.
 */
#include "value/date.h"

#include <chrono>
#include <cstdio>

namespace rd {

bool Date::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Date::daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

Date Date::fromYmd(int y, int m, int d) {
  // The check against daysInMonth rejects 29-02-2023 (28 days) but keeps 29-02-2024; the 9999
  // bound keeps the stored form to eight digits.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return Date();
  return Date(y * 10000 + m * 100 + d);
}

Date Date::fromYmdText(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // Only exactly eight characters pass after trimming, so "0", "" and blanks give the empty date.
  if (s.size() != 8) return Date();
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return Date();
    v = v * 10 + (c - '0');
  }
  // For "20240131" v is 20240131, split into 2024, 1 and 31.
  return fromYmd(v / 10000, v / 100 % 100, v % 100);
}

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t Date::days() const {
  int y = year(), m = month(), d = day();
  // Years are counted from March, so the leap day ends the year; 31-01-2024 is counted in year
  // 2023.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March: for January, (153 × 10 + 2) / 5 = 306, plus 30 for day
  // 31 gives 336.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Date Date::fromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Going through fromYmd turns a day count that falls outside years 1 to 9999 into the empty
  // date.
  return fromYmd(static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d));
}

Date Date::today() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  // localtime_r is the POSIX call and uses the local time zone, so the date is the local one.
  localtime_r(&t, &tm);
  return fromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string Date::ymdText() const {
  if (empty()) return "";
  char buf[16];
  // The zero padding keeps eight digits for years below 1000: year 500, 1 January (5000101) gives
  // "05000101".
  std::snprintf(buf, sizeof buf, "%08d", ymd_);
  return buf;
}

std::string Date::dmy() const {
  if (empty()) return "  -  -    ";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", day(), month(), year());
  return buf;
}

}  // namespace rd
