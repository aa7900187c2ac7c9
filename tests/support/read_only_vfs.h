#pragma once

// Database files that open for reading only, as a file without write permission, on a read-only
// folder or disk does (the tests run as root, whom permissions do not stop). While an object
// lives, the engine's default file system is wrapped: a main database file among `files` is
// opened read-only whatever the program asks, and the engine reports it so
// (sqlite3_db_readonly); every other file and call goes to the file system as before. One object
// at a time.

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace rdtest {

class ReadOnlyDatabases {
 public:
  explicit ReadOnlyDatabases(std::vector<std::string> files) {
    for (const std::string& f : files) files_.push_back(std::filesystem::weakly_canonical(f));
    base_ = sqlite3_vfs_find(nullptr);
    self_ = this;
    vfs_ = *base_;
    vfs_.zName = "rd_test_solo_lectura";
    vfs_.pNext = nullptr;
    vfs_.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
      if (name && (flags & SQLITE_OPEN_MAIN_DB) && self_ && self_->readOnly(name))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
      return base_->xOpen(base_, name, file, flags, out);
    };
    // The file system's own calls may read its private data through the object they are given:
    // each goes to it with its own.
    vfs_.xDelete = [](sqlite3_vfs*, const char* n, int s) { return base_->xDelete(base_, n, s); };
    vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) {
      return base_->xAccess(base_, n, f, r);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
      return base_->xFullPathname(base_, n, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs*, const char* n) { return base_->xDlOpen(base_, n); };
    vfs_.xDlError = [](sqlite3_vfs*, int n, char* m) { base_->xDlError(base_, n, m); };
    vfs_.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return base_->xDlSym(base_, h, s); };
    vfs_.xDlClose = [](sqlite3_vfs*, void* h) { base_->xDlClose(base_, h); };
    vfs_.xRandomness = [](sqlite3_vfs*, int n, char* out) {
      return base_->xRandomness(base_, n, out);
    };
    vfs_.xSleep = [](sqlite3_vfs*, int us) { return base_->xSleep(base_, us); };
    vfs_.xCurrentTime = [](sqlite3_vfs*, double* t) { return base_->xCurrentTime(base_, t); };
    vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* m) {
      return base_->xGetLastError(base_, n, m);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
      return base_->xCurrentTimeInt64(base_, t);
    };
    vfs_.xSetSystemCall = [](sqlite3_vfs*, const char* n, sqlite3_syscall_ptr p) {
      return base_->xSetSystemCall(base_, n, p);
    };
    vfs_.xGetSystemCall = [](sqlite3_vfs*, const char* n) {
      return base_->xGetSystemCall(base_, n);
    };
    vfs_.xNextSystemCall = [](sqlite3_vfs*, const char* n) {
      return base_->xNextSystemCall(base_, n);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~ReadOnlyDatabases() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
    self_ = nullptr;
  }
  ReadOnlyDatabases(const ReadOnlyDatabases&) = delete;
  ReadOnlyDatabases& operator=(const ReadOnlyDatabases&) = delete;

 private:
  bool readOnly(const char* name) const {
    const std::filesystem::path file = std::filesystem::weakly_canonical(name);
    return std::find(files_.begin(), files_.end(), file) != files_.end();
  }

  // Static, so that a connection still open when the object ends finds its file system whole.
  static inline sqlite3_vfs* base_ = nullptr;
  static inline ReadOnlyDatabases* self_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  std::vector<std::filesystem::path> files_;
};

}  // namespace rdtest
