// The digital wage book of 1,000 and of 40,000 workers (in one run) with 15 concept lines each,
// exported as book 2 of its month: the month's book 1 (as many lines again) is read for the
// bases of every worker, then the rows, the concept records, the Ley 27.430 amount and the four
// record types are built and the file is written. The counter us_per_employee stays flat while
// the work grows linearly.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "exports/libdig/sj_lib_dig.h"
#include "forms/exportframe/export_text.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/model/period_key.h"
#include "support/per_employee.h"

namespace {

// Concept lines per worker in each book; fillMonth writes kLines lines for book 1 and as many
// again for book 2.
constexpr int kLines = 15;

// Answers every message box with Ok, so a box raised during the export returns at once.
class SilentUi : public kit::UiHost {
 public:
  kit::MsgAnswer messageBox(kit::MsgKind, const std::string&, const std::string&) override {
    return kit::MsgAnswer::Ok;
  }
};

// One receipt of a worker in the given book; every worker gets the same codes, so only NroLiq and
// Legajo vary.
rd::Row receiptOf(double nroLiq, int worker, rd::Date ref) {
  return rd::Row{{"NroLiq", nroLiq},  {"F_Ref", ref},    {"Legajo", worker},  {"CodSitu", 1},
                 {"CodCond", 1},      {"CodAct", 49},    {"Lug", 1},          {"Reb_Prom", 8},
                 {"CodObra", 126205}, {"Convenc", true}, {"ConSegCol", false}};
}

void fillMonth(int workers) {
  using rd::Row;
  const rd::Date ref = rd::Date::fromYmd(2021, 6, 30);
  std::vector<Row> concepts, staff, receipts, situations, lines;
  const char* flags[] = {"Rem_Tot", "RemImp1", "RemImp2", "RemImp4",
                         "RemImp8", "SAC",     "BaseLRT", "Base_Apo_SS"};
  // Concepts 1 to 12 carry every base flag and TipCon 1; 13 to 15 carry none and TipCon 4, and
  // their lines go to Retenc instead of Suj_Ret.
  for (int c = 1; c <= kLines; ++c) {
    Row r{{"Cod", c}, {"Nom", "Concepto " + std::to_string(c)}, {"TipCon", c > 12 ? 4 : 1}};
    for (const char* f : flags) r.set(f, c <= 12);
    concepts.push_back(r);
  }
  for (int w = 1; w <= workers; ++w) {
    // The CUIL's middle part varies with the worker: w = 2 gives 30000000 + 15838, so
    // 20-30015838-3.
    staff.push_back(Row{{"Cod", w},
                        {"CUIL", "20-" + std::to_string(30000000 + (w * 7919) % 9999999) + "-3"},
                        {"Sec", 1},
                        {"Pago", 3},
                        {"CBU", "0110599520000001234567"},
                        {"Hs_Jornada", w % 5 == 0 ? 4 : 8}});
    situations.push_back(Row{{"Periodo", rd::periodoMes(ref)},
                             {"Legajo", w},
                             {"SitRev1", "1"},
                             {"IniRev1", "1"},
                             {"DiasTra", 30}});
    // Each worker gets a receipt and kLines lines in both books, so the export of book 2 reads a
    // book 1 of the same size.
    for (double book : {1.0, 2.0}) {
      receipts.push_back(receiptOf(book, w, ref));
      for (int c = 1; c <= kLines; ++c) {
        Row line{{"NroLiq", book}, {"Legajo", w}, {"Concep", c}, {"Unidad", 1}};
        // Example: w = 89, c = 13 puts 100 + 0 + 4.55 = 104.55 in Retenc.
        line.set(c > 12 ? "Retenc" : "Suj_Ret", 100.0 + w % 89 + c * 0.35);
        lines.push_back(std::move(line));
      }
    }
  }
  // All five tables and both MLiq rows are written inside one transaction, opened and closed on
  // the MRec alias.
  rd::SQLINICIATRANSACTION("MRec");
  rd::SQLINSERTLOTE("TConce", concepts);
  rd::SQLINSERTLOTE("Temple", staff);
  rd::SQLINSERTLOTE("MRec", receipts);
  rd::SQLINSERTLOTE("MSitRev", situations);
  rd::SQLINSERTLOTE("MRec2", lines);
  // Both books share the month's reference and pay dates, and each one's NroLiqLibroLey equals its
  // book number.
  for (double book : {1.0, 2.0}) {
    rd::SQLINSERT("MLiq", Row{{"NroLiq", book},
                              {"NroLiqLibroLey", book},
                              {"F_Ref", ref},
                              {"F_Pago", rd::Date::fromYmd(2021, 7, 5)},
                              {"Per_Liq", 3}});
  }
  rd::SQLFINTRANSACTION("MRec");
}

// Builds a fresh data root with one company folder, opens its databases and fills the month
// outside the timed part; each round times Prepara for book 2 and the write of the whole file.
void BM_LibroDigitalSecondBook(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  char tmpl[] = "/tmp/rd_bench_libdig_XXXXXX";
  const std::filesystem::path root = mkdtemp(tmpl);
  SilentUi ui;
  kit::setUi(&ui);
  rd::AppGral& app = rd::oApp();
  app = rd::AppGral();
  app.InitVariables();
  app.PathRaiz = root.string() + "/";
  std::filesystem::create_directories(root / "30-12345678-1");
  app.Path = app.PathRaiz + "30-12345678-1/";
  app.Cuit = "30-12345678-1";
  rd::openCompanyDatabases(true);
  fillMonth(employees);
  const std::string file = (root / rd::SjLibDig::NombreArchivo()).string();

  std::size_t workers = 0;
  rdbench::PerEmployee timing(state, employees);
  for (auto _ : state) {
    timing.start();
    rd::SjLibDig sj;
    if (!sj.Prepara({2}, false)) state.SkipWithError("no file text");
    const std::string failure = rd::writeWholeFile(file, sj.cLibro.bytes());
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    timing.stop();
    // The worker count from the last round is reported beside the timing.
    workers = sj.aFilas.size();
  }
  state.counters["workers"] = static_cast<double>(workers);
  // The UI host is detached before ui goes out of scope, then the app state is reset and the root
  // removed.
  kit::setUi(nullptr);
  rd::oApp() = rd::AppGral();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LibroDigitalSecondBook)->Arg(1000)->Arg(40000)->Apply(rdbench::threeRounds);

}  // namespace
