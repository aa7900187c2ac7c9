/*
 * Drives openCompanyDatabases against real SQLite files under a temporary root and inspects them
 * from outside through raw sqlite3 calls. The Schema fixture puts the global oApp in the state of
 * a chosen company, optionally linked to accounting, and TearDown clears it so no test inherits
 * connections or paths. The tests cover which tables each database receives and the version stamp
 * in Parametros.Ini that decides whether columns are checked. They also cover backups, keys,
 * stored values and the declared indexes, which are checked on every opening and made only when
 * missing or different.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/declarations/declarations.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"
#include "value/date.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCuit = "20123456786";

// Runs one statement on a database file outside the program's connections; gives the first
// column of every row.
std::vector<std::string> sqlOnFile(const fs::path& file, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  // If prepare failed, stmt stays null and the loop is skipped; finalizing a null statement does
  // nothing, so the database is still closed.
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt, 0);
    // A NULL column becomes an empty string.
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

std::set<std::string> tablesOf(const fs::path& file) {
  // sqlite_sequence is made by the engine for AUTOINCREMENT tables, so it is left out of the
  // compared set.
  const auto names = sqlOnFile(
      file, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'");
  return {names.begin(), names.end()};
}

std::vector<std::string> columnsOf(const fs::path& file, const std::string& table) {
  return sqlOnFile(file, "SELECT name FROM pragma_table_info('" + table + "')");
}

class Schema : public ::testing::Test {
 protected:
  void SetUp() override {
    // The company folder, named by the CUIT, is created first; the company database and its
    // Parametros.Ini live in it.
    fs::create_directory(root_ / kCuit);
    enterCompany();
  }
  // oApp is global, so everything a test leaves in it, including the dictionary and aActual, is
  // reset here.
  void TearDown() override {
    oApp().InitVariables();
    oApp().aDicc.clear();
    oApp().aActual.clear();
    oApp().Path = oApp().PathRaiz = "";
  }

  // The state of oApp after a company has been chosen: connections closed, folders and CUIT set.
  void enterCompany(bool linked = false) {
    AppGral& app = oApp();
    app.InitVariables();
    app.PathRaiz = root_.str();
    app.Path = company();
    app.Cuit = kCuit;
    // The stamp key read by stamp() ends with this name, and a completed check writes nVersion
    // there as "2.33".
    app.cNombreVersion = "VersionRedovorEd";
    app.nVersion = 2.33;
    app.lAsientos = linked;
    // Linking adds the accounting database at Contab/EMP/2024/EMP.db under the root, the path
    // accountingDb() names.
    if (linked) {
      app.cPathContab = (root_ / "Contab").string() + "/";
      app.cEmpresa = "EMP";
      app.cEjercicio = "2024";
    }
  }
  std::string company() const { return root_.str() + kCuit + "/"; }
  fs::path companyDb() const { return company() + kCuit + ".db"; }
  fs::path accountingDb() const { return root_ / "Contab" / "EMP" / "2024" / "EMP.db"; }
  std::string stamp() const {
    return kit::iniReadString(company() + "Parametros.Ini", "General", "SqLite_VersionRedovorEd",
                              "");
  }
  void setStamp(const char* version) {
    ASSERT_TRUE(kit::iniWriteString(company() + "Parametros.Ini", "General",
                                    "SqLite_VersionRedovorEd", version));
  }
  // Substring match over every message the scripted UI recorded.
  bool shown(const std::string& fragment) const {
    for (const auto& m : ui_.messages) {
      if (m.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  rdtest::TempDir root_;
  kit::ScriptedUi ui_;
};

TEST_F(Schema, FreshRootAndCompanyGetEveryTableInItsDatabase) {
  const SchemaCheck check = openCompanyDatabases();
  EXPECT_TRUE(check.upgraded);
  EXPECT_TRUE(check.complete);
  EXPECT_TRUE(check.mustRestart);  // the company database did not exist: a migrated company
  EXPECT_TRUE(
      shown("La Empresa: 20123456786 se ha migrado correctamente\nPara completar la operación el "
            "software se cerrará.\nIngrese nuevamente y la empresa estará disponible para su uso"));
  EXPECT_EQ(stamp(), "2.33");
  // One status text per table checked, carrying the uppercased alias.
  EXPECT_NE(std::find(ui_.statusTexts.begin(), ui_.statusTexts.end(), "Verificando Tabla: TCAT"),
            ui_.statusTexts.end());

  EXPECT_EQ(tablesOf(root_ / "usu.db"), (std::set<std::string>{"USU", "USUEXCL", "USUCUIT"}));
  EXPECT_EQ(tablesOf(root_ / "raiz.db"),
            (std::set<std::string>{"REPORTER", "REPCOLS", "REPORD", "TSQL", "GCIAS2", "DISMI",
                                   "DEDUC", "LOCALI", "ACTIV", "ESTUD", "PUESTO", "PAISES",
                                   "OBRASOC", "TIPDOCVI"}));
  EXPECT_EQ(tablesOf(companyDb()), (std::set<std::string>{"VALORESFORMLISTADO",
                                                          "MREC",
                                                          "MREC2",
                                                          "MSITREV",
                                                          "HREC2",
                                                          "TCAT",
                                                          "TCAR",
                                                          "TLUG",
                                                          "TEGR",
                                                          "TSEC",
                                                          "TSIN",
                                                          "TCON",
                                                          "TAFJ",
                                                          "FORMAPAGO",
                                                          "MLIQ",
                                                          "TEMPLE",
                                                          "TFAMIL",
                                                          "ANTIG",
                                                          "LICEN",
                                                          "RCLIC",
                                                          "ANTER",
                                                          "WFORMU",
                                                          "TCONCE",
                                                          "TABLAS",
                                                          "MOVTAB",
                                                          "TMISIM",
                                                          "MMISIM",
                                                          "DOMEXP",
                                                          "ACTDOM",
                                                          "RCDIB"}));
  // Without the accounting link no accounting folder is created.
  EXPECT_FALSE(fs::exists(root_ / "Contab"));

  // Columns come out in declaration order with the types and defaults ASQLCCOLUMNA gives, Cod
  // becoming the key.
  EXPECT_EQ(sqlOnFile(companyDb(), "SELECT sql FROM sqlite_master WHERE name = 'TCAT'"),
            std::vector<std::string>{
                "CREATE TABLE TCAT (Cod INTEGER DEFAULT 0 PRIMARY KEY, Nom TEXT DEFAULT '', "
                "lActivo BOOL DEFAULT 0, Importe FLOAT DEFAULT 0, Formula TEXT DEFAULT '', "
                "Actualiza BOOL DEFAULT 0)"});
  // Every table has its declared columns in declared order.
  for (const auto& [file, tables] :
       {std::pair{companyDb(), std::vector<std::string>{"TEMPLE", "MREC", "TCONCE", "MSITREV"}},
        std::pair{root_ / "raiz.db", std::vector<std::string>{"GCIAS2", "TSQL"}},
        std::pair{root_ / "usu.db", std::vector<std::string>{"USU"}}}) {
    for (const auto& table : tables) {
      std::vector<std::string> declared;
      // SQLESTRUCTURATABLADICC returns a table's declared fields in order.
      for (const auto& f : SQLESTRUCTURATABLADICC(table)) declared.push_back(f.Campo);
      EXPECT_EQ(columnsOf(file, table), declared) << table;
    }
  }
  // The databases opened by the check were copied before it changed them.
  EXPECT_TRUE(fs::exists(root_ / "raiz.db.bak"));
  EXPECT_TRUE(fs::exists(companyDb().string() + ".bak"));
}

// Passing true marks a new company, so a missing company database is not treated as a migration.
TEST_F(Schema, NewCompanyDoesNotAskForARestart) {
  const SchemaCheck check = openCompanyDatabases(/*newCompany=*/true);
  EXPECT_TRUE(check.complete);
  EXPECT_FALSE(check.mustRestart);
  EXPECT_FALSE(shown("se ha migrado"));
}

