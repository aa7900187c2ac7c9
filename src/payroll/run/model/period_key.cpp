#include "payroll/run/model/period_key.h"

#include <cstdio>

namespace rd {

std::string periodoMes(int year, int month) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%2d", year, month);
  return buf;
}

std::string periodoMes(const Date& date) {
  return date.empty() ? std::string() : periodoMes(date.year(), date.month());
}

}  // namespace rd
