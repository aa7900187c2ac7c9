#include "core/app/db_handle.h"

#include <atomic>
#include <utility>

namespace rd {
namespace {

// The connection whose statement waits for a lock while the windows paint; only the windows'
// thread sets it, any thread may ask.
std::atomic<sqlite3*> waitingConnection{nullptr};
// The same, for the thread that passes the events of that wait: what runs there meanwhile.
thread_local sqlite3* waitingHere = nullptr;

void (*refusedCloseReport)(DbHandle&) = nullptr;

}  // namespace

LockWaitPass::LockWaitPass(sqlite3* db)
    : outer_(waitingConnection.exchange(db)), outerHere_(std::exchange(waitingHere, db)) {}

LockWaitPass::~LockWaitPass() {
  waitingConnection = outer_;
  waitingHere = outerHere_;
}

sqlite3* LockWaitPass::inProgress() {
  return waitingHere;
}

bool DbHandle::inItsLockWait() const {
  return db_ && db_ == waitingConnection.load();
}

void DbHandle::onRefusedClose(void (*report)(DbHandle& connection)) {
  refusedCloseReport = report;
}

bool DbHandle::mayLetGo() {
  if (!db_ || !LockWaitPass::inProgress()) return true;
  if (refusedCloseReport) refusedCloseReport(*this);
  return false;
}

DbHandle::~DbHandle() {
  // A handle that goes away cannot keep its connection: it is closed, unless it is the one whose
  // statement waits below, which the engine is in the middle of (refused, as a reset is).
  if (!inItsLockWait() || mayLetGo()) close();
}

DbHandle& DbHandle::operator=(DbHandle&& other) noexcept {
  if (this != &other && mayLetGo() && other.mayLetGo()) {
    close();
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
  close();
  db_ = db;
  const char* engineName = db && file.empty() ? sqlite3_db_filename(db, "main") : nullptr;
  file_ = engineName ? engineName : std::move(file);
}

void DbHandle::finalizeAll() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  cache_.clear();
}

void DbHandle::reset() {
  if (mayLetGo()) close();
}

void DbHandle::close() {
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
