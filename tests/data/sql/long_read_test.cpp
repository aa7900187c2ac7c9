// A long read of a report runs on a connection of its own while the windows paint: its rows are
// those SQLQUERY gives, typed and numbered alike; inside a transaction it reads on the alias's
// connection and sees what the transaction wrote; a failure is told as SQLQUERY tells it.
#include "data/sql/sql_fixture.h"

namespace rd {
namespace {

class SqlLongRead : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    for (int legajo = 1; legajo <= 3; ++legajo)
      ASSERT_TRUE(SQLINSERT("TEMPLE", employee(legajo, "Empleado " + std::to_string(legajo))));
  }
};

TEST_F(SqlLongRead, GivesTheRowsOfSqlQueryWhileTheWindowsPaint) {
  const std::string text = "SELECT * FROM Temple WHERE Legajo >= ? ORDER BY Legajo";
  const ResultSet quick = SQLQUERY("TEMPLE", text, {Value(2)});
  bool ok = false;
  const ResultSet slow = sqlQueryLong("TEMPLE", text, {Value(2)}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(sqlLastReadOk());
  ASSERT_EQ(slow.size(), 2u);
  for (std::size_t i = 0; i < slow.size(); ++i)
    for (const char* column : {"Legajo", "Nom", "F_Ingr", "Activo", "Sueldo", "NroReg"})
      EXPECT_EQ(slow[i].get(column), quick[i].get(column)) << column;

  // A read that takes a while: the windows' thread passes the events until it ends.
  int passes = 0;
  ui.onEvents = [&passes] { ++passes; };
  const ResultSet counted = sqlQueryLong(
      "TEMPLE",
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000) "
      "SELECT count(*) AS n FROM c",
      {});
  ui.onEvents = nullptr;
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].get("n").text(), "2000000");
  EXPECT_GT(passes, 0);
}

TEST_F(SqlLongRead, InsideATransactionItSeesWhatTheTransactionWrote) {
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(4, "Nuevo")));
  EXPECT_EQ(sqlQueryLong("TEMPLE", "SELECT Legajo FROM Temple", {}).size(), 4u);
  ASSERT_TRUE(SQLDESHACERTRANSACCION("TEMPLE"));
  EXPECT_EQ(sqlQueryLong("TEMPLE", "SELECT Legajo FROM Temple", {}).size(), 3u);
}

TEST_F(SqlLongRead, AFailureIsToldAndGivesNoRows) {
  bool ok = true;
  EXPECT_TRUE(sqlQueryLong("TEMPLE", "SELECT NoHay FROM Temple", {}, &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(sqlLastReadOk());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(logText().find("NoHay"), std::string::npos);
}

}  // namespace
}  // namespace rd
