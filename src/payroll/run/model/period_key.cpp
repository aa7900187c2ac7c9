/*
 * Builds MSitRev month keys and the MRec2 condition for a period's lines, and puts lines read with
 * their row id back in stored order.
 */
#include "payroll/run/model/period_key.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace rd {

std::string periodoMes(int year, int month) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%2d", year, month);
  return buf;
}

std::string periodoMes(const Date& date) {
  return date.empty() ? std::string() : periodoMes(date.year(), date.month());
}

std::string lineasDelPeriodo(double nroLiq, std::vector<Value>& params) {
  // One value per placeholder, in order: the first for MRec2.NroLiq, the second for the subquery
  // on MRec.
  params.emplace_back(nroLiq);
  params.emplace_back(nroLiq);
  return "MRec2.NroLiq = ? AND MRec2.Legajo IN (SELECT MRec.Legajo FROM MRec WHERE MRec.NroLiq = "
         "?)";
}

std::int64_t filaLinea(const Row& r) {
  // An expression's value comes back as text: it has no declared type.
  const Value& v = r.get("_Fila");
  // Text that does not parse as a number gives 0.
  return v.isNumber() ? static_cast<std::int64_t>(v.number())
                      : std::strtoll(v.text().c_str(), nullptr, 10);
}

void enOrdenGuardado(ResultSet& lines) {
  std::vector<std::pair<std::int64_t, std::size_t>> order;
  order.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) order.emplace_back(filaLinea(lines[i]), i);
  // Rows already in order are left as they are, with no copy.
  if (std::is_sorted(order.begin(), order.end())) return;
  std::sort(order.begin(), order.end());
  ResultSet sorted;
  sorted.reserve(lines.size());
  // Rows with equal row ids keep the order they were read in, since each pair compares its index
  // second.
  for (const auto& [fila, i] : order) sorted.push_back(std::move(lines[i]));
  lines = std::move(sorted);
}

}  // namespace rd