TEST_F(Schema, AccountingTablesOnlyWhenTheLinkIsOn) {
  // An empty accounting file exists, but the link is off, so it stays without tables.
  fs::create_directories(accountingDb().parent_path());
  rdtest::writeFile(accountingDb(), "");
  openCompanyDatabases(true);
  EXPECT_TRUE(tablesOf(accountingDb()).empty());

  enterCompany(/*linked=*/true);
  // After the first opening the stamp is current and columns are not checked, so it is lowered to
  // force a new check.
  setStamp("2.32");
  const SchemaCheck check = openCompanyDatabases(true);
  EXPECT_TRUE(check.complete);
  EXPECT_EQ(tablesOf(accountingDb()),
            (std::set<std::string>{"TRECOM", "TCOMPU", "TSINTE", "TANALI", "TPLAN", "TAJUSTE",
                                   "TGASTOS", "MODELO", "MOVMODE", "TDISGTOS", "CCOSTOC", "TRESUL",
                                   "ASIENT", "MOVASIE"}));
  // Accounting tables go only to the accounting database, never to the company one.
  EXPECT_EQ(tablesOf(companyDb()).count("ASIENT"), 0u);
}

// With the link on but no accounting file, the check is incomplete and the absence is reported
// once. The stamp stays empty so the next opening checks again.
TEST_F(Schema, MissingAccountingDatabaseLeavesTheStampForTheNextOpening) {
  enterCompany(/*linked=*/true);
  const SchemaCheck check = openCompanyDatabases(true);
  EXPECT_FALSE(check.complete);
  EXPECT_EQ(stamp(), "");
  int reports = 0;
  for (const auto& m : ui_.messages) reports += m.text.find("No Existe") != std::string::npos;
  EXPECT_EQ(reports, 1);
  // The user tables, declared twice when the link is on, were created with each column once.
  EXPECT_EQ(columnsOf(root_ / "usu.db", "USU"),
            (std::vector<std::string>{"CodUsu", "NomUsu", "Nivel", "Clave", "NoSelEmp", "NoCreaEmp",
                                      "Marca"}));
  EXPECT_TRUE(tablesOf(companyDb()).count("TCAT"));
}

