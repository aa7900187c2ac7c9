#pragma once

// A database whose folder takes no new files, as the engine meets it when it creates the journal
// of a write there (the tests run as root, whom permissions do not stop). While an object lives,
// the creation of the database's "-journal" file is refused as the system refuses it in such a
// folder ("permission denied"), through the engine's own file system: what the engine makes of
// that is its own. One object at a time.

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace rdtest {

class JournalRefused {
 public:
  explicit JournalRefused(const std::filesystem::path& database) {
    journal_ = database.filename().string() + "-journal";
    vfs_ = sqlite3_vfs_find(nullptr);
    open_ = reinterpret_cast<OpenCall>(vfs_->xGetSystemCall(vfs_, "open"));
    vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&refusing));
  }
  ~JournalRefused() {
    vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(open_));
  }
  JournalRefused(const JournalRefused&) = delete;
  JournalRefused& operator=(const JournalRefused&) = delete;

 private:
  using OpenCall = int (*)(const char*, int, int);

  static int refusing(const char* path, int flags, int mode) {
    const std::string_view name(path);
    if ((flags & O_CREAT) && name.size() > journal_.size() && name.ends_with(journal_) &&
        name[name.size() - journal_.size() - 1] == '/') {
      errno = EACCES;
      return -1;
    }
    return open_(path, flags, mode);
  }

  static inline sqlite3_vfs* vfs_ = nullptr;
  static inline OpenCall open_ = nullptr;
  static inline std::string journal_;
};

}  // namespace rdtest
