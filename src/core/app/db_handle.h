#pragma once

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace rd {

// One open SQLite connection, owned by its slot in the application object. Dropping the handle
// (reset or destruction) finalizes its cached statements and closes the database. The handle
// also carries the state the data layer keeps per connection: the transaction nesting and
// whether a statement inside it failed, whether the database failed its integrity check, and
// whether its file could be opened for reading only.
class DbHandle {
 public:
  DbHandle() = default;
  ~DbHandle() { reset(); }
  DbHandle(DbHandle&& other) noexcept { *this = std::move(other); }
  DbHandle& operator=(DbHandle&& other) noexcept;
  DbHandle(const DbHandle&) = delete;
  DbHandle& operator=(const DbHandle&) = delete;

  // Takes ownership of an open connection, closing the one held before.
  void adopt(sqlite3* db);
  // Closes the connection (an open transaction is rolled back by the engine).
  void reset();

  sqlite3* get() const { return db_; }
  bool empty() const { return db_ == nullptr; }
  explicit operator bool() const { return db_ != nullptr; }

  // Prepared statements kept for reuse while the connection lives (finalized on reset).
  std::unordered_map<std::string, sqlite3_stmt*>& statementCache() { return cache_; }

  int txDepth = 0;        // nesting of SQLINICIATRANSACTION on this connection
  bool txFailed = false;  // a statement inside the open transaction failed
  bool damaged = false;   // the integrity check at open did not answer "ok"
  bool readOnly = false;  // the file (or its folder, or its disk) takes no writes

 private:
  void finalizeAll();
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace rd
