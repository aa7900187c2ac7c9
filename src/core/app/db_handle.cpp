#include "core/app/db_handle.h"

#include <atomic>

namespace rd {
namespace {

// The connection whose statement waits for a lock while the windows paint; only the windows'
// thread sets it, any thread may ask.
std::atomic<sqlite3*> waitingConnection{nullptr};

void (*refusedCloseReport)(DbHandle&) = nullptr;

}  // namespace

LockWaitPass::LockWaitPass(sqlite3* db) : outer_(waitingConnection.exchange(db)) {}

LockWaitPass::~LockWaitPass() {
  waitingConnection = outer_;
}

bool DbHandle::inItsLockWait() const {
  return db_ && db_ == waitingConnection.load();
}

void DbHandle::onRefusedClose(void (*report)(DbHandle& connection)) {
  refusedCloseReport = report;
}

bool DbHandle::mayLetGo() {
  if (!inItsLockWait()) return true;
  if (refusedCloseReport) refusedCloseReport(*this);
  return false;
}

DbHandle& DbHandle::operator=(DbHandle&& other) noexcept {
  if (this != &other && mayLetGo() && other.mayLetGo()) {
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
  if (!mayLetGo()) {
    sqlite3_close_v2(db);
    return;
  }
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
  if (!mayLetGo()) return;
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