TEST_F(Schema, OlderStampGetsDroppedColumnsBackWithTheirDefaults) {
  openCompanyDatabases(true);
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", 7}, {"Nom", "Administrativo"}, {"Importe", 2500.25}}));
  // InitVariables closes the program's connections, so the raw ALTER statements below act on the
  // file alone.
  oApp().InitVariables();
  sqlOnFile(companyDb(), "ALTER TABLE TCAT DROP COLUMN Importe");
  sqlOnFile(companyDb(), "ALTER TABLE TCAT DROP COLUMN Formula");
  // An older stamp makes the next opening compare every table with its declaration.
  setStamp("2.32");

  enterCompany();
  const SchemaCheck check = openCompanyDatabases();
  EXPECT_TRUE(check.upgraded);
  EXPECT_TRUE(check.complete);
  EXPECT_FALSE(check.mustRestart);
  EXPECT_EQ(stamp(), "2.33");
  // Re-added columns are appended after the existing ones in their declared relative order. The
  // existing row gets each new column's default: 0 and an empty string.
  EXPECT_EQ(columnsOf(companyDb(), "TCAT"),
            (std::vector<std::string>{"Cod", "Nom", "lActivo", "Actualiza", "Importe", "Formula"}));
  const ResultSet rows = SQLSELECT("TCat");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].get("Nom").text(), "Administrativo");
  EXPECT_EQ(rows[0].get("Importe"), Value(0));
  EXPECT_EQ(rows[0].get("Formula"), Value(""));
}

TEST_F(Schema, CurrentStampChecksNothing) {
  openCompanyDatabases(true);
  oApp().InitVariables();
  // The stamp is still 2.33 from the previous opening, so the dropped column is not restored and
  // no table status is shown.
  sqlOnFile(companyDb(), "ALTER TABLE TCAT DROP COLUMN Formula");
  ui_.statusTexts.clear();
  enterCompany();
  const SchemaCheck check = openCompanyDatabases();
  EXPECT_FALSE(check.upgraded);
  EXPECT_FALSE(check.mustRestart);
  EXPECT_EQ(columnsOf(companyDb(), "TCAT"),
            (std::vector<std::string>{"Cod", "Nom", "lActivo", "Importe", "Actualiza"}));
  EXPECT_TRUE(ui_.statusTexts.empty());
}

