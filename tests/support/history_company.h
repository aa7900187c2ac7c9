#pragma once

// A payroll company with years of saved periods, made the way a clerk makes one: every month the
// employees still employed are chosen into a new period (their concepts brought from the concept
// history, each receipt evaluated) and the period is saved through the program's save; the
// half-year bonus periods in June and December. Its concepts read the stored history as the
// formulas of an Argentine payroll do: the income-tax withholding (RETENCIONGANANCIAS), the
// bonus from the best pay of the half-year (MEJREMSEM, MESESTRABSEMESTRE), the best pay of the
// last twelve months, the average of the last six, a sum between dates
// (IMPORTEACUMULADOENTREFECHASDELCONCEPTO), the days of the half-year from the employment
// situations and the pay of the month before. Some employees have pay of months before the
// system was used (Anter), one in 25 leaves on 15-09-2023 and one in 25 is hired on 01-08-2023
// with the pay of his former employer of that year. Basic pay grows 2 % every month.
//
// Used by the test that keeps the evaluation's results (a small company) and by the benchmarks
// of the evaluation at scale (bench/payroll_history). The company must be open (oApp().Path and
// Cuit set, its tables created) and kit::ui() must answer the save's question with Yes.

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/incometax/tables/tax_tables.h"
#include "payroll/incometax/withholding/connect.h"
#include "payroll/incometax/withholding/sj01_gcias.h"
#include "payroll/run/period_save.h"
#include "payroll/run/windows/employee_choice.h"
#include "value/date.h"
#include "value/row.h"

