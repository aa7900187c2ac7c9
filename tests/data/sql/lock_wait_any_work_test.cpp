// While a save's COMMIT waits for another program that reads the file, the windows paint and a
// timer may fire. Whatever database work it would start is refused aloud, on any connection and
// through the engine's own functions as well: the structure check and its compaction, the backup
// and its integrity check, a table's columns read, an old table's migration, the SQL tool, an
// opening, a read, a write, a close, a copy. The save keeps its rows and nothing waits without
// end. A transaction that something ended inside its COMMIT's wait is never called saved.
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "data/dbf/dbf_migration.h"
#include "data/dictionary/schema.h"
#include "data/sql/lock_wait_fixture.h"
#include "data/sqltool/sql_tool.h"
#include "support/holding_program.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
using rdtest::HoldingProgram;

class SqlLockWaitAnyWork : public LockWaitTest {
 protected:
  void SetUp() override {
    LockWaitTest::SetUp();
    // The SQL tool and the structure check walk the dictionary's tables: one in each database.
    for (const auto& [alias, folderKey] : {std::pair{"TEMPLE", "Path"}, {"TPAIS", "PathRaiz"}}) {
      DiccTable table;
      table.Alias = alias;
      table.Dir = table.DirTexto = folderKey;
      oApp().aActual.push_back(table);
    }
    // The shared table lacks the column the dictionary declares for it (Cod): a structure check
    // adds it.
    ASSERT_TRUE(SQLEXEC("TPAIS",
                        "CREATE TABLE TPais (Nom TEXT); INSERT INTO TPais VALUES ('Argentina')",
                        "crear Tabla"));
    busy.messages.clear();
  }

  std::string sharedFile() const { return dir.str() + "raiz.db"; }

  bool sharedTableHasCod() const {
    sqlite3* db = nullptr;
    sqlite3_open(sharedFile().c_str(), &db);
    const bool has = sqlite3_table_column_metadata(db, nullptr, "TPais", "Cod", nullptr, nullptr,
                                                   nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return has;
  }

  struct Moment {
    bool fired = false;
    bool inTheSavesWait = false;
  };

  // Saves employees from legajo `from` (three of them) in one transaction while another program
  // reads the file: the COMMIT waits for the lock, and at the busy message the other program lets
  // go. `inTheWait` runs from a timer that fires in the first pass of the events of that wait. The
  // save's answer.
  bool saveWhileATimerRuns(int from, const std::function<void()>& inTheWait, Moment& moment) {
    HoldingProgram other(companyFile());
    other.hold(HoldingProgram::Hold::Reading);
    busy.onBusy = [this, &other] {
      other.release();
      // Each case meets the busy message once: a wait that never ends would hold the run until
      // CTest's timeout, so it is told here.
      if (busy.busyMessages > 5) {
        std::fprintf(stderr, "La espera no termina: %d mensajes de ocupado.\n", busy.busyMessages);
        std::_Exit(EXIT_FAILURE);
      }
    };
    if (!SQLINICIATRANSACTION("TEMPLE")) return false;
    for (int legajo = from; legajo < from + 3; ++legajo)
      if (!SQLINSERT("TEMPLE", employee(legajo, "Recibo"))) return false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      moment.fired = true;
      moment.inTheSavesWait = oApp().odbCuit.inItsLockWait();
      inTheWait();
    });
    timer.start(0);  // the wait's first pass of the events is the first one
    const bool saved = SQLFINTRANSACTION("TEMPLE");
    busy.onBusy = {};
    return saved;
  }
};

