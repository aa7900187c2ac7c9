#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace rd {

// A calendar date without time. The empty date (no date) is stored as 0 and sorts first.
// Storage form is the eight digits yyyymmdd; display form is dd-mm-yyyy.
class Date {
 public:
  Date() = default;

  // An invalid day (31-02, month 13, year 0) gives the empty date.
  static Date fromYmd(int year, int month, int day);
  // "20240131" -> 31-01-2024; "0", "", blanks or anything invalid -> the empty date.
  static Date fromYmdText(std::string_view digits);
  // Days since 1970-01-01 (negative before); the inverse of days().
  static Date fromDays(std::int64_t days);
  static Date today();

  bool empty() const { return ymd_ == 0; }
  int year() const { return ymd_ / 10000; }
  int month() const { return ymd_ / 100 % 100; }
  int day() const { return ymd_ % 100; }
  // yyyymmdd as a number, 0 for the empty date.
  int ymd() const { return ymd_; }
  // "yyyymmdd", or "" for the empty date.
  std::string ymdText() const;
  // "dd-mm-yyyy", or "  -  -    " for the empty date.
  std::string dmy() const;
  // Days since 1970-01-01; only meaningful for a non-empty date.
  std::int64_t days() const;
  Date addDays(std::int64_t n) const { return empty() ? Date() : fromDays(days() + n); }

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);

  friend auto operator<=>(const Date&, const Date&) = default;

 private:
  explicit Date(int ymd) : ymd_(ymd) {}
  std::int32_t ymd_ = 0;
};

}  // namespace rd
