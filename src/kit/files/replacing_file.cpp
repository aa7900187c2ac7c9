#include "kit/files/replacing_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

namespace kit {
namespace {

namespace fs = std::filesystem;

// The file name without a trailing separator ("a/b/" is "a/b").
fs::path withoutTrailingSeparator(const fs::path& file) {
  return file.has_filename() ? file : file.parent_path();
}

// What a database engine that writes a temporary keeps beside it while it writes.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// `name` without the companion suffix it ends in, if any.
std::string_view withoutCompanion(std::string_view name) {
  for (std::string_view suffix : kCompanions)
    if (name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
  return name;
}

// The process number of a temporary of `base` ("<base>.<pid>.tmp", or one of its companions),
// or 0 for any other name.
pid_t temporaryOwner(const std::string& fileName, const std::string& base) {
  const std::string_view name = withoutCompanion(fileName);
  const std::string_view tail = ".tmp";
  if (name.size() <= base.size() + 1 + tail.size() || name.compare(0, base.size(), base) != 0 ||
      name[base.size()] != '.' || !name.ends_with(tail))
    return 0;
  const std::string_view digits =
      name.substr(base.size() + 1, name.size() - base.size() - 1 - tail.size());
  if (digits.empty() || digits.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// The name up to the last "." of a temporary's name ("<base>" of "<base>.<pid>.tmp"), "" for
// a name of another form.
std::string temporaryBase(const std::string& fileName) {
  const std::string_view name = withoutCompanion(fileName);
  if (!name.ends_with(".tmp")) return {};
  const std::size_t dot = name.rfind('.', name.size() - 5);
  if (dot == std::string_view::npos || dot == 0) return {};
  return std::string(name.substr(0, dot));
}

bool processEnded(pid_t pid) {
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool flushToDisk(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// Renames `from` to `to` only when `to` does not exist, in one step. A file system that cannot
// refuse in the rename itself gets a hard link, which fails on an existing name just as well; one
// without hard links gets a check before the rename.
std::error_code renameNoReplace(const fs::path& from, const fs::path& to) {
  auto lastError = [] { return std::error_code(errno, std::generic_category()); };
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return lastError();
  if (::link(from.c_str(), to.c_str()) == 0) {
    std::error_code ignored;
    fs::remove(from, ignored);
    return {};
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return lastError();
  std::error_code ec;
  if (fs::exists(to, ec)) return std::make_error_code(std::errc::file_exists);
  fs::rename(from, to, ec);
  return ec;
}

}  // namespace

fs::path temporaryBeside(const fs::path& file) {
  const fs::path plain = withoutTrailingSeparator(file);
  return plain.parent_path() /
         (plain.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
}

bool isTemporary(const fs::path& file) {
  const std::string name = withoutTrailingSeparator(file).filename().string();
  const std::string base = temporaryBase(name);
  return !base.empty() && temporaryOwner(name, base) > 0;
}

void removeTemporary(const fs::path& temporary) {
  std::error_code ignored;
  fs::remove(temporary, ignored);
  for (const char* suffix : kCompanions) fs::remove(temporary.string() + suffix, ignored);
}

void removeStaleTemporaries(const fs::path& file) {
  const fs::path plain = withoutTrailingSeparator(file);
  const std::string base = plain.filename().string();
  const fs::path folder = plain.parent_path().empty() ? fs::path(".") : plain.parent_path();
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = temporaryOwner(it->path().filename().string(), base);
    if (pid <= 0 || !processEnded(pid)) continue;
    std::error_code timeError;
    const auto changed = fs::last_write_time(it->path(), timeError);
    if (timeError || now - changed < std::chrono::minutes(1)) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

std::vector<LeftBehind> temporariesLeftBehind(const fs::path& folder) {
  std::vector<LeftBehind> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string base = temporaryBase(name);
    if (base.empty() || withoutCompanion(name) != name) continue;
    const pid_t pid = temporaryOwner(name, base);
    if (pid > 0 && processEnded(pid)) found.push_back({it->path(), folder / base});
  }
  return found;
}

ReplacingFile::ReplacingFile(fs::path file) : file_(std::move(file)) {
  removeStaleTemporaries(file_);
  temporary_ = temporaryBeside(file_);
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) removeTemporary(temporary_);
}

bool ReplacingFile::commit(bool durable, std::error_code* error) {
  return finish(file_, durable, true, error);
}

bool ReplacingFile::commitNew(bool durable, std::error_code* error) {
  return finish(file_, durable, false, error);
}

bool ReplacingFile::commitInstead(const fs::path& other, bool durable, std::error_code* error) {
  return finish(other, durable, true, error);
}

bool ReplacingFile::finish(const fs::path& target, bool durable, bool replace,
                           std::error_code* error) {
  std::error_code ec;
  if (durable && !flushToDisk(temporary_)) ec = std::error_code(errno, std::generic_category());
  if (!ec && replace) fs::rename(temporary_, target, ec);
  if (!ec && !replace) ec = renameNoReplace(temporary_, target);
  if (ec) {
    if (error) *error = ec;
    removeTemporary(temporary_);
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace kit