namespace rdtest {

struct HistoryConcept {
  double code, type, heading, indRec, periodicity, clase;
  const char* name;
  const char* formula;
  bool testOnly;  // only in the test's company (it reads the history from its beginning)
};

inline constexpr HistoryConcept kHistoryConcepts[] = {
    {1, 1, 1, 1, 2, 1, "Sueldo Básico", "BASICO * DIASTRABMES / 30", false},
    {2, 1, 1, 1, 2, 1, "Antigüedad", "BASICO * 0.01 * ANTIGUEDAD", false},
    {3, 1, 1, 1, 2, 1, "Presentismo", "TOTSUJRET * 0.0833", false},
    {50, 3, 10, 1, 2, 1, "Suma no Remunerativa", "15000 * DIASTRABMES / 30", false},
    // Class 2: only the bonus periods take it from the history.
    {60, 1, 1, 3, 2, 2, "Aguinaldo", "MEJREMSEM / 12 * MESESTRABSEMESTRE", false},
    {70, 7, 10, 1, 2, 1, "Mejor Sueldo 12 Meses", "MEJORSUELDOULTIMOS12MESES", false},
    {71, 7, 10, 1, 2, 1, "Promedio 6 Meses", "PROMSUJRETULT6MESES", false},
    {72, 7, 10, 1, 2, 1, "Básico 2do Semestre 2023",
     "IMPORTEACUMULADOENTREFECHASDELCONCEPTO(1, '01-07-2023', '31-12-2023')", false},
    {73, 7, 10, 1, 2, 1, "Días del Semestre", "DIASSITREVSEMESTRE", false},
    {74, 7, 10, 1, 2, 1, "Mes Anterior", "TOTSUJRETMESANTERIOR * 0.1", false},
    {75, 7, 10, 1, 2, 1, "Presentismo hasta 2022",
     "IMPORTEACUMULADOENTREFECHASDELCONCEPTO(3, 'sin fecha', '31-12-2022')", true},
    {76, 7, 10, 1, 2, 1, "Básico del Año en Curso",
     "IMPORTEACUMULADOENTREFECHASDELCONCEPTO(1, '01-01-2024', '31-12-2024')", true},
    {101, 4, 2, 1, 6, 1, "Jubilación", "TOTSUJRET * 0.11", false},
    {102, 4, 2, 1, 6, 1, "Ley 19.032", "TOTSUJRET * 0.03", false},
    {103, 4, 2, 1, 6, 1, "Obra Social", "TOTSUJRET * 0.03", false},
    {110, 10, 10, 1, 6, 1, "Retención Ganancias", "RETENCIONGANANCIAS", false},
    {900, 9, 0, 1, 6, 1, "Redondeo", "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC) + 1 - TOTREC)",
     false},
};

// One saved period of the company.
struct HistoryPeriod {
  rd::Date fRef, fPago;
  double perLiq = 3;  // 3 "Mes", 4 "Todos", 5 "Aguinaldo"
  bool lMejRemSem = true, lGanancias = true;
  std::string name;
};

inline const char* const kMonthNames[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                          "Mayo",       "Junio",   "Julio",     "Agosto",
                                          "Septiembre", "Octubre", "Noviembre", "Diciembre"};

inline rd::Date lastDay(int year, int month) {
  return rd::Date::fromYmd(year, month, rd::Date::daysInMonth(year, month));
}

inline HistoryPeriod monthlyPeriod(int year, int month) {
  const rd::Date fRef = lastDay(year, month);
  return {fRef, fRef.addDays(5),
          3,    true,
          true, std::string(kMonthNames[month - 1]) + " " + std::to_string(year)};
}

// The bonus of the half-year that ends in `month` (6 or 12): paid on 30-06 or 18-12.
inline HistoryPeriod bonusPeriod(int year, int month) {
  return {
      lastDay(year, month),
      rd::Date::fromYmd(year, month, month == 6 ? 30 : 18),
      5,
      true,
      true,
      "Aguinaldo " + std::string(month == 6 ? "1er" : "2do") + " Semestre " + std::to_string(year)};
}

// The periods of every month from `fromYear`/`fromMonth` to `toYear`/`toMonth`, with the bonus
// after June and December: fourteen a year.
inline std::vector<HistoryPeriod> monthsWithBonuses(int fromYear, int fromMonth, int toYear,
                                                    int toMonth) {
  std::vector<HistoryPeriod> out;
  for (int y = fromYear, m = fromMonth; y * 12 + m <= toYear * 12 + toMonth;) {
    out.push_back(monthlyPeriod(y, m));
    if (m == 6 || m == 12) out.push_back(bonusPeriod(y, m));
    if (++m == 13) {
      m = 1;
      ++y;
    }
  }
  return out;
}

// The last `count` periods of fourteen a year that end with February 2024: the company of the
// benchmarks at 1, 12 and 72 saved periods, whose next month is March 2024 in every case.
inline std::vector<HistoryPeriod> periodsEndingFebruary2024(int count) {
  std::vector<HistoryPeriod> all = monthsWithBonuses(2017, 1, 2024, 2);
  return std::vector<HistoryPeriod>(all.end() - count, all.end());
}

inline const rd::Date kLeaving = rd::Date::fromYmd(2023, 9, 15);
inline const rd::Date kHiring = rd::Date::fromYmd(2023, 8, 1);

inline bool leaves(int e) {
  return e % 25 == 4;
}
inline bool hiredLate(int e) {
  return e % 25 == 6;
}

inline rd::Row employeeRow(int e) {
  const rd::Date entry = hiredLate(e) ? kHiring : rd::Date::fromYmd(2008 + e % 15, 3, 1);
  rd::Row r{{"Cod", e},
            {"Nom", "Empleado Nuñez " + std::to_string(e)},
            {"CUIL", "20-" + std::to_string(30000000 + e * 7919 % 9999999) + "-3"},
            {"Basico", 150000 + (e * 7919 % 97) * 13000.5},
            {"Cat", 1},
            {"CodSitu", 1},
            {"CodCond", 1},
            {"CodAct", 49},
            {"MJ", "M"},
            {"Hs_Jornada", 8},
            {"Pcia", 1},
            {"CP", "1000"},
            {"F_Ing", entry},
            {"F_Rec", entry},
            {"F_Nac", rd::Date::fromYmd(1975 + e % 20, 5, 2)},
            // Every row has every column: a batch writes the columns of its first row.
            {"F_Egr", leaves(e) ? kLeaving : rd::Date()}};
  return r;
}

// A spouse for one employee in two and a child for one in three, both deducted for income tax.
inline void familyRows(int e, std::vector<rd::Row>& out) {
  auto member = [&](const char* nom, double parent, const char* sexo, rd::Date born,
                    rd::Date since) {
    out.push_back(rd::Row{{"Cod", e},
                          {"Nom", nom + std::to_string(e)},
                          {"Parent", parent},
                          {"Sexo", sexo},
                          {"DedGcias", true},
                          {"F_Nac", born},
                          {"F_Alta", since}});
  };
  if (e % 2 == 0)
    member("Conyuge ", 1, "F", rd::Date::fromYmd(1982, 1, 1), rd::Date::fromYmd(2005, 1, 1));
  if (e % 3 == 0)
    member("Hijo ", 2, "M", rd::Date::fromYmd(2012, 1, 1), rd::Date::fromYmd(2012, 1, 1));
}

// Pay of months before the system was used: the six months before `first` for one employee in
// ten; for a late hire, his former employer's pay of February to July 2023.
inline void previousPayRows(int e, rd::Date first, std::vector<rd::Row>& out) {
  auto add = [&](int year, int month, double sujRet) {
    char anioMes[8];
    std::snprintf(anioMes, sizeof anioMes, "%04d%02d", year, month);
    out.push_back(rd::Row{{"Legajo", e},
                          {"AnioMes", std::string(anioMes)},
                          {"SujRet", sujRet},
                          {"Retenc", sujRet * 0.17},
                          {"RetGcia", sujRet * 0.02},
                          {"DiasTra", 30}});
  };
  if (hiredLate(e)) {
    for (int m = 2; m <= 7; ++m) add(2023, m, 410000 + m * 1234.56);
  } else if (e % 10 == 3) {
    for (int k = 6; k >= 1; --k) {
      int month = first.month() - k, year = first.year();
      if (month < 1) {
        month += 12;
        --year;
      }
      add(year, month, 95000 + e * 10.25 + k * 1000);
    }
  }
}

// The additional-deduction tables of RG 5008/2021 (annex IV) that come with the program, in the
// data root: pairs of a gross salary bound and its deduction, each value followed by ";".
inline void writeAnnexIvFiles() {
  const std::string before2022 =
      "150000,00;34000,00;\r\n160000,00;26000,00;\r\n173000,00;17000,00;\r\n";
  const std::string from2022 =
      "225937,10;58833,02;\r\n235000,00;45000,00;\r\n245000,00;32000,00;\r\n"
      "260580,00;19000,00;\r\n";
  for (const char* name : {"RG5008AnexoIV.csv", "RG5008AnexoIV20210901.csv"})
    std::ofstream(rd::oApp().PathRaiz + name, std::ios::binary) << before2022;
  for (const char* name :
       {"RG5008AnexoIV20220101.csv", "RG5008AnexoIV20220601.csv", "RG5008AnexoIV20221101.csv"})
    std::ofstream(rd::oApp().PathRaiz + name, std::ios::binary) << from2022;
}

// The income-tax scale and deductions of the shared database, from 2017, raised in 2022, 2023
// and 2024; and the annex IV tables.
inline void fillTaxTables() {
  writeAnnexIvFiles();
  for (const auto& [year, factor] :
       std::vector<std::pair<double, double>>{{2017, 10}, {2022, 40}, {2023, 80}, {2024, 200}}) {
    rd::EscalaGcias scale = rd::EscalaGcias::porDefecto(year);
    for (int k = 0; k + 1 < rd::EscalaGcias::kTramos; ++k) {
      scale.A[k] *= factor;
      scale.Fijo[k] *= factor;
    }
    scale.Fijo[8] *= factor;
    rd::SQLINSERT("Gcias2", scale.toRow());
    rd::SQLINSERT("Deduc", rd::Row{{"Anio", year},
                                   {"NoImp", 6691.7 * factor},
                                   {"Conyuge", 6238.5 * factor},
                                   {"Hijo", 3146.1 * factor},
                                   {"Otras", 3146.1 * factor},
                                   {"Especial1", 0},
                                   {"Especial2", 32120 * factor}});
  }
}

// The concepts, the employees present at the first period with their families, previous pay
// and concept history, and the income-tax tables.
inline void fillHistoryCompany(int employees, rd::Date first, bool test) {
  std::vector<rd::Row> concepts, staff, family, previous, history;
  for (const HistoryConcept& c : kHistoryConcepts) {
    if (c.testOnly && !test) continue;
    concepts.push_back(rd::Row{{"Cod", c.code},
                               {"Nom", c.name},
                               {"TipCon", c.type},
                               {"Gcias", c.heading},
                               {"IndRec", c.indRec},
                               {"Period", c.periodicity},
                               {"Clase", c.clase},
                               {"lActivo", true},
                               {"Formula", c.formula}});
  }
  for (int e = 1; e <= employees; ++e) {
    const bool present = !hiredLate(e) || first.ymd() >= kHiring.ymd();
    if (!present) continue;
    staff.push_back(employeeRow(e));
    familyRows(e, family);
    previousPayRows(e, first, previous);
    for (const HistoryConcept& c : kHistoryConcepts)
      if (!c.testOnly || test)
        history.push_back(
            rd::Row{{"NroLiq", 0}, {"Legajo", e}, {"Concep", c.code}, {"TipCon", c.type}});
  }
  rd::SQLINICIATRANSACTION("Temple");
  rd::SQLINSERTLOTE("TConce", concepts);
  rd::SQLINSERTLOTE("Temple", staff);
  if (!family.empty()) rd::SQLINSERTLOTE("TFamil", family);
  if (!previous.empty()) rd::SQLINSERTLOTE("Anter", previous);
  rd::SQLINSERTLOTE("HRec2", history);
  rd::SQLFINTRANSACTION("Temple");
  rd::SQLINICIATRANSACTION("Gcias2");
  fillTaxTables();
  rd::SQLFINTRANSACTION("Gcias2");
}

// The late hires, entered by the clerk before the first period from their hiring date on.
inline void hireLateEmployees(int employees, const HistoryPeriod& period, bool test) {
  if (period.fRef.ymd() < kHiring.ymd()) return;
  for (int e = 6; e <= employees; e += 25) {
    if (!rd::SQLSELECT("Temple", {"Cod"}, rd::Row{{"Cod", e}}).empty()) continue;
    rd::SQLINSERT("Temple", employeeRow(e));
    std::vector<rd::Row> family, previous;
    familyRows(e, family);
    previousPayRows(e, period.fRef, previous);
    for (const rd::Row& r : family) rd::SQLINSERT("TFamil", r);
    for (const rd::Row& r : previous) rd::SQLINSERT("Anter", r);
    for (const HistoryConcept& c : kHistoryConcepts)
      if (!c.testOnly || test)
        rd::SQLINSERT(
            "HRec2", rd::Row{{"NroLiq", 0}, {"Legajo", e}, {"Concep", c.code}, {"TipCon", c.type}});
  }
}

// A period open as the period window holds it, evaluated as the window evaluates it: the
// formulas against the stored history, RETENCIONGANANCIAS through the income-tax computation.
struct HistoryRun {
  rd::PayrollRunState run;
  rd::SqlPayrollHistory history;
  rd::ReceiptEvaluator evaluator{run, history};
  rd::Sj01Gcias gcias{run};

