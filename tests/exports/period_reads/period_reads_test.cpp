// How the engine finds the rows of one payroll period. MRec, MRec2 and MSitRev grow with every
// period saved; a read of one period (its loading, its save, its declarations, its books and
// reports) must find that period's rows through an index, never by walking one of these tables
// or a whole index of it, or its cost grows with the years of history. The receipts' evaluation,
// which reads one employee's history, must find it through the indexes led by the employee: an
// index led by the period must not draw the engine away from them. Each statement the work runs
// on the company's database, on any connection, is traced and its plan asked of the engine (EXPLAIN
// QUERY PLAN), on a company whose periods were made through the program's own save.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exports/libdig/sj_lib_dig.h"
#include "exports/sicoss/sj02.h"
#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_fixture.h"
#include "reports/payroll/payroll_reports.h"
#include "reports/wagebook/sj04.h"
#include "support/history_company.h"

namespace rd {
namespace {

// The texts of the statements run while the object lives on one connection and on every
// connection opened meanwhile (a report's long read runs on one of its own, on a thread).
class StatementLog {
 public:
  explicit StatementLog(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::onStatement, this);
    current_ = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementLog::onOpen));
  }
  ~StatementLog() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementLog::onOpen));
    current_ = nullptr;
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
  }
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  std::set<std::string> texts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
  }

 private:
  static int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    if (current_) sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::onStatement, current_);
    return SQLITE_OK;
  }
  static int onStatement(unsigned, void* self, void* statement, void*) {
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement))) {
      auto* log = static_cast<StatementLog*>(self);
      std::lock_guard<std::mutex> lock(log->mutex_);
      log->texts_.insert(sql);
    }
    return 0;
  }

  static inline StatementLog* current_ = nullptr;
  sqlite3* db_;
  mutable std::mutex mutex_;
  std::set<std::string> texts_;
};

// One step of a statement's plan that reads a table ("SEARCH MRec USING INDEX MRec_NroLiq
// (NroLiq=?)", "SCAN MRec2 USING COVERING INDEX MRec2_Legajo").
struct Step {
  std::string verb, table, detail;
};

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The steps of the plan of `sql` that read MRec, MRec2 or MSitRev.
std::vector<Step> periodTableSteps(sqlite3* db, const std::string& sql) {
  std::vector<Step> steps;
  sqlite3_stmt* plan = nullptr;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr) !=
      SQLITE_OK) {
    ADD_FAILURE() << "no plan for " << sql << ": " << sqlite3_errmsg(db);
    return steps;
  }
  while (sqlite3_step(plan) == SQLITE_ROW) {
    const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
    std::istringstream words(detail);
    Step s;
    words >> s.verb >> s.table;
    if (s.table == "TABLE") words >> s.table;  // the wording of older engines
    s.detail = detail;
    s.table = upper(s.table);
    if (s.table == "MREC" || s.table == "MREC2" || s.table == "MSITREV") steps.push_back(s);
  }
  sqlite3_finalize(plan);
  return steps;
}

sqlite3* companyDb() {
  return SQLDB("MRec", false)->get();
}

// The tables of `tables` each statement of `work` reads, and the steps that break `rule`
// (with their statement), the work run while the company's statements are traced.
struct Traced {
  std::set<std::string> tablesRead;
  std::vector<std::string> broken;
};
Traced trace(const std::function<void()>& work, const std::function<bool(const Step&)>& rule) {
  std::set<std::string> texts;
  {
    StatementLog log(companyDb());
    work();
    texts = log.texts();
  }
  Traced t;
  for (const std::string& sql : texts)
    for (const Step& s : periodTableSteps(companyDb(), sql)) {
      t.tablesRead.insert(s.table);
      if (!rule(s)) t.broken.push_back(s.detail + "\n    in: " + sql);
    }
  return t;
}

// A step that finds the rows of one period, of one month or of a few months (the half-year of
// the Ley 27.430 days): the index it searches is bounded by the period, the month, the dates,
// or it is the row id of a row found so.
bool boundedByThePeriod(const Step& s) {
  if (s.verb != "SEARCH") return false;
  for (const char* bound : {"NroLiq=", "Periodo=", "Periodo>", "F_Ref>", "rowid="})
    if (s.detail.find(bound) != std::string::npos) return true;
  return false;
}

std::string lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += "  " + i + "\n";
  return out;
}

// Six employees (one of them hired late) with the fourteen periods that end with February 2024,
// the June and December bonuses among them, each chosen, evaluated and saved.
class PeriodReads : public RunTest {
 protected:
  static constexpr int kEmployees = 6;

  void SetUp() override {
    RunTest::SetUp();
    periods = rdtest::periodsEndingFebruary2024(14);
    ASSERT_TRUE(rdtest::saveHistoryPeriods(kEmployees, periods, false,
                                           [this] { ui.answer(kit::MsgAnswer::Yes); }));
    ui.messages.clear();
  }

