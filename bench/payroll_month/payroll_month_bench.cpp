// A payroll month at scale without windows: 1,000 employees chosen into a new monthly period
// (their permanent concepts loaded from the concept history and every receipt evaluated), the
// period saved, and its SICOSS file written.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "exports/frame/export_text.h"
#include "exports/sicoss/sj02.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/run/period_save.h"
#include "payroll/run/windows/employee_choice.h"
#include "support/bench_company.h"

namespace {

constexpr int kEmployees = 1000;

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Concept {
  double code, type;
  const char* formula;
  double remunerative;  // counts in the SICOSS remunerations
};

// A small real payroll: basic pay, seniority, attendance bonus, a non-remunerative sum, the
// three withholdings and the rounding of the net.
const Concept kConcepts[] = {
    {1, 1, "BASICO * DIASTRABMES / 30", 1},
    {2, 1, "BASICO * 0.01 * ANTIGUEDAD", 1},
    {3, 1, "TOTSUJRET * 0.0833", 1},
    {50, 3, "15000", 0},
    {101, 4, "TOTSUJRET * 0.11", 0},
    {102, 4, "TOTSUJRET * 0.03", 0},
    {103, 4, "TOTSUJRET * 0.03", 0},
    {900, 9, "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC) + 1 - TOTREC)", 0},
};

void fill() {
  using rd::Row;
  std::vector<Row> concepts, employees, family, history;
  for (const Concept& c : kConcepts) {
    Row r{{"Cod", c.code},       {"Nom", "Concepto " + std::to_string(int(c.code))},
          {"TipCon", c.type},    {"Period", 2},
          {"Clase", 1},          {"IndRec", 1},
          {"Formula", c.formula}};
    for (const char* f : {"RemImp1", "RemImp2", "RemImp4", "RemImp8", "Rem_Tot", "SJyAdic"})
      r.set(f, c.remunerative != 0);
    concepts.push_back(r);
  }
  for (int e = 1; e <= kEmployees; ++e) {
    employees.push_back(Row{{"Cod", e},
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
    // A spouse for one employee in two, a child for every one.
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
    for (const Concept& c : kConcepts)
      history.push_back(Row{{"NroLiq", 0}, {"Legajo", e}, {"Concep", c.code}, {"TipCon", c.type}});
  }
  rd::SQLINICIATRANSACTION("Temple");
  rd::SQLINSERTLOTE("TConce", concepts);
  rd::SQLINSERTLOTE("Temple", employees);
  rd::SQLINSERTLOTE("TFamil", family);
  rd::SQLINSERTLOTE("HRec2", history);
  rd::SQLFINTRANSACTION("Temple");
}

// Each round is a new month of 2024, so that its situations and SICOSS file are its own.
void BM_PayrollMonthOfThousandEmployees(benchmark::State& state) {
  rdbench::BenchCompany company("30712345671", "30712345671", true);
  fill();
  std::vector<double> legajos;
  for (int e = 1; e <= kEmployees; ++e) legajos.push_back(e);
  const std::string file = (company.root() / "SIJP30712345671ArchivoExportacion.txt").string();
  int month = 0;
  std::size_t records = 0, lines = 0;
  double phases[3] = {0, 0, 0};  // choose and evaluate, save, SICOSS file; in ms
  for (auto _ : state) {
    ++month;
    rd::PayrollRunState run;
    run.header.NroLiq = month;
    run.header.NomLiq = "Mes " + std::to_string(month);
    run.header.F_Ref = rd::Date::fromYmd(2024, month + 1, 1).addDays(-1);
    run.header.F_Pago = run.header.F_Ref.addDays(4);
    rd::SqlPayrollHistory history;
    rd::ReceiptEvaluator evaluator(run, history);
    const auto start = Clock::now();
    rd::agregaRecibos(run, legajos, true, [&] { evaluator.LiqFormulas(); });
    const auto chosen = Clock::now();
    if (rd::GuardaLiquidacion(run) != rd::SaveResult::Saved) state.SkipWithError("save failed");
    const auto saved = Clock::now();
    rd::Sj02 sj02;
    sj02.Prepara({double(month)});
    const std::string failure = rd::writeWholeFile(file, sj02.cSIJP.bytes());
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    phases[0] += ms(chosen - start);
    phases[1] += ms(saved - chosen);
    phases[2] += ms(Clock::now() - saved);
    records = static_cast<std::size_t>(sj02.nConteo);
    lines = run.aTmpRec().size();
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["lines"] = static_cast<double>(lines);
  const double rounds = static_cast<double>(state.iterations());
  state.counters["choose_ms"] = phases[0] / rounds;
  state.counters["save_ms"] = phases[1] / rounds;
  state.counters["sicoss_ms"] = phases[2] / rounds;
}
BENCHMARK(BM_PayrollMonthOfThousandEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
