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
#include "support/bench_company.h"

namespace {

constexpr int kEmployees = 10000;

class ExportCompany {
 public:
  ExportCompany() : company_("30-12345678-1", "30-12345678-1", false) {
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
  std::string workbook() const { return (company_.root() / "empleados.xlsx").string(); }

 private:
  rdbench::BenchCompany company_;
};

void BM_ImportTenThousandEmployees(benchmark::State& state) {
  ExportCompany company;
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
