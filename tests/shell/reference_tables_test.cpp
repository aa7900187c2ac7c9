// The shared reference tables that come filled with the program: a new data root gets the
// published lists with its first company; an existing data root gets its empty tables filled when
// the program starts, and keeps every table that holds rows as it is.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "common/codetables/reference_tables_data.h"
#include "data/sql/sql.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_open.h"
#include "shell/exit/exit_dialog.h"
#include "shell/exit/help_windows.h"
#include "shell/program/shell_install.h"
#include "shell_fixture.h"
#include "support/read_only_vfs.h"
#include "value/cp1252.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// The rows of a table of a database file, read apart from the program's connections:
// {code, name} in code order.
std::vector<std::pair<int, std::string>> rowsOf(const std::string& file, const std::string& table) {
  std::vector<std::pair<int, std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT Cod, Nom FROM " + table + " ORDER BY Cod";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        rows.emplace_back(sqlite3_column_int(stmt, 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

std::vector<std::pair<int, std::string>> published(std::span<const reference::ReferenceRow> list) {
  std::vector<std::pair<int, std::string>> rows;
  for (const reference::ReferenceRow& r : list) rows.emplace_back(r.code, r.name);
  return rows;
}

const std::string& longest(const std::vector<std::pair<int, std::string>>& rows) {
  return std::max_element(rows.begin(), rows.end(),
                          [](const auto& a, const auto& b) {
                            return utf8Length(a.second) < utf8Length(b.second);
                          })
      ->second;
}

using FilledReferenceTablesTest = ProgramShellTest;

// The company chooser is left with "Salir", and the program without its backup copy.
void leaveAtTheChooser() {
  whenWindow(kChooserWindow, [] {
    whenWindow(kExitWindow, [] {
      kit::setValue(kExitWindow, "CKB_Copia", false);
      kit::sendKey(kExitWindow, "Salir", "Enter");
    });
    kit::doMethod(kChooserWindow, "Salir", "Click");
  });
}

TEST_F(FilledReferenceTablesTest, ANewDataRootHoldsThePublishedListsWithTheirNamesWhole) {
  installShell();
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Mi Empresa SA"}));
  const std::string raiz = root() + "raiz.db";
  const auto obras = rowsOf(raiz, "ObraSoc");
  const auto actividades = rowsOf(raiz, "Activ");
  const auto paises = rowsOf(raiz, "Paises");
  EXPECT_EQ(obras.size(), 301u);
  EXPECT_EQ(actividades.size(), 951u);
  EXPECT_EQ(paises.size(), 255u);
  EXPECT_EQ(obras, published(reference::obraSocRows()));
  EXPECT_EQ(actividades, published(reference::activRows()));
  EXPECT_EQ(paises, published(reference::paisesRows()));

  // Names longer than the declared width (Activ C70, Paises C30) are stored whole.
  EXPECT_EQ(utf8Length(longest(actividades)), 179u) << longest(actividades);
  EXPECT_EQ(longest(paises), "ZF Winner (Sta. C. de la Sierra) - BOLIVIA");
  EXPECT_EQ(utf8Length(longest(obras)), 150u) << longest(obras);
  const std::pair<int, std::string> samples[] = {
      {0, "Sin Obra Social"},
      {126205, "O.S.DE LOS EMPLEADOS DE COMERCIO Y ACTIVIDADES CIVILES"},
      {900607, "SABER SOCIEDAD ANÖNIMA"}};
  for (const auto& sample : samples) {
    EXPECT_NE(std::find(obras.begin(), obras.end(), sample), obras.end()) << sample.second;
  }
  const std::pair<int, std::string> activity{649910,
                                             "Servicios de agentes de mercado abierto \"puros"};
  EXPECT_NE(std::find(actividades.begin(), actividades.end(), activity), actividades.end());

  // The four tables without a published list stay empty.
  for (const char* table : {"Estud", "Puesto", "TipDocVi"})
    EXPECT_TRUE(rowsOf(raiz, table).empty()) << table;
  EXPECT_EQ(SQLQUERY("Locali", "SELECT * FROM Locali").size(), 0u);
}

// A data root of an earlier installation: its table of health-insurance funds holds the rows a
// clerk typed, its activities and countries are empty, and its countries' old DBF file waits to
// be imported. The start of the program fills the activities, leaves the funds as they are and
// the countries to their import; the structure check of a company created then does the same,
// and fills the countries once their DBF file is gone.
TEST_F(FilledReferenceTablesTest,
       AnExistingDataRootGetsItsEmptyTablesFilledOnStartAndKeepsTheRest) {
  const std::string dataRoot = root();
  for (const char* table : {"ObraSoc", "Activ", "Paises"}) ASSERT_TRUE(SQLVERIFDB(table));
  ASSERT_TRUE(SQLINSERT("ObraSoc", Row{{"Cod", 126205}, {"Nom", "Comercio (la nuestra)"}}));
  ASSERT_TRUE(SQLINSERT("ObraSoc", Row{{"Cod", 999999}, {"Nom", "Una que no está en la lista"}}));
  const std::vector<std::pair<int, std::string>> typed{{126205, "Comercio (la nuestra)"},
                                                       {999999, "Una que no está en la lista"}};
  oApp().odbRaiz.reset();
  ASSERT_EQ(rowsOf(dataRoot + "raiz.db", "Activ").size(), 0u);
  rdtest::writeFile(dataRoot + "PAISES.dbf", "");

  installShell();
  useTheProgramsMainWindow();
  firstLogin("Mi.Clave.1");
  std::size_t activitiesAtTutorials = 0;
  bool raizLeftClosed = false;
  whenWindow(kTutorialsWindow, [&] {
    // The tutorials list follows the login: the tables were filled in between.
    activitiesAtTutorials = rowsOf(dataRoot + "raiz.db", "Activ").size();
    raizLeftClosed = oApp().odbRaiz.empty();
    kit::sendKey(kTutorialsWindow, "Salir", "Enter");
  });
  leaveAtTheChooser();
  EXPECT_TRUE(MAIN(dataRoot));

  EXPECT_EQ(activitiesAtTutorials, 951u);
  EXPECT_TRUE(raizLeftClosed) << "opened for the check only";
  EXPECT_EQ(rowsOf(dataRoot + "raiz.db", "Paises").size(), 0u) << "left to its DBF import";
  EXPECT_EQ(rowsOf(dataRoot + "raiz.db", "ObraSoc"), typed);

  fs::remove(dataRoot + "PAISES.dbf");
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Mi Empresa SA"}));
  EXPECT_EQ(rowsOf(dataRoot + "raiz.db", "ObraSoc"), typed);
  EXPECT_EQ(rowsOf(dataRoot + "raiz.db", "Activ").size(), 951u);
  EXPECT_EQ(rowsOf(dataRoot + "raiz.db", "Paises").size(), 255u);
}

using ReadOnlyDataRoot = ProgramShellTest;

// A data root whose shared database takes no writes, its three tables that come filled still
// empty: the start tells the clerk once what that means, the tables stay empty without a box for
// each, and the SQL error log of the data root keeps the detail.
TEST_F(ReadOnlyDataRoot, IsToldOnceAtStartAndItsEmptyTablesStayEmpty) {
  const std::string dataRoot = root();
  const std::string raiz = dataRoot + "raiz.db";
  for (const char* table : {"ObraSoc", "Activ", "Paises"}) ASSERT_TRUE(SQLVERIFDB(table));
  oApp().InitVariables();
  const rdtest::ReadOnlyDatabases readOnly({raiz});

  installShell();
  useTheProgramsMainWindow();
  firstLogin("Mi.Clave.1");
  whenWindow(kTutorialsWindow, [] { kit::sendKey(kTutorialsWindow, "Salir", "Enter"); });
  leaveAtTheChooser();
  EXPECT_TRUE(MAIN(dataRoot));
  oApp().InitVariables();

  ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[0].title, "Base de Datos de solo lectura");
  EXPECT_NE(ui.messages[0].text.find(raiz + "\nes de solo lectura"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("las que están vacías no se completan"), std::string::npos);
  for (const char* table : {"ObraSoc", "Activ", "Paises"})
    EXPECT_TRUE(rowsOf(raiz, table).empty()) << table;
  const std::string log = rdtest::readFile(dataRoot + "ErrorLog_SQL.Htm");
  EXPECT_NE(log.find("Abierta sólo para lectura: " + raiz), std::string::npos) << log;
}

}  // namespace
}  // namespace rd
