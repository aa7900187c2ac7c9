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
    other.db_ = nullptr;
    other.cache_.clear();
    other.txDepth = 0;
    other.txFailed = false;
    other.damaged = false;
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
}

sqlite3_stmt* DbHandle::cached(const std::string& sql) {
  if (!db_) return nullptr;
  auto it = cache_.find(sql);
  if (it != cache_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  if (!stmt) return nullptr;  // blank text
  cache_.emplace(sql, stmt);
  return stmt;
}

}  // namespace rd
