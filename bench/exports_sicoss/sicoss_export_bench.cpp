// The SICOSS declaration of one saved period of 10,000 employees with 10 concept lines each
// (100,000 MRec2 rows): reading the period, merging by CUIL, the caps and the Ley 27.430 amount,
// formatting the 499-character records and writing the file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "exports/sicoss/sj02.h"
#include "forms/exportframe/export_text.h"
#include "payroll/run/model/period_key.h"
#include "support/bench_company.h"

namespace {

constexpr int kEmployees = 10000;
// kLines also sets the number of concepts in TConce, one for each line code.
constexpr int kLines = 10;

// A company with one saved period of June 2024, in a private temporary data root.
class ExportCompany {
 public:
  ExportCompany() : company_("30-12345678-1", "30-12345678-1", false) { fill(); }
  // The export file is written into the company's data root, and each round overwrites it.
  std::string file() const {
    return (company_.root() / "SIJP30123456781ArchivoExportacion.txt").string();
  }

 private:
  // Writes everything as saved period 1 of June 2024 in one transaction on the MRec alias; the
  // constructor calls it once, before any timing.
  static void fill() {
    using rd::Row;
    const rd::Date ref = rd::Date::fromYmd(2024, 6, 30);
    std::vector<Row> concepts, employees, receipts, situations, lines;
    const char* flags[] = {"RemImp1", "RemImp2", "RemImp4", "RemImp8", "Rem_Tot", "SJyAdic"};
    // Concepts 1 to 8 carry all six flags; 9 and 10 carry none, though their lines still get a
    // Suj_Ret amount.
    for (int c = 1; c <= kLines; ++c) {
      Row r{{"Cod", c}, {"Nom", "Concepto " + std::to_string(c)}, {"TipCon", 1}};
      for (const char* f : flags) r.set(f, c <= 8);
      concepts.push_back(r);
    }
    for (int e = 1; e <= kEmployees; ++e) {
      // Example: e = 3 gives 30000000 + 23757, so the CUIL is 20-30023757-3.
      employees.push_back(
          Row{{"Cod", e},
              {"Nom", "Empleado Nuñez " + std::to_string(e)},
              {"CUIL", "20-" + std::to_string(30000000 + (e * 7919) % 9999999) + "-3"},
              {"Hs_Jornada", e % 5 == 0 ? 4 : 8}});
      // Every receipt carries the same codes, so only the employee code varies between records.
      receipts.push_back(Row{{"NroLiq", 1},
                             {"F_Ref", ref},
                             {"Legajo", e},
                             {"CodSitu", 1},
                             {"CodCond", 1},
                             {"CodAct", 49},
                             {"Lug", 1},
                             {"Reb_Prom", 8},
                             {"CodObra", 126205},
                             {"AFJP", "REP"},
                             {"Convenc", true}});
      // Only the first of the three situation slots is in use, with 30 days worked.
      situations.push_back(Row{{"Periodo", rd::periodoMes(ref)},
                               {"Legajo", e},
                               {"SitRev1", "1"},
                               {"IniRev1", "1"},
                               {"SitRev2", "0"},
                               {"IniRev2", "0"},
                               {"SitRev3", "0"},
                               {"IniRev3", "0"},
                               {"DiasTra", 30}});
      // Example: e = 50, c = 10 gives Suj_Ret 1000 + 50 + 3.5 = 1053.5.
      for (int c = 1; c <= kLines; ++c) {
        lines.push_back(Row{{"NroLiq", 1},
                            {"Legajo", e},
                            {"Concep", c},
                            {"TipCon", 1},
                            {"Unidad", 1},
                            {"Suj_Ret", 1000.0 + e % 97 + c * 0.35}});
      }
    }
    rd::SQLINICIATRANSACTION("MRec");
    rd::SQLINSERTLOTE("TConce", concepts);
    rd::SQLINSERTLOTE("Temple", employees);
    rd::SQLINSERTLOTE("MRec", receipts);
    rd::SQLINSERTLOTE("MSitRev", situations);
    rd::SQLINSERTLOTE("MRec2", lines);
    // The single MLiq row names the period; its NroLiq 1 matches the receipts and lines.
    rd::SQLINSERT("MLiq", Row{{"NroLiq", 1}, {"NomLiq", "Junio 2024"}, {"F_Ref", ref}});
    rd::SQLFINTRANSACTION("MRec");
  }

  rdbench::BenchCompany company_;
};

// Each of the three rounds builds a fresh Sj02 for period 1, writes its text to the file and keeps
// nConteo.
void BM_SicossExportOnePeriod(benchmark::State& state) {
  ExportCompany company;
  std::size_t records = 0;
  for (auto _ : state) {
    rd::Sj02 sj02;
    sj02.Prepara({1});
    const std::string failure = rd::writeWholeFile(company.file(), sj02.cSIJP.bytes());
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    // nConteo from the last round is reported as records.
    records = static_cast<std::size_t>(sj02.nConteo);
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_SicossExportOnePeriod)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
