// A save or a deletion of a period killed at every statement it runs, in either database: the
// next opening of the company, as the program does it, finds the payroll and the books agreeing,
// both as they were before or both as the finished save leaves them.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>

#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "kit/ini/ini_file.h"
#include "payroll/run/journal_pending.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/save/save_fixture.h"
#include "payroll/run/windows/period_delete.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// The child process ends itself with kKilled when it is about to run the statement that writes
// number `at` (counted on every connection since it was armed; transaction statements count).
// A read changes nothing on disk, so a kill before it leaves what a kill before the next write
// leaves.
struct Killer {
  int at = 0;  // 0: never
  int count = 0;
  bool armed = false;
};
Killer killer;
constexpr int kKilled = 86;

bool reads(const char* sql) {
  while (*sql == ' ' || *sql == '\n') ++sql;
  return strncasecmp(sql, "SELECT", 6) == 0 || strncasecmp(sql, "PRAGMA", 6) == 0;
}

int onStatement(unsigned, void*, void*, void* sql) {
  if (killer.armed && !reads(static_cast<const char*>(sql)) && ++killer.count == killer.at)
    _exit(kKilled);
  return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
  return SQLITE_OK;
}

void arm() {
  killer.armed = true;
}

// Both sides of a company: the payroll tables a save writes and the accounting entries, each as
// its rows in a fixed order, without the row numbers the engine gives.
struct Sides {
  std::string payroll, books;
  bool operator==(const Sides&) const = default;
};

