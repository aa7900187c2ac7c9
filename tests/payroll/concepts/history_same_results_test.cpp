// What the evaluation of a company with years of history computes, kept to the last digit: a
// company of six employees with 32 periods from January 2022 to March 2024 (the bonuses of June
// and December, an adjustment period that counts neither for the bonus nor for income tax, an
// employee who leaves, one hired late with a former employer's pay, pay of months before the
// system), each period chosen, evaluated and saved as the clerk does it. The stored receipts and
// lines, every stored period re-liquidated once all exist (every line, the explanation of the
// lines that read the history, the income-tax detail and the error list) and a new period of
// April 2024 are written out and compared with the file kept in
// tests/data_files/history/same_results.txt.
//
// To write that file again from the code as it is (only when a change of results is meant):
//   RD_WRITE_HISTORY_FIXTURE=1 ./rd_history_tests --gtest_filter='HistorySameResults.*'

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "payroll/run/period_load.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_fixture.h"
#include "support/history_company.h"

namespace rd {
namespace {

// The shortest text that reads back as the same double: any change shows.
std::string exact(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    out += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out;
}

// The schedule: every month of 2022 to March 2024 with the two bonuses of each year, and an
// adjustment period of August 2023 of type "Todos" after August's.
std::vector<rdtest::HistoryPeriod> schedule() {
  std::vector<rdtest::HistoryPeriod> out;
  for (const rdtest::HistoryPeriod& p : rdtest::monthsWithBonuses(2022, 1, 2024, 3)) {
    out.push_back(p);
    if (p.perLiq == 3 && p.fRef == Date::fromYmd(2023, 8, 31))
      out.push_back({p.fRef, p.fPago.addDays(10), 4, false, false, "Ajuste Agosto 2023"});
  }
  return out;
}

class HistorySameResults : public RunTest {
 protected:
  static constexpr int kEmployees = 6;

  void dumpStored(std::ostream& out) {
    for (const Row& r : SQLQUERY("MRec", "SELECT * FROM MRec ORDER BY NroLiq, Legajo, rowid")) {
      out << "R " << exact(num(r, "NroLiq")) << ' ' << exact(num(r, "Legajo"));
      for (const char* c : {"Suj_Ret", "Sal_Fam", "Hab_Exe", "Tot_Ret", "Redond", "Total", "Vaca",
                            "Agui", "Basico", "BasicoAnt", "Nro_Rec"})
        out << ' ' << c << '=' << exact(num(r, c));
      out << " F_Ref=" << r.get("F_Ref").date().ymd() << '\n';
    }
    for (const Row& r :
         SQLQUERY("MRec2", "SELECT * FROM MRec2 ORDER BY NroLiq, Legajo, Concep, rowid")) {
      out << "L " << exact(num(r, "NroLiq")) << ' ' << exact(num(r, "Legajo")) << ' '
          << exact(num(r, "Concep"));
      for (const char* c : {"Unidad", "ValUni", "Import", "Suj_Ret", "Sal_Fam", "Hab_Exe", "Retenc",
                            "Redond", "Puente"})
        out << ' ' << c << '=' << exact(num(r, c));
      out << '\n';
    }
    for (const Row& r :
         SQLQUERY("MSitRev", "SELECT * FROM MSitRev ORDER BY Periodo, Legajo, rowid"))
      out << "S " << r.get("Periodo").text() << '|' << exact(num(r, "Legajo")) << ' '
          << exact(num(r, "DiasTra")) << '\n';
  }

  // One receipt as its evaluation left it: the lines, the explanation of those that read the
  // history (60 to 99 and the income tax, 110), and the income-tax detail of the computation.
  static void dumpReceipt(std::ostream& out, rdtest::HistoryRun& period, double legajo) {
    out << "E " << exact(period.run.header.NroLiq) << ' ' << exact(legajo) << '\n';
    for (const ConceptLinePtr& l : period.run.T2REC()) {
      out << "  " << exact(l->Concep) << " U=" << exact(l->Unidad) << " V=" << exact(l->ValUni)
          << " S=" << exact(l->Suj_Ret) << " F=" << exact(l->Sal_Fam) << " H=" << exact(l->Hab_Exe)
          << " R=" << exact(l->Retenc) << " D=" << exact(l->Redond) << " P=" << exact(l->Puente)
          << " Vac=" << exact(l->nImpVaca) << " Agu=" << exact(l->nImpAgui) << '\n';
      if ((l->Concep >= 60 && l->Concep < 100) || l->Concep == 110)
        out << "    " << oneLine(l->cDetalle) << '\n';
    }
    for (const FilaGcias& f : period.gcias.aGcias)
      out << "  G " << f.marca << ' ' << exact(f.Rubro) << ' ' << exact(f.Concep) << ' '
          << exact(f.Periodo) << ' ' << exact(f.Acumulado) << ' ' << exact(f.Calculo) << ' '
          << oneLine(f.Texto) << " | " << oneLine(f.Detalle) << '\n';
  }

  // Every receipt evaluated again, as "Re-liquida TODOS los Recibos" does, and written out.
  static void reliquidate(std::ostream& out, rdtest::HistoryRun& period) {
    RecargaDatosConceptos(period.run);
    auto& recibos = period.run.aRecibos();
    for (int i = 1; i <= static_cast<int>(recibos.size()); ++i) {
      const double legajo = recibos[i - 1].Legajo;
      CargaRecibo(period.run, legajo);
      period.evaluator.LiqFormulas();
      dumpReceipt(out, period, legajo);
      GuardaRecibo(period.run, i);
    }
    for (const std::string& e : period.evaluator.takeErrors()) out << "  ! " << oneLine(e) << '\n';
  }

  static double num(const Row& r, const char* c) { return r.get(c).number(); }
};

TEST_F(HistorySameResults, EveryAmountOfEveryReceiptIsWhatTheEvaluationAlwaysGave) {
  const std::vector<rdtest::HistoryPeriod> periods = schedule();
  ASSERT_TRUE(rdtest::saveHistoryPeriods(kEmployees, periods, true,
                                         [this] { ui.answer(kit::MsgAnswer::Yes); }));

  std::ostringstream out;
  dumpStored(out);
  for (std::size_t k = 0; k < periods.size(); ++k) {
    rdtest::HistoryRun period(static_cast<double>(k + 1), periods[k]);
    period.run.lNueva = false;
    ASSERT_TRUE(CargaMovsLiq(period.run, period.run.header.NroLiq, periods[k].fRef));
    reliquidate(out, period);
  }
  rdtest::HistoryRun april(static_cast<double>(periods.size() + 1), rdtest::monthlyPeriod(2024, 4));
  april.chooseEveryone();
  for (const ReceiptHeader& h : april.run.aRecibos()) {
    CargaRecibo(april.run, h.Legajo);
    april.evaluator.LiqFormulas();
    dumpReceipt(out, april, h.Legajo);
  }

  const std::string file = RD_HISTORY_FIXTURE;
  if (std::getenv("RD_WRITE_HISTORY_FIXTURE")) {
    std::ofstream(file, std::ios::binary) << out.str();
    GTEST_SKIP() << "written " << file;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::istringstream got(out.str());
  std::string want, have;
  for (int n = 1;; ++n) {
    const bool moreWanted = static_cast<bool>(std::getline(in, want));
    const bool moreHad = static_cast<bool>(std::getline(got, have));
    if (!moreWanted && !moreHad) break;
    ASSERT_EQ(have, want) << "first difference at line " << n << " of " << file;
  }
}

}  // namespace
}  // namespace rd
