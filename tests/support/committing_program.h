#pragma once

// Another program that writes to a database file all the while, as another workstation does: it
// prepares the file once, then commits the same transaction again and again, a pause apart, on a
// thread and a connection of its own, without waiting for the disk, until the object ends.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace rdtest {

class CommittingProgram {
 public:
  CommittingProgram(const std::string& file, const std::string& prepare,
                    const std::string& transaction,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(5)) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_busy_timeout(db_, 60000);
    sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    prepared_ = sqlite3_exec(db_, prepare.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    thread_ = std::thread([this, transaction, pause] {
      while (!stop_) {
        if (sqlite3_exec(db_, transaction.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
          ++commits_;
        else if (!sqlite3_get_autocommit(db_))
          sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        std::this_thread::sleep_for(pause);
      }
    });
  }
  ~CommittingProgram() {
    stop_ = true;
    thread_.join();
    sqlite3_close(db_);
  }
  CommittingProgram(const CommittingProgram&) = delete;
  CommittingProgram& operator=(const CommittingProgram&) = delete;

  bool prepared() const { return prepared_; }
  int commits() const { return commits_; }

 private:
  sqlite3* db_ = nullptr;
  bool prepared_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> commits_{0};
  std::thread thread_;
};

}  // namespace rdtest
