/*
 * Checks transactions and lock waits on the company database. A failed statement loses the whole
 * transaction and later statements are skipped. Nested begins and batches join the caller's
 * transaction. Several statements in one text succeed or fail together. A lock held by another
 * connection is retried after each busy message. The reported failure reason is the first one on
 * the transaction's own database.
 */
#include <sqlite3.h>

#include <functional>

#include "data/sql/sql_fixture.h"
#include "support/busy_ui.h"

namespace rd {
namespace {

using SqlTransaction = SqlTest;

TEST_F(SqlTransaction, AFailedStatementRollsEverythingBack) {
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "A")));
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLINSERT("TEMPLE", employee(2, "B")));
  EXPECT_TRUE(SQLUPDATE("TEMPLE", Row{{"Nom", "Cambiado"}}, WhereMap{{"Legajo", 1}}));
  // This duplicate is the only message shown; the later insert and the end fail quietly, and the
  // row 2 insert and the rename are undone.
  EXPECT_FALSE(SQLINSERT("TEMPLE", employee(1, "duplicado")));
  EXPECT_FALSE(SQLINSERT("TEMPLE", employee(3, "C")));  // skipped: the transaction is lost
  EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(legajos(), (std::vector<int>{1}));
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"})[0].get("Nom"), Value("A"));

  // The connection is usable again afterwards.
  EXPECT_TRUE(SQLINSERT("TEMPLE", employee(4, "D")));
  EXPECT_EQ(legajos(), (std::vector<int>{1, 4}));
}

TEST_F(SqlTransaction, NestedBatchesJoinTheCallersTransaction) {
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLINSERTLOTE("TEMPLE", {employee(1, "A"), employee(2, "B")}));
  // The second begin nests in the first, and two ends are needed to match the two begins.
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLDELETE("TEMPLE", WhereMap{{"Legajo", 1}}));
  EXPECT_TRUE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_EQ(legajos(), (std::vector<int>{2}));

  // A batch that fails inside the caller's transaction takes the caller's writes with it.
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLINSERT("TEMPLE", employee(3, "C")));
  EXPECT_FALSE(SQLINSERTLOTE("TEMPLE", {employee(5, "E"), employee(2, "duplicado")}));
  EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_EQ(legajos(), (std::vector<int>{2}));
  // A second end, with no transaction left, fails without adding a message, so the count stays at
  // the batch's one.
  EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));  // nothing open any more
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(SqlTransaction, AbandonedTransactionWritesNothing) {
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLINSERT("TEMPLE", employee(1, "A")));
  // One undo ends both nested begins, so the next end and undo fail with no message.
  EXPECT_TRUE(SQLDESHACERTRANSACCION("TEMPLE"));
  EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_FALSE(SQLDESHACERTRANSACCION("TEMPLE"));
  EXPECT_EQ(legajos(), std::vector<int>{});
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SqlTransaction, SeveralStatementsInOneTextAreAllOrNothing) {
  EXPECT_FALSE(SQLEXEC(
      "TEMPLE", "INSERT INTO Temple (Legajo) VALUES (1); INSERT INTO Temple (Legajo) VALUES (1)",
      "insertar"));
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message carries the engine's extended code and text. The first insert is undone too, so
  // the table is empty.
  EXPECT_NE(
      ui.messages[0].text.find("Error devuelto por el motor SQL: 1555 : UNIQUE constraint failed"),
      std::string::npos);
  EXPECT_EQ(legajos(), std::vector<int>{});
  EXPECT_TRUE(SQLEXEC(
      "TEMPLE", "INSERT INTO Temple (Legajo) VALUES (1); INSERT INTO Temple (Legajo) VALUES (2);",
      "insertar"));
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2}));
}

using rdtest::BusyUi;

