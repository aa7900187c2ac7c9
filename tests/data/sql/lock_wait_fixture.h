#pragma once

// A company whose windows' connection is made to wait for another program's lock, with a
// QCoreApplication whose timers fire in the pass of the events that the wait lets through, as the
// display's do.

#include <QCoreApplication>

#include <sqlite3.h>

#include <vector>

#include "data/sql/sql_fixture.h"
#include "support/busy_ui.h"

namespace rd {

class LockWaitTest : public SqlTest {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "rd_test_sql";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
  }
  void SetUp() override {
    SqlTest::SetUp();
    ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "Perez")));
    // The pass of the windows' events serves the timers, as the display's does.
    busy.onEvents = [] { QCoreApplication::processEvents(); };
  }

  // Legajo of every employee row as another program reads the file.
  std::vector<int> legajosInFile() const {
    std::vector<int> out;
    sqlite3* db = nullptr;
    sqlite3_open(companyFile().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Legajo FROM Temple ORDER BY Legajo", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) out.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }

  rdtest::BusyUi busy;
};

}  // namespace rd
