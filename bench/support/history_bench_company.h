#pragma once

// The companies of the history benchmarks: 1,000 employees with 1, 12 or 72 saved periods and
// 5,000 employees with 12 or 72, each period ending in February 2024 (see tests/support/
// history_company.h for what the company holds and how its periods are made: chosen, evaluated
// and saved through the program's own save, fourteen periods a year).
//
// Making 72 periods of 1,000 employees takes minutes, so each company is made once and kept in
// the build tree under RD_BENCH_COMPANIES, in a folder named by its size and by the version of
// its recipe (kHistoryRecipe: change it whenever the recipe changes). A benchmark works on a
// copy of that folder. While the periods are made, the tables carry indexes by employee that
// only the making uses (the evaluation of each period then costs the same whatever the periods
// before it); they are dropped and the file vacuumed at the end, so the kept file holds the
// tables and only the tables the program made: a company file as earlier versions left it.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "support/history_company.h"
#include "support/window_bench_ui.h"

namespace rdbench {

inline constexpr const char* kHistoryRecipe = "r1";
// The company's folder and CUIT, as the company chooser would name them.
inline constexpr const char* kHistoryCuit = "30-71234567-1";

// Opens the company of the data root `root` (the dictionary, its schema check) as the
// benchmarks and the making use it.
inline void openHistoryCompany(const std::filesystem::path& root, bool newCompany) {
  rd::AppGral& app = rd::oApp();
  app = rd::AppGral();
  app.InitVariables();
  app.PathRaiz = root.string() + "/";
  app.Path = app.PathRaiz + kHistoryCuit + "/";
  app.Cuit = kHistoryCuit;
  rd::openCompanyDatabases(newCompany);
}

// The kept data root of the company of `employees` and `periods`, made first when missing.
inline std::filesystem::path historyCompany(WindowBenchUi& ui, int employees, int periods) {
  namespace fs = std::filesystem;
  const fs::path kept =
      fs::path(RD_BENCH_COMPANIES) /
      ("historia-" + std::string(kHistoryRecipe) + "-" + std::to_string(employees) + "-empleados-" +
       std::to_string(periods) + "-liquidaciones");
  if (fs::exists(kept / "completa")) return kept;
  const fs::path making = kept.string() + ".haciendo";
  fs::remove_all(making);
  fs::create_directories(making / kHistoryCuit);
  openHistoryCompany(making, true);
  const char* const kByEmployee[][2] = {{"MRec", "Legajo, NroLiq"},
                                        {"MRec2", "Legajo, NroLiq"},
                                        {"MSitRev", "Legajo"},
                                        {"Anter", "Legajo"}};
  for (const auto& [table, columns] : kByEmployee)
    rd::SQLEXEC(table,
                std::string("CREATE INDEX mientras_se_arma_") + table + " ON " + table + " (" +
                    columns + ")",
                "crear");
  std::cerr << "Armando la empresa de " << employees << " empleados y " << periods
            << " liquidaciones en " << kept << '\n';
  const bool made = rdtest::saveHistoryPeriods(
      employees, rdtest::periodsEndingFebruary2024(periods), false,
      [&ui] { ui.answer(kit::MsgAnswer::Yes); },
      [periods](int k) { std::cerr << "  liquidación " << k << " de " << periods << '\n'; });
  for (const auto& [table, columns] : kByEmployee)
    rd::SQLEXEC(table, std::string("DROP INDEX mientras_se_arma_") + table, "borrar");
  rd::SQLEXEC("MRec", "VACUUM", "compactar");
  rd::oApp() = rd::AppGral();
  if (!made) {
    std::cerr << "No se pudo armar la empresa\n";
    std::exit(1);
  }
  std::ofstream(making / "completa") << "ok\n";
  fs::remove_all(kept);
  fs::rename(making, kept);
  return kept;
}

// A private copy of a kept company in a temporary data root, removed with the object.
class HistoryCompanyCopy {
 public:
  HistoryCompanyCopy(WindowBenchUi& ui, int employees, int periods) {
    const std::filesystem::path kept = historyCompany(ui, employees, periods);
    char tmpl[] = "/tmp/rd_bench_historia_XXXXXX";
    root_ = mkdtemp(tmpl);
    std::filesystem::copy(kept, root_, std::filesystem::copy_options::recursive);
    std::filesystem::remove(root_ / "completa");
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    openHistoryCompany(root_, false);
  }
  ~HistoryCompanyCopy() {
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(root_);
  }
  const std::filesystem::path& root() const { return root_; }
  std::string databaseFile() const {
    return (root_ / kHistoryCuit / (std::string(kHistoryCuit) + ".db")).string();
  }

 private:
  std::filesystem::path root_;
};

}  // namespace rdbench
