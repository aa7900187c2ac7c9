/*
 * Checks how each alias reaches its own database file and what happens when that file is missing,
 * damaged or due for a copy. TEMPLE goes to the company file, TPAIS to raiz.db, the user
 * statements to usu.db, and CCUENTAS to a file built from the accounting path, company and year.
 * Each test checks three things: the connection or result it gets, the message boxes recorded in
 * `ui.messages`, and the files left in the test folder.
 */
#include <sqlite3.h>

#include <filesystem>

#include "data/sql/sql_fixture.h"
#include "kit/files/replacing_file.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

using SqlConnection = SqlTest;

TEST_F(SqlConnection, EachAliasReachesItsDatabase) {
  AppGral& app = oApp();
  EXPECT_TRUE(fs::exists(companyFile()));
  EXPECT_EQ(app.cArchdbCuit, companyFile());

  EXPECT_TRUE(SQLEXEC("TPAIS", "CREATE TABLE TPais (Cod INTEGER, Nom TEXT)", "crear Tabla"));
  // The path of raiz.db is checked only after TPAIS has been used once.
  EXPECT_EQ(app.cArchdbRaiz, dir.str() + "raiz.db");
  EXPECT_TRUE(fs::exists(dir / "raiz.db"));

  EXPECT_TRUE(SQLINSERT_USU("CREATE TABLE Usu (Cod INTEGER PRIMARY KEY, Nom TEXT)"));
  EXPECT_EQ(app.cArchdbUsu, dir.str() + "usu.db");
  EXPECT_TRUE(SQLINSERT_USU("INSERT INTO Usu VALUES (?, ?)", {1, "ADMIN"}));
  // Cod 1 already exists, so this is a constraint failure. It returns false without a box, unlike
  // the missing table on the next insert.
  EXPECT_FALSE(
      SQLINSERT_USU("INSERT INTO Usu VALUES (?, ?)", {1, "secreto"}));  // constraint: no message
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(SQLINSERT_USU("INSERT INTO NoHay VALUES (?)", {"secreto"}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "No es Posible realizar la operación Insert:\nINSERT INTO NoHay VALUES (?)");
  ResultSet users = SQLSELECT_USU("SELECT Nom FROM Usu WHERE Cod = ?", {1});
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].get("Nom"), Value("ADMIN"));

  // No accounting company: no connection; a missing accounting file is reported.
  EXPECT_EQ(SQLDB("CCUENTAS", false), nullptr);
  // The accounting file is built as cPathContab/cEmpresa/cEjercicio/cEmpresa.db. Here that gives
  // Vizado/E1/2024/E1.db. The first call without a company added no message, which is why the
  // count is now 2.
  app.cPathContab = dir.str() + "Vizado";
  app.cEmpresa = "E1";
  app.cEjercicio = "2024";
  EXPECT_EQ(SQLDB("CCUENTAS", false), nullptr);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text,
            "La base de datos de Contabilidad:\n" + dir.str() + "Vizado/E1/2024/E1.db\nNo Existe");
  EXPECT_EQ(SQLDB("NOESTA", false), nullptr);
}

// With an empty Cuit the company file name would come down to ".db" in the data root. The last
// check makes sure that file is never created.
TEST_F(SqlConnection, CompanyDatabaseIsUnreachableWithoutACompany) {
  oApp().InitVariables();  // Cuit "" and Path back at the data root
  oApp().Path = oApp().PathRaiz;
  EXPECT_EQ(SQLDB("TEMPLE", false), nullptr);
  EXPECT_FALSE(fs::exists(dir / ".db"));
}

