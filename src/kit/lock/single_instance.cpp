#include "kit/lock/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/shell/shell.h"

namespace kit {
namespace {

int heldFd = -1;

// FNV-1a, 64 bits: a stable short name for a path.
std::string pathHash(const std::string& path) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : path) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// A folder owned by this user that nobody else may write into.
bool isPrivateFolder(const std::string& dir) {
  struct stat st {};
  if (dir.empty() || lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A private folder of the program's own inside `parent` (made when missing), or "".
std::string ownFolderIn(const std::string& parent, const std::string& name) {
  std::string own = parent + "/" + name;
  mkdir(own.c_str(), 0700);
  return isPrivateFolder(own) ? own : std::string();
}

std::string cacheFolder() {
  std::string cache;
  if (const char* c = std::getenv("XDG_CACHE_HOME"); c && *c == '/') {
    cache = c;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    cache = std::string(home) + "/.cache";
  } else {
    return {};
  }
  mkdir(cache.c_str(), 0700);  // an existing folder is checked below
  if (isPrivateFolder(cache)) return cache;
  // A cache folder the user's group may write (a common umask): a private folder of our own
  // inside it, rather than refusing to start.
  return ownFolderIn(cache, "redovored");
}

// The system's temporary folder is shared by everybody: only a folder there that this user
// made, owns and alone may write serves (another user's folder of the same name is refused).
std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
  std::string own = ownFolderIn(base, "redovored-" + std::to_string(geteuid()));
  if (own.empty() && base != "/tmp")
    own = ownFolderIn("/tmp", "redovored-" + std::to_string(geteuid()));
  return own;
}

std::string lockFolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && isPrivateFolder(run)) return run;
  if (std::string cache = cacheFolder(); !cache.empty()) return cache;
  return temporaryFolder();
}

}  // namespace

std::string singleInstanceLockPath(const std::string& programPath) {
  std::string program = programPath.empty() ? executablePath() : programPath;
  if (char* real = realpath(program.c_str(), nullptr)) {
    program = real;
    std::free(real);
  }
  std::string dir = lockFolder();
  if (dir.empty() || program.empty()) return {};
  return dir + "/redovored-" + pathHash(program) + ".lock";
}

bool acquireSingleInstance(const std::string& programPath) {
  if (heldFd >= 0) return true;
  std::string path = singleInstanceLockPath(programPath);
  // Without any place for the lock nothing says another copy runs: this one goes on unguarded.
  if (path.empty()) return true;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  heldFd = fd;
  return true;
}

void releaseSingleInstance() {
  if (heldFd < 0) return;
  flock(heldFd, LOCK_UN);
  close(heldFd);
  heldFd = -1;
}

}  // namespace kit
