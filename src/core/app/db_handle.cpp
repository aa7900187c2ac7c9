#include "core/app/db_handle.h"

namespace rd {

DbHandle& DbHandle::operator=(DbHandle&& other) noexcept {
  if (this != &other) {
    reset();
    db_ = other.db_;
    cache_ = std::move(other.cache_);
    txDepth = other.txDepth;
    txFailed = other.txFailed;
    damaged = other.damaged;
    readOnly = other.readOnly;
    other.db_ = nullptr;
    other.cache_.clear();
    other.txDepth = 0;
    other.txFailed = false;
    other.damaged = false;
    other.readOnly = false;
  }
  return *this;
}

void DbHandle::adopt(sqlite3* db) {
  reset();
  db_ = db;
}

void DbHandle::finalizeAll() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  cache_.clear();
}

void DbHandle::reset() {
  finalizeAll();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  txDepth = 0;
  txFailed = false;
  damaged = false;
  readOnly = false;
}

}  // namespace rd