TEST_F(SqlConnection, SharedDatabaseIsRestoredFromItsCopyUnlessMigrationIsPending) {
  ASSERT_TRUE(SQLEXEC("TPAIS", "CREATE TABLE TPais (Cod INTEGER); INSERT INTO TPais VALUES (54)",
                      "crear Tabla"));
  ASSERT_TRUE(SQLBACKUPDB(dir.str() + "raiz.db"));
  oApp().odbRaiz.reset();
  fs::remove(dir / "raiz.db");
  EXPECT_EQ(SQLQUERY("TPAIS", "SELECT Cod FROM TPais").size(), 1u);

  oApp().odbRaiz.reset();
  fs::remove(dir / "raiz.db");
  rdtest::writeFile(dir / "REPORTER.DBF", "x");
  EXPECT_TRUE(SQLQUERY("TPAIS", "SELECT name FROM sqlite_master").empty());
  EXPECT_TRUE(fs::exists(dir / "raiz.db.bak"));
}

// 4096 'x' bytes are not a valid database header. Resetting odbCuit makes the next use reopen the
// damaged file. sqlLastReadOk tells a failed read apart from an empty table.
TEST_F(SqlConnection, DamagedFileIsReportedAndNeverOverwritten) {
  const std::string garbage(4096, 'x');
  const std::string file = dir.str() + "dañada.db";
  rdtest::writeFile(file, garbage);
  DbHandle slot;
  EXPECT_FALSE(SQLOPEN(slot, file));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Dañada.Base.");
  EXPECT_EQ(ui.messages[0].text,
            "La Base de Datos:\n" + file + "\nEstá dañada\n" + oApp().cTextErrorAperturaDB);

  // The company database damaged: reads fail, writes are refused, the file stays as it was.
  oApp().odbCuit.reset();
  rdtest::writeFile(companyFile(), garbage);
  EXPECT_TRUE(SQLSELECT("TEMPLE").empty());
  EXPECT_FALSE(sqlLastReadOk());
  EXPECT_FALSE(SQLINSERT("TEMPLE", employee(1, "A")));
  EXPECT_EQ(rdtest::readFile(companyFile()), garbage);

  // Nor is it copied over the last good backup.
  rdtest::writeFile(companyFile() + ".bak", "copia buena");
  ui.messages.clear();
  EXPECT_FALSE(SQLBACKUPDB(companyFile()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Dañada.Base...");
  EXPECT_EQ(rdtest::readFile(companyFile() + ".bak"), "copia buena");
  // The failed backup leaves no temporary file beside the .bak.
  EXPECT_FALSE(fs::exists(kit::temporaryBeside(companyFile() + ".bak")));
}

// Only a database whose lModifdb flag is set is copied, and only while lSqlBackUp is on. A copy
// that succeeds closes that connection and clears its flag.
TEST_F(SqlConnection, BackupCopiesWrittenDatabasesOnly) {
  AppGral& app = oApp();
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "A")));
  ASSERT_TRUE(SQLEXEC("TPAIS", "CREATE TABLE TPais (Cod INTEGER)", "crear Tabla"));

  app.lSqlBackUp = false;
  SQLBACKUP();
  EXPECT_FALSE(fs::exists(companyFile() + ".bak"));
  EXPECT_TRUE(app.lModifdbCuit);

  app.lSqlBackUp = true;
  app.lModifdbRaiz = false;
  SQLBACKUP();
  EXPECT_TRUE(app.odbCuit.empty());
  EXPECT_FALSE(app.lModifdbCuit);
  EXPECT_FALSE(fs::exists(dir / "raiz.db.bak"));
  ASSERT_TRUE(fs::exists(companyFile() + ".bak"));
  EXPECT_TRUE(ui.messages.empty());

  // The copy is opened read-only so that checking it cannot change it.
  sqlite3* copy = nullptr;
  ASSERT_EQ(sqlite3_open_v2((companyFile() + ".bak").c_str(), &copy, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT Nom FROM Temple WHERE Legajo = 1", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "A");
  sqlite3_finalize(st);
  sqlite3_close(copy);

  // A database that was deleted meanwhile keeps its copy and its flag.
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(2, "B")));
  app.odbCuit.reset();
  fs::remove(companyFile());
  SQLBACKUP();
  EXPECT_TRUE(app.lModifdbCuit);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(fs::exists(companyFile() + ".bak"));
}

}  // namespace
}  // namespace rd