// Holds a second raw SQLite connection on the same file, whose locks the data functions must wait
// for.
class OtherWorkstation {
 public:
  explicit OtherWorkstation(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~OtherWorkstation() { sqlite3_close(db_); }
  void run(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(SqlTransaction, BusyDatabaseIsRetriedAfterEachMessage) {
  BusyUi busy;
  OtherWorkstation other(companyFile());
  struct Case {
    const char* lock;
    int releaseAfter;  // messages before the other workstation lets go
  } cases[] = {{"BEGIN IMMEDIATE", 1}, {"BEGIN EXCLUSIVE", 2}};
  int legajo = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    busy.busyMessages = 0;
    other.run(c.lock);
    busy.onBusy = [&] {
      // The count is raised before onBusy runs: releasing on message number releaseAfter leaves
      // the count at exactly that number.
      if (busy.busyMessages == c.releaseAfter) other.run("COMMIT");
    };
    EXPECT_TRUE(SQLINSERT("TEMPLE", employee(++legajo, "A")));
    EXPECT_EQ(busy.busyMessages, c.releaseAfter);
  }

  // A read that meets an exclusive lock waits the same way, collecting or row by row, and a
  // transaction's begin too.
  busy.busyMessages = 0;
  other.run("BEGIN EXCLUSIVE");
  // Each wait below is released on its first busy message, so the collecting read, the row-by-row
  // read and the transaction begin give 3 messages in all.
  busy.onBusy = [&] { other.run("COMMIT"); };
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2}));
  other.run("BEGIN EXCLUSIVE");
  std::vector<int> handed;
  EXPECT_TRUE(SQLSELECTCADAFILA("TEMPLE", {"Legajo"}, {}, [&](const Row& r) {
    handed.push_back(static_cast<int>(r.get("Legajo").number()));
  }));
  EXPECT_EQ(handed, (std::vector<int>{1, 2}));
  other.run("BEGIN IMMEDIATE");
  EXPECT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_TRUE(SQLINSERT("TEMPLE", employee(3, "C")));
  EXPECT_TRUE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_EQ(busy.busyMessages, 3);
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SqlTransaction, WorkDoneWhileWaitingDoesNotDisturbTheWaitingStatement) {
  BusyUi busy;
  OtherWorkstation other(companyFile());
  other.run("BEGIN IMMEDIATE");
  // Inside the wait the lock is freed and the same insert text runs for another row. The waiting
  // insert must still store its own values.
  busy.onBusy = [&] {
    other.run("COMMIT");
    EXPECT_TRUE(SQLINSERT("TEMPLE", employee(99, "Mientras tanto")));  // the same statement text
  };
  EXPECT_TRUE(SQLINSERT("TEMPLE", employee(1, "Esperando")));
  EXPECT_EQ(legajos(), (std::vector<int>{1, 99}));
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 1}})[0].get("Nom"),
            Value("Esperando"));
}

using SqlTransactionFailure = SqlTest;

// Why a transaction was refused is its own database's first failure since it began: not one
// before it, nor a row refused and only logged inside it, nor a failure on another database
// meanwhile, nor what its lost statements would have said.
TEST_F(SqlTransactionFailure, IsTheFirstShownOnItsOwnDatabaseSinceItBegan) {
  ASSERT_TRUE(SQLEXEC("TPAIS", "CREATE TABLE TPais (Cod INTEGER PRIMARY KEY)", "crear Tabla"));
  ASSERT_TRUE(SQLINSERT("TPAIS", Row{{"Cod", 1}}));
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "A")));
  EXPECT_FALSE(SQLINSERT("TEMPLE", employee(1, "antes")));
  // The low byte of the extended code gives the primary result code.
  EXPECT_EQ(sqlTransactionFailure("TEMPLE") & 0xff, SQLITE_CONSTRAINT);

  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  EXPECT_EQ(sqlTransactionFailure("TEMPLE"), 0);
  // The refused duplicate comes back in the returned list and is only logged, so it is not the
  // transaction's failure.
  EXPECT_EQ(SQLINSERTCADAFILA("TEMPLE", {employee(1, "anotada")}).size(), 1u);
  EXPECT_FALSE(SQLINSERT("TPAIS", Row{{"Cod", 1}}));
  EXPECT_EQ(sqlTransactionFailure("TEMPLE"), 0);
  // The unknown column Nada is the first failure on TEMPLE's database; the lost insert after it
  // does not replace it.
  EXPECT_FALSE(SQLUPDATE("TEMPLE", Row{{"Nada", 1}}, WhereMap{{"Legajo", 1}}));
  EXPECT_FALSE(SQLINSERT("TEMPLE", employee(1, "perdida")));
  EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));
  EXPECT_EQ(sqlTransactionFailure("TEMPLE"), SQLITE_ERROR);
  EXPECT_EQ(sqlTransactionFailure("TPAIS") & 0xff, SQLITE_CONSTRAINT);

  // Asking opens nothing.
  EXPECT_EQ(sqlTransactionFailure("CCUENTAS"), 0);
  EXPECT_TRUE(oApp().odbContab.empty());
}

}  // namespace
}  // namespace rd
