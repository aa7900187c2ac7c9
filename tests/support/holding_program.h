#pragma once

// Another program holding a database file for a moment, as another workstation does: a
// connection of its own keeps a transaction open until it lets go, from a thread of its own when
// asked.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

namespace rdtest {

class HoldingProgram {
 public:
  // Whole: no one may even read the file. Reading: it is being read, so others may read it and
  // get ready to write, but none may commit.
  enum class Hold { Whole, Reading };

  explicit HoldingProgram(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~HoldingProgram() {
    letGo();
    sqlite3_close(db_);
  }
  HoldingProgram(const HoldingProgram&) = delete;
  HoldingProgram& operator=(const HoldingProgram&) = delete;

  void hold(Hold how = Hold::Whole) {
    const char* begin =
        how == Hold::Whole ? "BEGIN EXCLUSIVE" : "BEGIN; SELECT count(*) FROM sqlite_master";
    ASSERT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  void release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
  // Holds it from now on and lets go, from a thread of its own, after `moment`.
  void holdFor(std::chrono::milliseconds moment, Hold how = Hold::Whole) {
    hold(how);
    releaser_ = std::thread([this, moment] {
      std::this_thread::sleep_for(moment);
      release();
    });
  }
  void letGo() {
    if (releaser_.joinable()) releaser_.join();
  }

 private:
  sqlite3* db_ = nullptr;
  std::thread releaser_;
};

}  // namespace rdtest
