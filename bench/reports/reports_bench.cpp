// The wage book of one period (15 concept lines and two family members an employee) to a PDF
// with its text copy; and the tabulated analytic report (RSJ21) over two periods with 30 concept
// lines an employee, to a spreadsheet. Both for 1,000 and 40,000 employees in one run, as they
// run once their dialogs are answered (the dialogs are left out); the counter us_per_employee
// stays flat while the work grows linearly.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/ui_host.h"
#include "reports/payroll/payroll_reports.h"
#include "reports/wagebook/sj04.h"
#include "support/per_employee.h"

namespace {

// Answers every message box with Ok and every folder choice with the benchmark's own root, so no
// dialog waits for a person.
class QuietUi : public kit::UiHost {
 public:
  explicit QuietUi(std::string folder) : folder_(std::move(folder)) {}
  kit::MsgAnswer messageBox(kit::MsgKind, const std::string&, const std::string&) override {
    return kit::MsgAnswer::Ok;
  }
  std::string chooseFolder(const std::string&, const std::string&) override { return folder_; }

 private:
  std::string folder_;
};

// Period 1 with 15 lines a receipt (the wage book); periods 2 and 3 with 30 (RSJ21).
class BenchCompany {
 public:
  // root_ must be set before ui_ takes its string; this works only because root_ is declared
  // before ui_.
  explicit BenchCompany(int employees) : root_(makeRoot()), ui_(root_.string()) {
    kit::setUi(&ui_);
    rd::AppGral& app = rd::oApp();
    // Resetting the shared app object first keeps nothing from an earlier company or benchmark.
    app = rd::AppGral();
    app.InitVariables();
    app.PathRaiz = root_.string() + "/";
    // The company folder has to exist before openCompanyDatabases creates the databases under
    // app.Path.
    std::filesystem::create_directories(root_ / "30-12345678-1");
    app.Path = app.PathRaiz + "30-12345678-1/";
    app.Cuit = "30-12345678-1";
    app.RazonSoc = "Compañía de Prueba S.A.";
    rd::openCompanyDatabases(true);
    fill(employees);
  }
  // The UI is unhooked before ui_ is destroyed with this object, then the app is reset and the
  // whole temporary tree is deleted.
  ~BenchCompany() {
    kit::setUi(nullptr);
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(root_);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  static std::filesystem::path makeRoot() {
    char tmpl[] = "/tmp/rd_bench_reports_XXXXXX";
    return mkdtemp(tmpl);
  }
  static void fill(int employees) {
    using rd::Row;
    std::vector<Row> rows;
    for (int c = 1; c <= 30; ++c) {
      // Concepts 1–18 get type 1, 19–22 type 3, 23–29 type 4 and 30 type 9; the receipt lines
      // below use the same bands.
      const int type = c <= 18 ? 1 : c <= 22 ? 3 : c <= 29 ? 4 : 9;
      rows.push_back(Row{{"Cod", c}, {"Nom", "Concepto " + std::to_string(c)}, {"TipCon", type}});
    }
    rd::SQLINSERTLOTE("TConce", rows);
    rows.clear();
    std::vector<Row> family;
    for (int e = 1; e <= employees; ++e) {
      rows.push_back(Row{{"Cod", e},
                         {"Nom", "Empleado Nuñez " + std::to_string(e)},
                         {"CUIL", "20-" + std::to_string(30000000 + e) + "-3"},
                         {"Nacion", "A"},
                         {"F_Ing", rd::Date::fromYmd(2015, 3, 1)},
                         {"F_Nac", rd::Date::fromYmd(1985, 5, 2)}});
      for (int f = 1; f <= 2; ++f)
        family.push_back(Row{{"Cod", e},
                             {"Nom", "Familiar " + std::to_string(f)},
                             {"Parent", f},
                             {"NroDoc", std::to_string(40000000 + e * 2 + f)}});
    }
    rd::SQLINSERTLOTE("Temple", rows);
    rd::SQLINSERTLOTE("TFamil", family);
    for (int period = 1; period <= 3; ++period) {
      // In period 1 each line's concept is c × 2, so its 15 lines use the even concepts 2..30.
      // Periods 2 and 3 use all of 1..30.
      const int lines = period == 1 ? 15 : 30;
      // Period 1 falls on 2024-06-28, period 2 on 2024-07-28 and period 3 on 2024-08-28; the wage
      // book asks for the first of these.
      const rd::Date ref = rd::Date::fromYmd(2024, 5 + period, 28);
      rd::SQLINSERT("MLiq", Row{{"NroLiq", period}, {"F_Ref", ref}, {"Per_Pago", "Mes"}});
      std::vector<Row> receipts, concepts;
      for (int e = 1; e <= employees; ++e) {
        receipts.push_back(Row{{"NroLiq", period},
                               {"F_Ref", ref},
                               {"Legajo", e},
                               {"Basico", 250000},
                               {"Dom", "Calle 123"},
                               {"Total", 1000}});
        for (int c = 1; c <= lines; ++c) {
          const int concep = lines == 15 ? c * 2 : c;
          // The amount goes in the column that matches the concept's band: concept 20 writes
          // Hab_Exe with type 3, and concept 30 writes Redond.
          const char* field = concep <= 18   ? "Suj_Ret"
                              : concep <= 22 ? "Hab_Exe"
                              : concep <= 29 ? "Retenc"
                                             : "Redond";
          concepts.push_back(Row{{"NroLiq", period},
                                 {"Legajo", e},
                                 {"Concep", concep},
                                 {"TipCon", concep <= 18   ? 1
                                            : concep <= 22 ? 3
                                            : concep <= 29 ? 4
                                                           : 9},
                                 {"Unidad", 1},
                                 {field, 1000.0 + c + e % 100 / 100.0}});
        }
      }
      rd::SQLINSERTLOTE("MRec", receipts);
      rd::SQLINSERTLOTE("MRec2", concepts);
    }
  }

  std::filesystem::path root_;
  QuietUi ui_;
};

void BM_WageBookToPdfWithTextCopy(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  // The company is built and filled once per argument, outside the loop, and only start/stop frame
  // the timed work.
  BenchCompany company(employees);
  rd::oApp().lPdf = true;
  rdbench::PerEmployee timing(state, employees);
  for (auto _ : state) {
    timing.start();
    rd::Sj04 book;
    book.nDestino = 1;
    book.lTxt = true;
    book.lFoliar = true;
    book.aLiq = {"Liquidación: Junio 2024"};
    book.hLeg = employees;  // numbers of five digits
    const auto rows = book.empleados(1, rd::Date::fromYmd(2024, 6, 28));
    // The book must find exactly one row per employee and start its listing; otherwise the
    // benchmark stops.
    if (rows.size() != static_cast<std::size_t>(employees) || book.InicioListado() == 0) {
      state.SkipWithError("no book");
      break;
    }
    book.ImprimeLibro(rows);
    if (book.cArchTxt.empty()) state.SkipWithError("no text copy");
    timing.stop();
    // The PDF is removed each round, so files from many rounds never pile up.
    std::filesystem::remove(rd::oApp().cArchPdf);
  }
}
BENCHMARK(BM_WageBookToPdfWithTextCopy)->Arg(1000)->Arg(40000)->Apply(rdbench::threeRounds);

void BM_TabulatedAnalyticOfTwoPeriodsToSpreadsheet(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  BenchCompany company(employees);
  // The stub reports success without opening any program; it is unset after the loop.
  kit::setSpreadsheetOpener([](const std::string&, kit::SpreadsheetProgram) { return true; });
  rdbench::PerEmployee timing(state, employees);
  for (auto _ : state) {
    timing.start();
    rd::RSj18 report(true);
    // The report covers periods 2 and 3, and the far end date takes in both of their reference
    // dates.
    report.r.hLeg = employees;
    report.r.dLiq = 2;
    report.r.hLiq = 3;
    report.r.hFec = rd::Date::fromYmd(2999, 12, 31);
    report.Recolecta();
    // The collected table must hold one row more than there are employees.
    if (report.aTmp.size() != static_cast<std::size_t>(employees) + 1 ||
        report.InicioListado() == 0 || !report.Crear_Excel()) {
      state.SkipWithError("no report");
      break;
    }
    report.ImprimeFilas();
    timing.stop();
    // The spreadsheet's whole folder is removed, not just the file.
    std::filesystem::remove_all(std::filesystem::path(report.cArchExcel).parent_path());
  }
  kit::setSpreadsheetOpener(nullptr);
}
BENCHMARK(BM_TabulatedAnalyticOfTwoPeriodsToSpreadsheet)
    ->Arg(1000)
    ->Arg(40000)
    ->Apply(rdbench::threeRounds);

}  // namespace