TEST_F(SqlLockWaitAnyWork, NothingStartsWhileASaveWaitsAndTheSaveIsWhole) {
  struct Work {
    const char* name;
    const char* heading;  // of its entry in the SQL error log
    std::function<void()> before;
    std::function<bool()> run;  // true when it went through
  };
  const std::string dbf = dir.str() + "TPAIS.dbf";
  const Work works[] = {
      {"la verificación de la estructura", "Error al verificar la estructura",
       [this] { busy.answer(kit::MsgAnswer::Yes); },
       [this] {
         SQLVERIFSTRUCT();
         return sharedTableHasCod();
       }},
      {"leer las columnas de una tabla",
       "Error al leer la estructura de la Tabla",
       {},
       [] { return SQLESTRUCTURATABLA("TPAIS"); }},
      {"migrar una tabla vieja", "Error al migrar",
       [&dbf] { rdtest::writeFile(dbf, "tabla vieja"); },
       [this, &dbf] {
         SQLMIGRARDESDEDBF(oApp().odbRaiz, "TPAIS", dir.str());
         return !fs::exists(dbf);
       }},
      {"la consulta SQL",
       "Error al Query",
       {},
       [] { return runSqlToolStatement("SELECT * FROM TPAIS").outcome == SqlToolOutcome::Rows; }},
      {"abrir otra base para leerla", "Error al Query", [] { oApp().odbRaiz.reset(); },
       [] {
         SQLSELECT("TPAIS");
         return !oApp().odbRaiz.empty();
       }},
      {"abrir otra base", "Error al abrir", [] { oApp().odbRaiz.reset(); },
       [this] {
         SQLOPEN(oApp().odbRaiz, sharedFile());
         return !oApp().odbRaiz.empty();
       }},
      {"leer en otra conexión",
       "Error al Query",
       {},
       [] {
         SQLSELECT("TPAIS");
         return sqlLastReadOk();
       }},
      {"grabar en otra conexión",
       "Error al insertar",
       {},
       [] {
         return SQLINSERT("TPAIS", Row{{"Nom", "Chile"}});
       }},
      {"cerrar otra conexión",
       "Error al cerrar",
       {},
       [] {
         oApp().odbRaiz.reset();
         return oApp().odbRaiz.empty();
       }},
      {"copiar otra base",
       "Error al abrir",
       {},
       [this] { return sqlCopyDatabase(sharedFile(), (dir / "copia.db").string()) == SQLITE_OK; }},
      // Both once waited for the COMMIT below them without end, a busy message each second.
      {"la copia de seguridad de la base",
       "Error al realizar la copia de seguridad",
       {},
       [this] { return SQLBACKUPDB(companyFile()); }},
      {"la copia de seguridad",
       "Error al realizar la copia de seguridad",
       {},
       [this] {
         SQLBACKUP();
         return oApp().odbRaiz.empty() || fs::exists(companyFile() + ".bak");
       }},
  };

  std::vector<int> expected = {1};
  int next = 2;
  for (const Work& work : works) {
    SCOPED_TRACE(work.name);
    if (oApp().odbRaiz.empty()) SQLSELECT("TPAIS");
    if (work.before) work.before();
    busy.messages.clear();
    busy.busyMessages = 0;
    const std::size_t logBefore = logText().size();
    Moment moment;
    bool wentThrough = true;
    EXPECT_TRUE(saveWhileATimerRuns(
        next, [&] { wentThrough = work.run(); }, moment));
    for (int k = 0; k < 3; ++k) expected.push_back(next++);

    EXPECT_TRUE(moment.fired && moment.inTheSavesWait);
    EXPECT_FALSE(wentThrough);
    EXPECT_EQ(legajosInFile(), expected);
    EXPECT_EQ(legajos(), expected) << "the connection still reads";
    EXPECT_EQ(oApp().odbCuit.txDepth, 0);
    EXPECT_EQ(busy.busyMessages, 1);
    EXPECT_EQ(busy.messages.size(), 2u);
    if (busy.messages.empty()) continue;
    const auto& told = busy.messages[0];
    EXPECT_EQ(told.kind, kit::MsgKind::Stop);
    EXPECT_NE(told.text.find("esperando que otra PC u otro programa termine de usarla"),
              std::string::npos)
        << told.text;
    EXPECT_NE(told.text.find(companyFile()), std::string::npos) << told.text;
    const std::string entry = logText().substr(logBefore);
    EXPECT_NE(entry.find(work.heading), std::string::npos) << entry;
  }
  EXPECT_FALSE(sharedTableHasCod());
  EXPECT_TRUE(fs::exists(dbf));
  EXPECT_FALSE(fs::exists(dir / "copia.db"));
}

// Something run on the waiting connection itself, behind the data layer's back (as a use of the
// engine's own functions could), ends the transaction while its COMMIT waits. The COMMIT then
// finds nothing to keep: the save is told it failed, and why.
TEST_F(SqlLockWaitAnyWork, ATransactionEndedInsideItsCommitsWaitIsNotCalledSaved) {
  for (const char* ending : {"VACUUM", "ROLLBACK"}) {
    SCOPED_TRACE(ending);
    busy.messages.clear();
    Moment moment;
    const bool saved = saveWhileATimerRuns(
        2, [ending] { sqlite3_exec(oApp().odbCuit.get(), ending, nullptr, nullptr, nullptr); },
        moment);
    EXPECT_TRUE(moment.fired && moment.inTheSavesWait);
    EXPECT_FALSE(saved);
    EXPECT_EQ(legajosInFile(), std::vector<int>{1});
    EXPECT_NE(sqlTransactionFailure("TEMPLE"), 0);
    bool told = false;
    for (const auto& m : busy.messages)
      told = told || m.text.find("Error al confirmar la transacción") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(oApp().odbCuit.txDepth, 0);
    EXPECT_TRUE(SQLINSERT("TEMPLE", employee(5, "Despues")));
    EXPECT_TRUE(SQLDELETE("TEMPLE", {{"Legajo", 5}}));
  }
}

}  // namespace
}  // namespace rd
