#include "core/app/db_handle.h"

namespace rd {

DbHandle& DbHandle::operator=(DbHandle&& other) noexcept {
  if (this != &other) {
    reset();
    db_ = other.db_;
    file_ = std::move(other.file_);
    cache_ = std::move(other.cache_);
    txDepth = other.txDepth;
    txFailed = other.txFailed;
    txFailure = other.txFailure;
    damaged = other.damaged;
    readOnly = other.readOnly;
    other.db_ = nullptr;
    other.file_.clear();
    other.cache_.clear();
    other.txDepth = 0;
    other.txFailed = false;
    other.txFailure = 0;
    other.damaged = false;
    other.readOnly = false;
  }
  return *this;
}

void DbHandle::adopt(sqlite3* db, std::string file) {
  reset();
  db_ = db;
  const char* engineName = db && file.empty() ? sqlite3_db_filename(db, "main") : nullptr;
  file_ = engineName ? engineName : std::move(file);
}

void DbHandle::finalizeAll() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  cache_.clear();
}

void DbHandle::reset() {
  finalizeAll();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  file_.clear();
  txDepth = 0;
  txFailed = false;
  txFailure = 0;
  damaged = false;
  readOnly = false;
}

}  // namespace rd