TEST_F(Schema, FailedColumnIsReportedAndTheStampNotWritten) {
  openCompanyDatabases(true);
  oApp().InitVariables();
  // A table from an old version without its key column: the engine cannot add a key.
  sqlOnFile(companyDb(), "DROP TABLE TCAT");
  sqlOnFile(companyDb(), "CREATE TABLE TCAT (Nom TEXT DEFAULT '')");
  setStamp("2.32");
  enterCompany();
  const SchemaCheck check = openCompanyDatabases();
  // Adding Cod, the declared key, fails while the other missing columns are still added. The check
  // is incomplete and the stamp stays 2.32, so the next opening checks again.
  EXPECT_TRUE(check.upgraded);
  EXPECT_FALSE(check.complete);
  EXPECT_TRUE(shown("Error al agregar columna en la base de datos"));
  EXPECT_EQ(stamp(), "2.32");
  // The other columns were added all the same.
  EXPECT_EQ(columnsOf(companyDb(), "TCAT"),
            (std::vector<std::string>{"Nom", "lActivo", "Importe", "Formula", "Actualiza"}));
}

TEST_F(Schema, TableNamesAreFoundWithoutRegardToCase) {
  openCompanyDatabases(true);
  // SQLEXISTETABLA, SQLESTRUCTURATABLA and SQLVERIFDB each accept the alias in any case, and none
  // shows a message.
  for (const char* alias : {"TCAT", "TCat", "tcat"}) EXPECT_TRUE(SQLEXISTETABLA(alias)) << alias;
  EXPECT_TRUE(SQLESTRUCTURATABLA("TCat"));
  EXPECT_TRUE(SQLVERIFDB("tCat"));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Schema, AnEmptySlotIsOpenedCopiedAndGivenItsTable) {
  VERIFICAESTRUCTURA();
  std::string folder;
  // folder receives the folder the table is declared under, here the company folder.
  const DiccFields fields = SQLESTRUCTURATABLADICC("TCat", &folder);
  EXPECT_EQ(folder, company());
  // An empty file in the company slot: KX_ABREDB opens it into the still empty connection, copies
  // it to .bak and creates only the table it was given.
  rdtest::writeFile(companyDb(), "");
  ASSERT_TRUE(oApp().odbCuit.empty());
  EXPECT_TRUE(KX_ABREDB(oApp().odbCuit, companyDb().string(), "TCAT", fields, folder));
  EXPECT_FALSE(oApp().odbCuit.empty());
  EXPECT_TRUE(fs::exists(companyDb().string() + ".bak"));
  EXPECT_EQ(tablesOf(companyDb()), std::set<std::string>{"TCAT"});
  // An undeclared alias is still accepted by SQLVERIFDB.
  EXPECT_TRUE(SQLVERIFDB("NoDeclarada"));
}

TEST_F(Schema, DeclaredKeysRefuseASecondRowWithTheSameValue) {
  openCompanyDatabases(true);
  struct Case {
    const char* alias;
    const char* key;
  };
  // Each declared key refuses a second row holding 2007 again. MRec2 declares none, so both its
  // identical rows go in.
  for (const Case& c :
       {Case{"TSql", "Cod"}, Case{"Gcias2", "Anio"}, Case{"Deduc", "Anio"}, Case{"ObraSoc", "Cod"},
        Case{"TConce", "Cod"}, Case{"DomExp", "Suc"}, Case{"RcDib", "Tag"}}) {
    Row row;
    row.set(c.key, 2007);
    EXPECT_TRUE(SQLINSERT(c.alias, row)) << c.alias;
    EXPECT_FALSE(SQLINSERT(c.alias, row)) << c.alias;
  }
  EXPECT_TRUE(SQLINSERT("MRec2", Row{{"NroLiq", 1}}));
  EXPECT_TRUE(SQLINSERT("MRec2", Row{{"NroLiq", 1}}));
}

