/*
 * Tests the SQL tool: choosing a statement's table from the word after FROM, running only single
 * read-only SELECTs on the company database, leaving users tables out of the offered list, and
 * restoring a dropped column through the structure check. The fixture makes a company folder under
 * a temporary root, points the application's paths at it and opens the company databases with two
 * categories. TearDown empties the application's globals and paths, so later tests do not reach
 * this company.
 */
#include "data/sqltool/sql_tool.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCuit = "20123456786";

// The word after FROM is matched whole first, then against the longest alias it starts with:
// "TCONCE" gives "TCON". A quoted name, no FROM, or FROM inside a longer word gives no table.
TEST(SqlToolTable, WordAfterFromMatchedWholeThenByLongestAlias) {
  const std::vector<std::string> aliases{"TSIN", "TSINTE", "TCON", "TCAT"};
  const struct {
    const char* text;
    const char* alias;
  } cases[] = {
      {"SELECT * FROM TSINTE", "TSINTE"},
      {"SELECT * FROM TSIN WHERE 1", "TSIN"},
      {"SELECT * FROM  TCONCE", "TCON"},
      {"SELECT COD FROM TCAT,TCON", "TCAT"},
      {"SELECT FROMX FROM TCAT", "TCAT"},
      {"SELECT * FROM XYZ", ""},
      {"SELECT 1", ""},
      {"SELECT * FROM \"TCAT\"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tableOfStatement(c.text, aliases), c.alias) << c.text;
}

class SqlTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The CUIT folder has to exist before openCompanyDatabases uses app.Path.
    fs::create_directory(root_ / kCuit);
    AppGral& app = oApp();
    app.InitVariables();
    app.PathRaiz = root_.str();
    app.Path = root_.str() + kCuit + "/";
    app.Cuit = kCuit;
    app.cNombreVersion = "VersionRedovorEd";
    app.nVersion = 2.33;
    openCompanyDatabases(true);
    // Two rows, so categories() starts at 2 and any delete or update in a test would change it.
    ASSERT_TRUE(SQLEXEC("TCat", "INSERT INTO TCat (Cod, Nom) VALUES (1, 'Peón'), (2, 'Oficial')",
                        "insertar"));
    // Only messages shown during the test itself are left to check.
    ui_.messages.clear();
  }
  void TearDown() override {
    oApp().InitVariables();
    oApp().aDicc.clear();
    oApp().aActual.clear();
    oApp().Path = oApp().PathRaiz = "";
  }
  size_t categories() { return SQLQUERY("TCat", "SELECT Cod FROM TCat").size(); }
  fs::path companyDb() const {
    return fs::path(root_.str()) / kCuit / (std::string(kCuit) + ".db");
  }

  rdtest::TempDir root_;
  kit::ScriptedUi ui_;
};

TEST_F(SqlTool, LowerCaseSelectRunsUpperCasedOnTheCompanyDatabase) {
  const SqlToolResult r = runSqlToolStatement("select Cod, Nom from TCat order by cod");
  ASSERT_EQ(r.outcome, SqlToolOutcome::Rows);
  EXPECT_EQ(r.alias, "TCAT");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_TRUE(r.rows[0].has("COD"));
  EXPECT_TRUE(r.rows[0].has("NOM"));
}

// The statement is upper-cased as a whole, so the value becomes 'OFICIAL', which no stored row
// matches.
TEST_F(SqlTool, QuotedMixedCaseValueIsUpperCasedAndFindsNothing) {
  EXPECT_EQ(runSqlToolStatement("SELECT Cod FROM TCat WHERE Nom = 'Oficial'").outcome,
            SqlToolOutcome::NoData);
}

// No table, an unknown table, a users table, writes, two statements and non-SELECT text are all
// refused; the count staying 2 shows none of them ran.
TEST_F(SqlTool, AnythingButOneReadOnlySelectIsRefusedAndChangesNothing) {
  for (const char* text :
       {"SELECT 1", "SELECT * FROM XYZ", "SELECT * FROM USU", "SELECT * FROM UsuCuit",
        "UPDATE TCat SET Nom = 'X'", "DELETE FROM TCat", "SELECT 1 FROM TCat; DELETE FROM TCat",
        "INSERT INTO TCat (Cod) SELECT 9 FROM TCat", "PRAGMA table_info(TCat) FROM TCat"}) {
    EXPECT_EQ(runSqlToolStatement(text).outcome, SqlToolOutcome::Invalid) << text;
  }
  EXPECT_EQ(categories(), 2u);
}

TEST_F(SqlTool, UsersTablesAreNotOffered) {
  for (const DiccTable& t : sqlToolTables()) EXPECT_FALSE(isUsersTable(t.Alias)) << t.Alias;
  EXPECT_FALSE(sqlToolTables().empty());
}

TEST_F(SqlTool, StructureCheckAddsMissingColumnOnlyWhenConfirmed) {
  auto hasImporte = [&] {
    return !SQLQUERY("TCat", "SELECT name FROM pragma_table_info('TCat') WHERE name = 'Importe'")
                .empty();
  };
  // Dropping the column gives the structure check something to restore.
  ASSERT_TRUE(SQLEXEC("TCat", "ALTER TABLE TCat DROP COLUMN Importe", "modificar"));
  ASSERT_FALSE(hasImporte());

  SQLVERIFSTRUCT();  // the question is answered no
  EXPECT_FALSE(hasImporte());

  ui_.messages.clear();
  // With the answer set to yes, the check adds the column, asks first, and ends with its closing
  // message.
  ui_.answer(kit::MsgAnswer::Yes);
  SQLVERIFSTRUCT();
  EXPECT_TRUE(hasImporte());
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.front().kind, kit::MsgKind::Question);
  EXPECT_EQ(ui_.messages.back().text, "Verificación Finalizada");
  EXPECT_EQ(categories(), 2u);
}

}  // namespace
}  // namespace rd