std::string rowsOf(const char* table) {
  std::vector<std::string> rows;
  for (const Row& r : SQLSELECT(table)) {
    std::string line;
    for (const auto& [k, v] : r)
      if (k != "NroReg" && k != "AutoIncre") line += k + "=" + describe(v) + ";";
    rows.push_back(line);
  }
  std::sort(rows.begin(), rows.end());
  std::string out = std::string(table) + ":\n";
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

class SaveKillTest : public SaveTest {
 protected:
  SaveKillTest() { companyCuit = "20-12345678-6"; }

  void SetUp() override {
    SaveTest::SetUp();
    AppGral& app = oApp();
    app.ArchIni = root.str() + "ZiD.Ini";
    kit::iniWriteString(app.ArchIni, "Contabilidad", "Carpeta", app.cPathContab);
    kit::iniUpdate(app.Path + app.ArchIniParam, [&](kit::IniFile& ini) {
      ini.set("General", "Cuit", companyCuit);
      ini.set("General", "RazonSoc", "Kill SA");
      ini.set("Contabilidad", "Asientos", iniValueText(Value(true)));
      ini.set("Contabilidad", "Empresa", app.cEmpresa);
      ini.set("Contabilidad", "Ejercicio", app.cEjercicio);
    });
    companyDb = app.Path + companyCuit + ".db";
    booksDb = app.cPathContab + "EMP/2024/EMP.db";
  }

  // Closes the connections; the rest of the open company stays as it is.
  static void closeDatabases() {
    AppGral& app = oApp();
    for (DbHandle* h : {&app.odbUsu, &app.odbRaiz, &app.odbCuit, &app.odbContab}) h->reset();
  }

  // The two database files as they stand become the state every run starts from; a transaction
  // that a killed process left in a file is rolled back first.
  void keepBase() {
    closeDatabases();
    for (const std::string& f : {companyDb, booksDb}) {
      sqlite3* db = nullptr;
      sqlite3_open_v2(f.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      fs::copy_file(f, f + ".base", fs::copy_options::overwrite_existing);
    }
  }
  void restoreBase() {
    closeDatabases();
    for (const std::string& f : {companyDb, booksDb}) {
      fs::remove(f + "-journal");
      fs::copy_file(f + ".base", f, fs::copy_options::overwrite_existing);
    }
  }

  // A fresh application object opens the company as the program does after its login.
  bool openAsTheProgram() {
    oApp() = AppGral();
    AppGral& app = oApp();
    app.PathRaiz = app.Path = root.str();
    app.ArchIni = root.str() + "ZiD.Ini";
    app.bDatos = SJDATOS;
    app.lNoSelEmp = false;  // a user who may open every company
    CARGA_TABLAARCHIVOS();
    return app.TablaArchivos.size() == 1 && abreEmpresa(1, true);
  }

  Sides sides() const {
    return {rowsOf("MLiq") + rowsOf("MRec") + rowsOf("MRec2") + rowsOf("HRec2") + rowsOf("MSitRev"),
            rowsOf("Asient") + rowsOf("MovAsie")};
  }

  // The notes of pending entries in the company database file, read before any opening.
  int notesInFile() const {
    sqlite3* db = nullptr;
    int notes = 0;
    if (sqlite3_open_v2(companyDb.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM AsiPend", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        notes = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return notes;
  }

  // Runs `action` in a child process that is killed at its statement `at` once armed (0:
  // never), on the company open here. True when the action ran to its end.
  bool runChild(int at, const std::function<void()>& action) {
    closeDatabases();  // no connection crosses the fork
    const pid_t pid = fork();
    if (pid == 0) {
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
      killer = Killer{at};
      action();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(code == 0 || code == kKilled) << "the child ended with " << code;
    return code == 0;
  }

  // Kills `action` at each of its statements in turn and opens the company after each run: the
  // two sides are both as before or both as the finished action leaves them, and no entry is
  // left pending. Some runs must have stopped between the two commits.
  void killAtEveryStatement(const std::function<void()>& action) {
    keepBase();
    ASSERT_TRUE(openAsTheProgram());
    const Sides before = sides();
    restoreBase();
    ASSERT_TRUE(runChild(0, action));
    ASSERT_TRUE(openAsTheProgram());
    const Sides after = sides();
    ASSERT_NE(before.payroll, after.payroll);
    ASSERT_NE(before.books, after.books);

    int asBefore = 0, asAfter = 0, finishedAtOpening = 0;
    for (int at = 1;; ++at) {
      ASSERT_LT(at, 2000) << "the action never ran to its end";
      restoreBase();
      const bool ranToEnd = runChild(at, action);
      if (notesInFile() > 0) ++finishedAtOpening;
      ASSERT_TRUE(openAsTheProgram());
      const Sides now = sides();
      if (now == before) {
        ++asBefore;
      } else if (now == after) {
        ++asAfter;
      } else {
        ADD_FAILURE() << "killed at statement " << at << ":\n" << now.payroll << now.books;
      }
      EXPECT_EQ(notesInFile(), 0) << at;
      if (ranToEnd) break;
    }
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(asAfter, 0);
    EXPECT_GT(finishedAtOpening, 0);
  }

  // Period 1 reopened, with the second employee's basic pay raised.
  PayrollRunState changedPeriod() {
    PayrollRunState st = reopen();
    CargaRecibo(st, 2);
    st.T2REC()[0]->Suj_Ret = 2500;
    st.T2REC()[0]->lModificado = true;
    GuardaRecibo(st, 2);
    return st;
  }

  void saveArmed(PayrollRunState& st) {
    arm();
    if (save(st) != SaveResult::Saved) _exit(1);
  }

  std::string companyDb, booksDb;
};

TEST_F(SaveKillTest, NewPeriod) {
  PayrollRunState first = newPeriod();
  ASSERT_EQ(save(first), SaveResult::Saved);
  killAtEveryStatement([this] {
    PayrollRunState st = newPeriod();
    st.header.NroLiq = 2;
    st.header.F_Ref = Date::fromYmd(2024, 2, 29);
    saveArmed(st);
  });
}

TEST_F(SaveKillTest, ChangedPeriod) {
  PayrollRunState first = newPeriod();
  ASSERT_EQ(save(first), SaveResult::Saved);
  killAtEveryStatement([this] {
    PayrollRunState st = changedPeriod();
    saveArmed(st);
  });
}

TEST_F(SaveKillTest, DeletedPeriod) {
  PayrollRunState first = newPeriod();
  ASSERT_EQ(save(first), SaveResult::Saved);
  killAtEveryStatement([] {
    arm();
    if (borraLiquidacion(1, true) != PeriodDeleteResult::Deleted) _exit(1);
  });
}

// The books refuse the entry only at their commit, after the period's: the period is saved, the
// user is told, and the next opening writes the entry the period holds.
TEST_F(SaveKillTest, EntryRefusedAtItsCommitIsWrittenAtTheNextOpening) {
  ASSERT_TRUE(openAsTheProgram());
  PayrollRunState st = newPeriod();
  ASSERT_TRUE(SQLEXEC("Asient",
                      "CREATE TABLE Nada (Id INTEGER PRIMARY KEY); CREATE TABLE Guard (Id INTEGER "
                      "REFERENCES Nada (Id) DEFERRABLE INITIALLY DEFERRED)",
                      "crear"));
  ASSERT_TRUE(SQLEXEC("Asient",
                      "CREATE TRIGGER guard AFTER INSERT ON Asient BEGIN INSERT INTO Guard "
                      "VALUES (1); END",
                      "crear"));
  ASSERT_TRUE(SQLEXEC("Asient", "PRAGMA foreign_keys = ON", "activar"));
  EXPECT_EQ(save(st), SaveResult::Saved);
  EXPECT_TRUE(shown(
      "La liquidación se guardó, pero su asiento no pudo grabarse en Contabilidad. Se grabará al "
      "abrir nuevamente la empresa."));
  EXPECT_EQ(SQLSELECT("MLiq").size(), 1u);
  EXPECT_TRUE(SQLSELECT("Asient").empty());
  EXPECT_EQ(notesInFile(), 1);

  ASSERT_TRUE(SQLEXEC("Asient", "DROP TRIGGER guard", "borrar"));
  ASSERT_TRUE(openAsTheProgram());
  EXPECT_EQ(notesInFile(), 0);
  const ResultSet asient = SQLSELECT("Asient");
  ASSERT_EQ(asient.size(), 1u);
  EXPECT_DOUBLE_EQ(asient[0].get("Debe").number(), 3300);  // 1100 + 2200
  EXPECT_EQ(asient[0].get("NroAut").number(), SQLSELECT("MLiq")[0].get("NroAut").number());
  EXPECT_EQ(SQLSELECT("MovAsie").size(), 2u);
}

// Deleting a period while the accounting database cannot be found: the period goes, its entry
// waits, and the first opening that finds the books again removes it.
TEST_F(SaveKillTest, EntryOfAPeriodDeletedWhileTheBooksAreMissingGoesAtTheNextOpening) {
  PayrollRunState first = newPeriod();
  ASSERT_EQ(save(first), SaveResult::Saved);
  ASSERT_TRUE(openAsTheProgram());
  fs::rename(booksDb, booksDb + ".lejos");
  EXPECT_EQ(borraLiquidacion(1, true), PeriodDeleteResult::DeletedEntryPending);
  EXPECT_TRUE(SQLSELECT("MLiq").empty());
  EXPECT_EQ(notesInFile(), 1);

  ASSERT_TRUE(openAsTheProgram()) << "the notes wait while the books are missing";
  EXPECT_EQ(notesInFile(), 1);
  fs::rename(booksDb + ".lejos", booksDb);
  ASSERT_TRUE(openAsTheProgram());
  EXPECT_EQ(notesInFile(), 0);
  EXPECT_TRUE(SQLSELECT("Asient").empty());
  EXPECT_TRUE(SQLSELECT("MovAsie").empty());
}

// The opening that finishes a pending entry is itself killed at each of its statements: the
// next opening still ends with the saved period in both databases.
TEST_F(SaveKillTest, OpeningThatFinishesAPendingEntry) {
  PayrollRunState first = newPeriod();
  ASSERT_EQ(save(first), SaveResult::Saved);
  keepBase();
  ASSERT_TRUE(openAsTheProgram());
  // A changed period killed right after the company's commit: its entry is pending.
  for (int at = 1; notesInFile() == 0; ++at) {
    ASSERT_LT(at, 2000);
    restoreBase();
    ASSERT_FALSE(runChild(at, [this] {
      PayrollRunState st = changedPeriod();
      saveArmed(st);
    }));
  }
  keepBase();
  ASSERT_TRUE(openAsTheProgram());
  const Sides saved = sides();
  EXPECT_NE(saved.books.find("Debe=3800"), std::string::npos) << saved.books;

  for (int at = 1;; ++at) {
    ASSERT_LT(at, 2000);
    restoreBase();
    const bool ranToEnd = runChild(at, [this] {
      arm();
      if (!openAsTheProgram()) _exit(1);
    });
    ASSERT_TRUE(openAsTheProgram());
    const Sides now = sides();
    EXPECT_EQ(now.payroll, saved.payroll) << "killed at statement " << at;
    EXPECT_EQ(now.books, saved.books) << "killed at statement " << at;
    EXPECT_EQ(notesInFile(), 0);
    if (ranToEnd) break;
  }
}

}  // namespace
}  // namespace rd