TEST_F(Schema, StoredValuesComeBackUnchanged) {
  fs::create_directories(accountingDb().parent_path());
  rdtest::writeFile(accountingDb(), "");
  enterCompany(/*linked=*/true);
  ASSERT_TRUE(openCompanyDatabases(true).complete);

  // A ten-digit phone, a 15-digit number, six decimals, a period holding a space and a ten-digit
  // TagIva must all read back unchanged. AutoIncre numbers each table's rows from 1.
  ASSERT_TRUE(
      SQLINSERT("Temple", Row{{"Cod", 1}, {"Nom", "Gomez Juan Carlos"}, {"Tel", 1145678901}}));
  ASSERT_TRUE(SQLINSERT("Temple", Row{{"Cod", 2}, {"Tel", 541145678901234.0}}));
  ASSERT_TRUE(SQLINSERT("MRec2", Row{{"NroLiq", 1}, {"Legajo", 1}, {"ValUni", 1234.567891}}));
  ASSERT_TRUE(SQLINSERT("MSitRev", Row{{"Periodo", "2024 1"}, {"Legajo", 1}}));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(SQLINSERT("Asient", Row{{"NroAsi", 10 + i}, {"TagIva", 2012013101}}));
    ASSERT_TRUE(SQLINSERT("MovAsie", Row{{"NroAsi", 10 + i}, {"Importe", 100.5}}));
  }

  const ResultSet temple = SQLSELECT("Temple");
  ASSERT_EQ(temple.size(), 2u);
  EXPECT_EQ(temple[0].get("Tel").number(), 1145678901.0);
  EXPECT_EQ(temple[1].get("Tel").number(), 541145678901234.0);
  EXPECT_EQ(SQLSELECT("MRec2").at(0).get("ValUni").number(), 1234.567891);
  const ResultSet sitRev = SQLSELECT("MSitRev", {}, Row{{"Periodo", "2024 1"}});
  ASSERT_EQ(sitRev.size(), 1u);
  EXPECT_EQ(sitRev[0].get("Periodo").text(), "2024 1");
  const ResultSet asient = SQLSELECT("Asient");
  ASSERT_EQ(asient.size(), 2u);
  EXPECT_EQ(asient[1].get("TagIva").number(), 2012013101.0);
  EXPECT_EQ(asient[0].get("AutoIncre").number(), 1);
  EXPECT_EQ(asient[1].get("AutoIncre").number(), 2);
  const ResultSet movAsie = SQLSELECT("MovAsie");
  ASSERT_EQ(movAsie.size(), 2u);
  EXPECT_EQ(movAsie[1].get("AutoIncre").number(), 2);
}

using SchemaIndexes = Schema;

