#pragma once

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace rd {

// While one lives, the connection `db` is inside one of its own statements, waiting for another
// connection's lock, and the windows paint meanwhile (the data layer's busy handler passes their
// events). The engine allows no use of a connection from within its own busy handler, and work
// begun on another connection could wait in turn for the very lock the suspended statement holds:
// whatever runs in that pass (a timer, a posted call, a focus check) starts no database work on
// this thread. It finds the wait in progress (inProgress) and is refused.
class LockWaitPass {
 public:
  explicit LockWaitPass(sqlite3* db);
  ~LockWaitPass();
  LockWaitPass(const LockWaitPass&) = delete;
  LockWaitPass& operator=(const LockWaitPass&) = delete;

  // The connection whose lock wait the calling thread is passing the events of; null when none.
  // While it is set no connection may be opened, used or closed on this thread. Work on a thread
  // of its own is not inside the wait, but may not be started from within it either.
  static sqlite3* inProgress();

 private:
  sqlite3* outer_;
  sqlite3* outerHere_;
};

// One open SQLite connection, owned by its slot in the application object. Dropping the handle
// (reset or destruction) finalizes its cached statements and closes the database. The handle
// also carries the state the data layer keeps per connection: its file, the transaction nesting,
// whether a statement inside it failed and why, whether the database failed its integrity check,
// and whether its file could be opened for reading only.
class DbHandle {
 public:
  DbHandle() = default;
  ~DbHandle();
  DbHandle(DbHandle&& other) noexcept { *this = std::move(other); }
  DbHandle& operator=(DbHandle&& other) noexcept;
  DbHandle(const DbHandle&) = delete;
  DbHandle& operator=(const DbHandle&) = delete;

  // Takes ownership of an open connection to `file`, the database file as the program names it
  // (the engine's own name of it when not given), closing the one held before.
  void adopt(sqlite3* db, std::string file = {});
  // Closes the connection (an open transaction is rolled back by the engine). While a lock wait
  // is in progress on this thread (LockWaitPass::inProgress) no connection is closed or replaced,
  // by these or by a move: the refusal is reported (onRefusedClose) and the handle stays as it
  // was. A handle destroyed then closes its connection, unless it is the waiting one.
  void reset();

  sqlite3* get() const { return db_; }
  bool empty() const { return db_ == nullptr; }
  explicit operator bool() const { return db_ != nullptr; }
  // The database file of the connection: the reports of its failures name it.
  const std::string& file() const { return file_; }

  // True while the engine waits inside a statement of this connection for another connection's
  // lock and the windows paint meanwhile (LockWaitPass): nothing may use it, nor any other
  // connection of that thread, then.
  bool inItsLockWait() const;
  // Who tells the clerk and the log that a close or a replacement of a connection during a lock
  // wait was refused (the data layer, which makes connections wait).
  static void onRefusedClose(void (*report)(DbHandle& connection));

  // Prepared statements kept for reuse while the connection lives (finalized on reset).
  std::unordered_map<std::string, sqlite3_stmt*>& statementCache() { return cache_; }

  int txDepth = 0;        // nesting of SQLINICIATRANSACTION on this connection
  bool txFailed = false;  // a statement inside the open transaction failed
  // The engine code of the first failure reported with its box on this connection since its last
  // transaction began (the begin's and the commit's own included); 0 when none. Kept after the
  // transaction ends, so that its writer can tell why it was refused whatever failed meanwhile
  // on other connections.
  int txFailure = 0;
  bool damaged = false;   // the integrity check at open did not answer "ok"
  bool readOnly = false;  // the file (or its folder, or its disk) takes no writes

 private:
  // False, after reporting it, when the connection may not be let go now (a lock wait is in
  // progress on this thread).
  bool mayLetGo();
  void close();
  void finalizeAll();
  sqlite3* db_ = nullptr;
  std::string file_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace rd
