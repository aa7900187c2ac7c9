// While a statement of the windows' own connection waits for another program's lock, the windows
// paint, and a timer may fire. What it runs may not use that connection, which the engine is in
// the middle of: each use is refused, logged in the SQL error log and told once, in Spanish, and
// the waiting work ends as it would have. A commit that waits past the busy message keeps every
// row of its transaction in the file, and the connection stays open and usable.
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <functional>

#include "data/sql/lock_wait_fixture.h"
#include "support/holding_program.h"

namespace rd {
namespace {

using rdtest::HoldingProgram;
using SqlLockWaitOwnUse = LockWaitTest;

// Each wait of the windows' connection, against each use of it by a timer that fires meanwhile.
TEST_F(SqlLockWaitOwnUse, ATimerThatUsesTheWaitingConnectionIsRefusedAloudAndTheWorkIsKept) {
  struct Wait {
    const char* name;
    HoldingProgram::Hold hold;
    bool untilTheBusyMessage;      // else for a moment
    std::function<bool(int)> run;  // writes from this legajo on
    int rows;
  };
  const Wait waits[] = {
      // Another program reads the file while a period is saved, past the lock wait.
      {"la confirmación de una transacción", HoldingProgram::Hold::Reading, true,
       [](int from) {
         if (!SQLINICIATRANSACTION("TEMPLE")) return false;
         for (int legajo = from; legajo < from + 3; ++legajo)
           if (!SQLINSERT("TEMPLE", employee(legajo, "Recibo"))) return false;
         return SQLFINTRANSACTION("TEMPLE");
       },
       3},
      {"una grabación suelta", HoldingProgram::Hold::Whole, false,
       [](int from) { return SQLINSERT("TEMPLE", employee(from, "Suelta")); }, 1},
  };
  struct Use {
    const char* name;
    const char* heading;        // of its entry in the SQL error log
    std::function<bool()> run;  // true when it went through
  };
  const Use uses[] = {
      {"leer", "Error al Query",
       [] {
         SQLSELECT("TEMPLE");
         return sqlLastReadOk();
       }},
      {"leer en otra conexión", "Error al Query",
       [] {
         bool ok = true;
         sqlQueryLong("TEMPLE", "SELECT Legajo FROM Temple", {}, &ok);
         return ok;
       }},
      {"grabar", "Error al insertar", [] { return SQLINSERT("TEMPLE", employee(90, "Reloj")); }},
      {"grabar varias", "Error al insertar",
       [] {
         return SQLINSERTLOTE("TEMPLE", {employee(91, "Reloj"), employee(92, "Reloj")});
       }},
      {"iniciar una transacción", "Error al iniciar la transacción",
       [] { return SQLINICIATRANSACTION("TEMPLE"); }},
      {"deshacer la transacción", "Error al deshacer la transacción",
       [] { return SQLDESHACERTRANSACCION("TEMPLE"); }},
      {"cerrar", "Error al cerrar",
       [] {
         oApp().odbCuit.reset();
         return oApp().odbCuit.empty();
       }},
  };

  std::vector<int> expected = {1};
  int next = 2;
  for (const Wait& wait : waits) {
    for (const Use& use : uses) {
      SCOPED_TRACE(std::string(wait.name) + " / " + use.name);
      busy.messages.clear();
      busy.busyMessages = 0;
      const std::size_t logBefore = logText().size();
      bool fired = false, duringTheWait = false, wentThrough = true;
      QTimer timer;
      timer.setSingleShot(true);
      QObject::connect(&timer, &QTimer::timeout, [&] {
        fired = true;
        duringTheWait = oApp().odbCuit.inItsLockWait();
        wentThrough = use.run();
      });
      timer.start(20);
      HoldingProgram other(companyFile());
      busy.onBusy = [&other] { other.release(); };
      if (wait.untilTheBusyMessage)
        other.hold(wait.hold);
      else
        other.holdFor(std::chrono::milliseconds(300), wait.hold);
      EXPECT_TRUE(wait.run(next));
      other.letGo();
      for (int k = 0; k < wait.rows; ++k) expected.push_back(next++);

      EXPECT_TRUE(fired && duringTheWait);
      EXPECT_FALSE(wentThrough);
      EXPECT_EQ(legajosInFile(), expected);
      ASSERT_FALSE(oApp().odbCuit.empty());
      EXPECT_EQ(legajos(), expected) << "the connection still reads";
      EXPECT_EQ(busy.busyMessages, wait.untilTheBusyMessage ? 1 : 0);
      ASSERT_EQ(busy.messages.size(), busy.busyMessages + 1u);
      const auto& told = busy.messages[0];
      EXPECT_EQ(told.kind, kit::MsgKind::Stop);
      EXPECT_NE(told.text.find("esperando que otra PC u otro programa termine de usarla"),
                std::string::npos)
          << told.text;
      EXPECT_NE(told.text.find(companyFile()), std::string::npos);
      const std::string entry = logText().substr(logBefore);
      EXPECT_NE(entry.find(use.heading), std::string::npos) << entry;
      EXPECT_EQ(oApp().odbCuit.txDepth, 0);
    }
  }
}

// A transaction that the engine ended without a word (rolled back outside the data functions)
// is not called committed: its end says so, and the rows are not in the file.
TEST_F(SqlLockWaitOwnUse, ACommitThatFindsItsTransactionGoneIsReported) {
  ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(2, "Gomez")));
  sqlite3_exec(oApp().odbCuit.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));
  ASSERT_EQ(busy.messages.size(), 1u);
  EXPECT_NE(busy.messages[0].text.find("Error al confirmar la transacción"), std::string::npos)
      << busy.messages[0].text;
  EXPECT_NE(sqlTransactionFailure("TEMPLE"), 0);
  EXPECT_EQ(legajosInFile(), std::vector<int>{1});
}

}  // namespace
}  // namespace rd
