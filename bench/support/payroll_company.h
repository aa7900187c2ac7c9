#pragma once

// The employees, concepts, family members and concept history of a payroll company of any
// size, for the benchmarks of a payroll month: a small real payroll of basic pay, seniority,
// attendance bonus, a non-remunerative sum, the three withholdings and the rounding of the net,
// every concept in every employee's history; and overtime hours (concept 10), in nobody's
// history, for the novelties import.

#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "value/row.h"

namespace rdbench {

struct PayrollConcept {
  double code, type;
  const char* formula;
  bool remunerative;  // counts in the SICOSS remunerations
  bool inHistory;     // every employee has it from the concept history
};

inline constexpr PayrollConcept kPayrollConcepts[] = {
    {1, 1, "BASICO * DIASTRABMES / 30", true, true},
    {2, 1, "BASICO * 0.01 * ANTIGUEDAD", true, true},
    {3, 1, "TOTSUJRET * 0.0833", true, true},
    {10, 1, "CANTIDAD * BASICO / 200", true, false},
    {50, 3, "15000", false, true},
    {101, 4, "TOTSUJRET * 0.11", false, true},
    {102, 4, "TOTSUJRET * 0.03", false, true},
    {103, 4, "TOTSUJRET * 0.03", false, true},
    {900, 9, "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC) + 1 - TOTREC)", false, true},
};

// Employees 1 to `employees`, monthly paid, with a child each and a spouse for one in two.
inline void fillPayrollCompany(int employees) {
  using rd::Row;
  std::vector<Row> concepts, staff, family, history;
  for (const PayrollConcept& c : kPayrollConcepts) {
    Row r{{"Cod", c.code},       {"Nom", "Concepto " + std::to_string(int(c.code))},
          {"TipCon", c.type},    {"Period", 2},
          {"Clase", 1},          {"IndRec", 1},
          {"Formula", c.formula}};
    for (const char* f : {"RemImp1", "RemImp2", "RemImp4", "RemImp8", "Rem_Tot", "SJyAdic"})
      r.set(f, c.remunerative);
    concepts.push_back(r);
  }
  for (int e = 1; e <= employees; ++e) {
    staff.push_back(Row{{"Cod", e},
                        {"Nom", "Empleado Nuñez " + std::to_string(e)},
                        {"CUIL", "20-" + std::to_string(30000000 + e * 7919 % 9999999) + "-3"},
                        {"Basico", 600000 + e % 97 * 1000.5},
                        {"Cat", 1},
                        {"CodSitu", 1},
                        {"CodCond", 1},
                        {"CodAct", 49},
                        {"MJ", "M"},
                        {"Hs_Jornada", e % 5 == 0 ? 4 : 8},
                        {"F_Ing", rd::Date::fromYmd(2010 + e % 14, 3, 1)},
                        {"F_Nac", rd::Date::fromYmd(1980, 5, 2)}});
    if (e % 2 == 0)
      family.push_back(Row{{"Cod", e},
                           {"Nom", "Conyuge " + std::to_string(e)},
                           {"Parent", 1},
                           {"F_Nac", rd::Date::fromYmd(1982, 1, 1)},
                           {"F_Alta", rd::Date::fromYmd(2015, 1, 1)}});
    family.push_back(Row{{"Cod", e},
                         {"Nom", "Hijo " + std::to_string(e)},
                         {"Parent", 2},
                         {"F_Nac", rd::Date::fromYmd(2012, 1, 1)},
                         {"F_Alta", rd::Date::fromYmd(2012, 1, 1)}});
    for (const PayrollConcept& c : kPayrollConcepts)
      if (c.inHistory)
        history.push_back(
            Row{{"NroLiq", 0}, {"Legajo", e}, {"Concep", c.code}, {"TipCon", c.type}});
  }
  rd::SQLINICIATRANSACTION("Temple");
  rd::SQLINSERTLOTE("TConce", concepts);
  rd::SQLINSERTLOTE("Temple", staff);
  rd::SQLINSERTLOTE("TFamil", family);
  rd::SQLINSERTLOTE("HRec2", history);
  rd::SQLFINTRANSACTION("Temple");
}

}  // namespace rdbench