// name -> its CREATE INDEX text, for every index of the company's tables but the engine's own.
std::map<std::string, std::string> indexesOf(const fs::path& file) {
  // sql IS NOT NULL leaves out the indexes the engine makes itself for keys, which have no SQL
  // text.
  std::map<std::string, std::string> out;
  for (const std::string& name :
       sqlOnFile(file, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
    out[name] = sqlOnFile(file, "SELECT sql FROM sqlite_master WHERE name = '" + name + "'").at(0);
  return out;
}

// The declared indexes as stored: quoted names, the uppercased table alias and columns in declared
// order.
const std::map<std::string, std::string> kDeclaredIndexes{
    {"MLiq_NroLiq", "CREATE INDEX \"MLiq_NroLiq\" ON \"MLIQ\" (NroLiq)"},
    {"MRec_Legajo", "CREATE INDEX \"MRec_Legajo\" ON \"MREC\" (Legajo, NroLiq)"},
    {"MRec_Fecha", "CREATE INDEX \"MRec_Fecha\" ON \"MREC\" (Legajo, F_Ref, NroLiq)"},
    {"MRec_NroLiq", "CREATE INDEX \"MRec_NroLiq\" ON \"MREC\" (NroLiq)"},
    {"MRec2_Legajo", "CREATE INDEX \"MRec2_Legajo\" ON \"MREC2\" (Legajo, NroLiq, Concep)"},
    {"MSitRev_Legajo", "CREATE INDEX \"MSitRev_Legajo\" ON \"MSITREV\" (Legajo, Periodo)"},
    {"MSitRev_Periodo", "CREATE INDEX \"MSitRev_Periodo\" ON \"MSITREV\" (Periodo)"},
    {"Anter_Legajo", "CREATE INDEX \"Anter_Legajo\" ON \"ANTER\" (Legajo)"},
};

// A new company gets exactly these indexes and no others.
TEST_F(SchemaIndexes, ANewCompanyHasTheIndexesOfItsHistoryTables) {
  ASSERT_TRUE(openCompanyDatabases(true).complete);
  EXPECT_EQ(indexesOf(companyDb()), kDeclaredIndexes);
}

// A company file made before the indexes were declared, its stamp that of this version or an
// older one: opening it adds them, keeps every row, and the next opening finds them and writes
// nothing (the database is not flagged for a backup).
TEST_F(SchemaIndexes, AnOlderCompanyFileGetsThemWhenOpenedAndOnlyOnce) {
  // A current stamp gets the indexes too, so the index check runs on every opening, not only after
  // an older stamp.
  for (const char* oldStamp : {"2.33", "2.32"}) {
    SCOPED_TRACE(oldStamp);
    ASSERT_TRUE(openCompanyDatabases(true).complete);
    ASSERT_TRUE(SQLINSERT("MRec2", Row{{"NroLiq", 1}, {"Legajo", 7}, {"Suj_Ret", 100.25}}));
    ASSERT_TRUE(SQLINSERT("MSitRev", Row{{"Periodo", "2024 1"}, {"Legajo", 7}, {"DiasTra", 30}}));
    oApp().InitVariables();
    // With the connections closed, the declared indexes are dropped from the file directly.
    for (const auto& [name, sql] : kDeclaredIndexes) sqlOnFile(companyDb(), "DROP INDEX " + name);
    ASSERT_TRUE(indexesOf(companyDb()).empty());
    setStamp(oldStamp);
    // The row count and one stored value, joined into one string, show that making the indexes
    // loses no data.
    const std::string rows = sqlOnFile(companyDb(), "SELECT count(*) FROM MRec2").at(0) +
                             sqlOnFile(companyDb(), "SELECT DiasTra FROM MSitRev").at(0);

    ui_.statusTexts.clear();
    enterCompany();
    const SchemaCheck check = openCompanyDatabases();
    EXPECT_FALSE(check.mustRestart);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(indexesOf(companyDb()), kDeclaredIndexes);
    EXPECT_EQ(sqlOnFile(companyDb(), "SELECT count(*) FROM MRec2").at(0) +
                  sqlOnFile(companyDb(), "SELECT DiasTra FROM MSitRev").at(0),
              rows);
    EXPECT_NE(std::find(ui_.statusTexts.begin(), ui_.statusTexts.end(),
                        "Creando índices de la Tabla: MREC2"),
              ui_.statusTexts.end());
    // lModifdbCuit is set when this opening wrote indexes and stays clear on the next opening that
    // finds them already there.
    EXPECT_TRUE(oApp().lModifdbCuit);

    enterCompany();
    ui_.statusTexts.clear();
    openCompanyDatabases();
    EXPECT_EQ(indexesOf(companyDb()), kDeclaredIndexes);
    EXPECT_TRUE(ui_.statusTexts.empty());
    EXPECT_FALSE(oApp().lModifdbCuit);

    // Removing the database and the INI file lets the next pass start from a fresh company.
    oApp().InitVariables();
    fs::remove(companyDb());
    fs::remove(company() + "Parametros.Ini");
    enterCompany();
  }
}

// An index that cannot be made is reported and the company opens all the same; the next
// opening tries again.
TEST_F(SchemaIndexes, AnIndexThatCannotBeMadeIsReportedAndTriedAgain) {
  ASSERT_TRUE(openCompanyDatabases(true).complete);
  oApp().InitVariables();
  // A table with the index's name makes CREATE INDEX fail for that name only.
  sqlOnFile(companyDb(), "DROP INDEX MRec2_Legajo");
  // Another object of the database holds the name.
  sqlOnFile(companyDb(), "CREATE TABLE MRec2_Legajo (x)");
  enterCompany();
  const SchemaCheck check = openCompanyDatabases();
  // A failed index does not make the check incomplete; the other indexes are still made and the
  // failure is shown.
  EXPECT_TRUE(check.complete);
  EXPECT_TRUE(shown("Error al crear índice en la base de datos"));
  EXPECT_EQ(indexesOf(companyDb()).count("MRec2_Legajo"), 0u);
  EXPECT_EQ(indexesOf(companyDb()).count("MSitRev_Legajo"), 1u);

  oApp().InitVariables();
  // Once the name is free, the next opening makes the missing index.
  sqlOnFile(companyDb(), "DROP TABLE MRec2_Legajo");
  enterCompany();
  openCompanyDatabases();
  EXPECT_EQ(indexesOf(companyDb()), kDeclaredIndexes);
}

using IndexDefinition = Schema;

// A company file holding "MRec_Fecha" under another definition gets the declared one at its next
// opening, once, keeping its rows; an index as declared, whatever the case of its spelling, is
// never made again.
TEST_F(IndexDefinition, AnOlderDefinitionIsMadeAgainOnceAndAnUnchangedOneNever) {
  // Any difference in columns, their order, direction, uniqueness, a WHERE clause or the table
  // makes the index be made again. Case, quoting and an explicit ASC do not.
  const struct {
    const char* stored;
    bool rebuilt;
  } cases[] = {
      {"CREATE INDEX MRec_Fecha ON MRec (Legajo, NroLiq)", true},  // the columns it had before
      {"CREATE INDEX MRec_Fecha ON MRec (F_Ref, Legajo, NroLiq)", true},
      {"CREATE INDEX MRec_Fecha ON MRec (Legajo, F_Ref DESC, NroLiq)", true},
      {"CREATE UNIQUE INDEX MRec_Fecha ON MRec (Legajo, F_Ref, NroLiq)", true},
      {"CREATE INDEX MRec_Fecha ON MRec (Legajo, F_Ref, NroLiq) WHERE NroLiq > 0", true},
      {"CREATE INDEX MRec_Fecha ON MRec2 (Legajo, NroLiq)", true},
      {"create index mrec_fecha on mrec (legajo, \"F_REF\", nroliq asc)", false},
  };
  ASSERT_TRUE(openCompanyDatabases(true).complete);
  ASSERT_TRUE(
      SQLINSERT("MRec", Row{{"NroLiq", 1}, {"Legajo", 7}, {"F_Ref", Date::fromYmd(2024, 1, 31)}}));
  oApp().InitVariables();
  const auto declared = indexesOf(companyDb());
  ASSERT_EQ(declared.count("MRec_Fecha"), 1u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    sqlOnFile(companyDb(), "DROP INDEX MRec_Fecha");
    sqlOnFile(companyDb(), c.stored);
    // The other indexes' first pages: a made again index would have new ones.
    const auto pages = sqlOnFile(companyDb(),
                                 "SELECT name || rootpage FROM sqlite_master WHERE type = 'index' "
                                 "AND name <> 'MRec_Fecha' COLLATE NOCASE ORDER BY name");

    // Two openings per stored text: the index is made again on the first at most, and the second
    // finds it as declared.
    for (const bool again : {false, true}) {
      SCOPED_TRACE(again ? "second opening" : "first opening");
      enterCompany();
      ui_.statusTexts.clear();
      openCompanyDatabases();
      EXPECT_TRUE(ui_.messages.empty());
      const bool made = std::count(ui_.statusTexts.begin(), ui_.statusTexts.end(),
                                   "Creando índices de la Tabla: MREC") == 1;
      EXPECT_EQ(ui_.statusTexts.size(), made ? 1u : 0u);
      EXPECT_EQ(made, c.rebuilt && !again);
      // lModifdbCuit is set exactly when the index was made.
      EXPECT_EQ(oApp().lModifdbCuit, made);
      if (c.rebuilt) {
        EXPECT_EQ(indexesOf(companyDb()), declared);
      } else {
        EXPECT_EQ(indexesOf(companyDb()).count("mrec_fecha"), 1u) << "left as it was";
      }
      EXPECT_EQ(sqlOnFile(companyDb(),
                          "SELECT name || rootpage FROM sqlite_master WHERE type = 'index' AND "
                          "name <> 'MRec_Fecha' COLLATE NOCASE ORDER BY name"),
                pages);
      // INDEXED BY fails if the index is missing, so the single row coming back shows the index
      // exists and the row survived.
      EXPECT_EQ(sqlOnFile(companyDb(), "SELECT Legajo FROM MRec INDEXED BY MRec_Fecha"),
                std::vector<std::string>{"7"});
      oApp().InitVariables();
    }
  }
}

}  // namespace
}  // namespace rd