  double last() const { return static_cast<double>(periods.size()); }
  double decemberBonus() const {
    for (std::size_t k = periods.size(); k-- > 0;)
      if (periods[k].perLiq == 5) return static_cast<double>(k + 1);
    return 0;
  }

  // The stored period `nroLiq` opened as the period window opens it.
  rdtest::HistoryRun opened(double nroLiq) {
    const rdtest::HistoryPeriod& p = periods[static_cast<std::size_t>(nroLiq) - 1];
    rdtest::HistoryRun period(nroLiq, p);
    period.run.lNueva = false;
    EXPECT_TRUE(CargaMovsLiq(period.run, nroLiq, p.fRef));
    return period;
  }

  std::vector<rdtest::HistoryPeriod> periods;
};

TEST_F(PeriodReads, EveryReadOfOnePeriodFindsItsRowsThroughAnIndex) {
  const double n = last();
  const Date fRef = periods.back().fRef;
  const std::size_t storedLines =
      SQLQUERY("MRec2", "SELECT Concep FROM MRec2 WHERE NroLiq = ?", {Value(n)}).size();
  // The S.A.C. of the December bonus goes to the SICOSS's S.A.C. field, so that its declaration
  // reads the days of the half-year too.
  ASSERT_TRUE(SQLEXEC("TConce", "UPDATE TConce SET SAC = 1 WHERE Cod = 60", "actualizar"));

  struct Work {
    const char* name;
    std::function<void()> run;
    std::set<std::string> reads;  // the tables it must read, so that it is not vacuous
  };
  const std::vector<Work> works = {
      {"loading the period",
       [&] {
         rdtest::HistoryRun period = opened(n);
         EXPECT_EQ(period.run.aTmpRec().size(), storedLines) << "every line of the period";
         EXPECT_EQ(period.run.aRecibos().size(), static_cast<std::size_t>(kEmployees - 1));
       },
       {"MREC", "MREC2", "MSITREV"}},
      {"saving it, every receipt and line changed",
       [&] {
         rdtest::HistoryRun period = opened(n);
         for (ReceiptHeader& h : period.run.aRecibos()) h.lModificado = true;
         for (const ConceptLinePtr& l : period.run.aTmpRec()) l->lModificado = true;
         ui.answer(kit::MsgAnswer::Yes);
         EXPECT_EQ(GuardaLiquidacion(period.run), SaveResult::Saved);
       },
       {"MREC", "MREC2", "MSITREV"}},
      {"its SICOSS declaration",
       [&] {
         Sj02 sicoss;
         sicoss.Prepara({n});
         EXPECT_FALSE(sicoss.aEmpleados.empty());
       },
       {"MREC", "MREC2", "MSITREV"}},
      {"the SICOSS declaration of the December bonus, with the days of the half-year",
       [&] {
         Sj02 sicoss;
         sicoss.Prepara({decemberBonus()});
         EXPECT_FALSE(sicoss.aEmpleados.empty());
       },
       {"MREC", "MREC2", "MSITREV"}},
      {"its digital wage book",
       [&] {
         SjLibDig book;
         book.Prepara({n}, false);
         EXPECT_FALSE(book.aFilas.empty());
       },
       {"MREC", "MREC2", "MSITREV"}},
      {"its wage book",
       [&] { EXPECT_FALSE(Sj04().empleados(n, fRef).empty()); },
       {"MREC", "MREC2"}},
      {"its payroll reports",
       [&] {
         Sj05().Recolecta({n});
         Sj07().Recolecta({n});
         Sj15().Recolecta({n});
         RSj20().Recolecta({n});
       },
       {"MREC", "MREC2"}},
  };
  for (const Work& w : works) {
    SCOPED_TRACE(w.name);
    const Traced t = trace(w.run, boundedByThePeriod);
    EXPECT_TRUE(t.broken.empty()) << "walks the rows of other periods:\n" << lines(t.broken);
    for (const std::string& table : w.reads) EXPECT_EQ(t.tablesRead.count(table), 1u) << table;
  }
}

TEST_F(PeriodReads, TheEvaluationReadsTheHistoryOfTheEmployeeByEmployee) {
  rdtest::HistoryRun period = opened(last());
  RecargaDatosConceptos(period.run);
  auto& recibos = period.run.aRecibos();
  const Traced t = trace(
      [&] {
        for (int i = 1; i <= static_cast<int>(recibos.size()); ++i) {
          CargaRecibo(period.run, recibos[static_cast<std::size_t>(i) - 1].Legajo);
          period.evaluator.LiqFormulas();
          GuardaRecibo(period.run, i);
        }
      },
      [](const Step& s) {
        return s.verb == "SEARCH" && s.detail.find("(Legajo=") != std::string::npos;
      });
  EXPECT_TRUE(t.broken.empty()) << "reads the history other than by employee:\n" << lines(t.broken);
  EXPECT_EQ(t.tablesRead, (std::set<std::string>{"MREC", "MREC2", "MSITREV"}));
}

}  // namespace
}  // namespace rd
