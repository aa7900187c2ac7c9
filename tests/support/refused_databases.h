#pragma once

// Database files the engine may not open, as a file of mode 000 is for a user without privileges
// (the tests run as root, whom permissions do not stop). While an object lives, the engine's own
// open() of a file among `files` fails with EACCES, for reading and for writing alike, so that
// the engine refuses it as it refuses such a file; every other file opens as before. One object
// at a time.

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace rdtest {

class RefusedDatabases {
 public:
  explicit RefusedDatabases(std::vector<std::string> files) {
    for (const std::string& f : files) files_.push_back(std::filesystem::weakly_canonical(f));
    vfs_ = sqlite3_vfs_find(nullptr);
    original_ = reinterpret_cast<OpenCall>(vfs_->xGetSystemCall(vfs_, "open"));
    self_ = this;
    vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&refusingOpen));
  }
  ~RefusedDatabases() {
    vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(original_));
    self_ = nullptr;
  }
  RefusedDatabases(const RefusedDatabases&) = delete;
  RefusedDatabases& operator=(const RefusedDatabases&) = delete;

 private:
  using OpenCall = int (*)(const char*, int, int);

  static int refusingOpen(const char* name, int flags, int mode) {
    if (self_ && name) {
      const std::filesystem::path file = std::filesystem::weakly_canonical(name);
      for (const std::filesystem::path& refused : self_->files_) {
        if (file != refused) continue;
        errno = EACCES;
        return -1;
      }
    }
    return self_->original_(name, flags, mode);
  }

  static inline RefusedDatabases* self_ = nullptr;
  sqlite3_vfs* vfs_ = nullptr;
  OpenCall original_ = nullptr;
  std::vector<std::filesystem::path> files_;
};

}  // namespace rdtest
