// Another program holds the company's file, as one that commits small transactions does for a
// moment: opening and reading it, writing, building an index on a connection of its own and
// copying it wait for the lock without a word. Only a hold longer than the wait reaches the
// clerk, as the busy message in Spanish, and the work is done once the file is free.
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "data/sql/sql_fixture.h"
#include "support/busy_ui.h"
#include "support/holding_program.h"

namespace rd {
namespace {

using OtherProgram = rdtest::HoldingProgram;

class SqlBusyWait : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "Perez")));
  }
  struct Work {
    const char* name;
    std::function<bool()> run;
  };
  // Each kind of work that meets the lock, each done whole once it is free.
  std::vector<Work> works() {
    return {
        {"abrir y leer",
         [this] {
           oApp().odbCuit.reset();
           return legajos().size() == static_cast<std::size_t>(legajo_);
         }},
        {"grabar", [this] { return SQLINSERT("TEMPLE", employee(++legajo_, "Gomez")); }},
        {"crear índice",
         [] {
           return sqlExecLong("TEMPLE",
                              "DROP INDEX IF EXISTS TempleNom; CREATE INDEX TempleNom ON "
                              "Temple (Nom)",
                              "crear índice");
         }},
        {"copia de seguridad", [this] { return SQLBACKUPDB(companyFile()); }},
    };
  }
  int legajo_ = 1;
};

TEST_F(SqlBusyWait, AMomentaryLockIsWaitedForWithoutAWord) {
  OtherProgram other(companyFile());
  for (const Work& w : works()) {
    SCOPED_TRACE(w.name);
    ui.messages.clear();
    other.holdFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(w.run());
    other.letGo();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  }
}

// While the windows' own connection waits for the lock, opening and reading or writing, the
// windows paint: the kit's pass runs many times in the 300 ms, and nothing is said.
using SqlLockWaitPaints = SqlBusyWait;
TEST_F(SqlLockWaitPaints, TheWindowsPaintWhileTheirConnectionWaitsForTheLock) {
  OtherProgram other(companyFile());
  for (const Work& w : works()) {
    if (std::string_view(w.name) != "abrir y leer" && std::string_view(w.name) != "grabar")
      continue;
    SCOPED_TRACE(w.name);
    int passes = 0;
    ui.onEvents = [&passes] { ++passes; };
    ui.messages.clear();
    other.holdFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(w.run());
    other.letGo();
    ui.onEvents = nullptr;
    EXPECT_GT(passes, 10);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  }
}

TEST_F(SqlBusyWait, ALongerHoldShowsTheBusyMessageAloneAndTheWorkIsDone) {
  OtherProgram other(companyFile());
  for (const Work& w : works()) {
    SCOPED_TRACE(w.name);
    rdtest::BusyUi busy;
    busy.onBusy = [&other] { other.release(); };
    other.hold();
    EXPECT_TRUE(w.run());
    EXPECT_EQ(busy.busyMessages, 1);
    ASSERT_EQ(busy.messages.size(), 1u) << busy.messages.back().text;
    EXPECT_EQ(busy.messages[0].kind, kit::MsgKind::Information);
  }
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2}));
}

// A connection's first statement reads the schema, which another program's lock may hold up as
// it holds up a step: past the wait the busy message shows, in Spanish, never the engine's
// "database is locked", and the statement runs once the file is free.
TEST_F(SqlBusyWait, TheFirstReadOfTheSchemaWaitsAsAStepDoes) {
  OtherProgram other(companyFile());
  sqlite3* fresh = nullptr;
  ASSERT_EQ(sqlite3_open(companyFile().c_str(), &fresh), SQLITE_OK);
  DbHandle connection;
  connection.adopt(fresh, companyFile());
  rdtest::BusyUi busy;
  busy.onBusy = [&other] { other.release(); };
  other.hold();
  bool read = false;
  EXPECT_EQ(SQLQUERY("TEMPLE", "SELECT Legajo FROM Temple", &connection, &read).size(), 1u);
  EXPECT_TRUE(read);
  EXPECT_EQ(busy.busyMessages, 1);
  ASSERT_EQ(busy.messages.size(), 1u) << busy.messages.back().text;
}

}  // namespace
}  // namespace rd