  HistoryRun(double nroLiq, const HistoryPeriod& p) {
    run.header.NroLiq = nroLiq;
    run.header.NroLiqLibroLey = nroLiq;
    run.header.NomLiq = p.name;
    run.header.F_Ref = p.fRef;
    run.header.F_Pago = p.fPago;
    run.header.Per_Liq = p.perLiq;
    run.header.lMejRemSem = p.lMejRemSem;
    run.header.lGanancias = p.lGanancias;
    rd::conectaGanancias(evaluator, gcias);
  }

  // Every employee the employee selection offers, chosen and evaluated.
  void chooseEveryone() {
    std::vector<double> legajos;
    for (const rd::Row& t :
         rd::candidatos({}, run.header.F_Ref, run.header.Per_Liq, run.aRecibos()))
      legajos.push_back(t.get("Cod").number());
    rd::agregaRecibos(run, legajos, true, [this] { evaluator.LiqFormulas(); });
  }
};

// Makes the company's periods 1, 2, ... from `periods`, each chosen, evaluated and saved;
// `beforeSave` runs right before each save (a scripted interface queues its Yes there) and
// `progress` is told of each period saved. False when a save failed.
inline bool saveHistoryPeriods(int employees, const std::vector<HistoryPeriod>& periods, bool test,
                               const std::function<void()>& beforeSave = {},
                               const std::function<void(int)>& progress = {}) {
  fillHistoryCompany(employees, periods.front().fRef, test);
  for (std::size_t k = 0; k < periods.size(); ++k) {
    const HistoryPeriod& p = periods[k];
    if (p.perLiq == 3 && k > 0)
      rd::SQLEXEC("Temple", "UPDATE Temple SET Basico = ROUND(Basico * 1.02, 2)", "actualizar");
    hireLateEmployees(employees, p, test);
    HistoryRun period(static_cast<double>(k + 1), p);
    period.chooseEveryone();
    if (beforeSave) beforeSave();
    if (rd::GuardaLiquidacion(period.run) != rd::SaveResult::Saved) return false;
    if (progress) progress(static_cast<int>(k + 1));
  }
  return true;
}

}  // namespace rdtest
