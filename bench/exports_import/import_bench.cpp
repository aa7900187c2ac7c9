// Importing a workbook of 10,000 employees into Temple: reading the .xlsx, turning every cell
// into its column's value and inserting the rows (one transaction, a savepoint per row).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "exports/import/form_importacion_datos.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/ui_host.h"

namespace {

constexpr int kEmployees = 10000;

class QuietUi : public kit::UiHost {
 public:
  kit::MsgAnswer messageBox(kit::MsgKind, const std::string&, const std::string&) override {
    return kit::MsgAnswer::Ok;
  }
};

class BenchCompany {
 public:
  BenchCompany() {
    char tmpl[] = "/tmp/rd_bench_import_XXXXXX";
    root_ = mkdtemp(tmpl);
    kit::setUi(&ui_);
    rd::AppGral& app = rd::oApp();
    app = rd::AppGral();
    app.InitVariables();
    app.PathRaiz = root_.string() + "/";
    std::filesystem::create_directories(root_ / "30-12345678-1");
    app.Path = app.PathRaiz + "30-12345678-1/";
    app.Cuit = "30-12345678-1";
    rd::openCompanyDatabases(true);
    // Columns A.. in the order of Temple's dictionary entries: code, name, street, door.
    kit::Workbook book;
    kit::Worksheet& sheet = book.addSheet("Empleados");
    for (int e = 1; e <= kEmployees; ++e) {
      sheet.setNumber(e, 1, e);
      sheet.setText(e, 2, "Empleado Nuñez " + std::to_string(e));
      sheet.setText(e, 3, "Calle " + std::to_string(e % 300));
      sheet.setNumber(e, 4, 100 + e % 900);
    }
    std::string error;
    book.save(workbook(), &error);
  }
  ~BenchCompany() {
    kit::setUi(nullptr);
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(root_);
  }
  std::string workbook() const { return (root_ / "empleados.xlsx").string(); }

 private:
  std::filesystem::path root_;
  QuietUi ui_;
};

void BM_ImportTenThousandEmployees(benchmark::State& state) {
  BenchCompany company;
  std::size_t refused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rd::SQLDELETE("Temple", {{"Cod >=", 0}});
    state.ResumeTiming();
    rd::FormImportacionDatos form;
    form.New("Temple", "Empleados");
    form.cArch = company.workbook();
    form.nHoja = 1;
    form.nDesde = 1;
    form.nHasta = kEmployees;
    if (!form.LeeFilas()) state.SkipWithError("not read");
    refused = form.Inserta().size();
  }
  state.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(BM_ImportTenThousandEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
