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

// What a temporary's name tells (its engine's suffix left aside): the name of the file it
// replaces, the process that writes it and the workstation of that process, empty for the names
// earlier versions gave.
struct TemporaryName {
  std::string_view base;
  pid_t pid = 0;
  std::string_view workstation;
};

// The process number written as 1 to 9 digits, 0 for anything else.
pid_t processNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The bytes a workstation's name keeps as they are (in any locale).
bool keptInWorkstation(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// True for a workstation written as thisWorkstation() writes one.
bool isWorkstation(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '%') {
      if (i + 2 >= name.size() || !isHexDigit(name[i + 1]) || !isHexDigit(name[i + 2]))
        return false;
      i += 2;
    } else if (!keptInWorkstation(c)) {
      return false;
    }
  }
  return true;
}

// "<base>.<pid>@<workstation>.tmp", or an earlier version's "<base>.<pid>.tmp", with or without
// one of the engine's suffixes; false for any other name.
bool parseTemporary(std::string_view fileName, TemporaryName& out) {
  std::string_view name = withoutCompanion(fileName);
  if (!name.ends_with(".tmp")) return false;
  name.remove_suffix(4);
  const std::size_t at = name.rfind('@');
  if (at != std::string_view::npos && isWorkstation(name.substr(at + 1))) {
    const std::size_t dot = name.rfind('.', at);
    if (dot != std::string_view::npos && dot > 0) {
      out = {name.substr(0, dot), processNumber(name.substr(dot + 1, at - dot - 1)),
             name.substr(at + 1)};
      if (out.pid > 0) return true;
    }
  }
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  out = {name.substr(0, dot), processNumber(name.substr(dot + 1)), {}};
  return out.pid > 0;
}

std::string hostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
  return name;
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

const std::string& thisWorkstation() {
  static const std::string workstation = [] {
    std::string written;
    for (char c : hostName()) {
      if (keptInWorkstation(c)) {
        written += c;
      } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        written += {'%', kHex[byte >> 4], kHex[byte & 15]};
      }
    }
    return written;
  }();
  return workstation;
}

fs::path temporaryBeside(const fs::path& file, pid_t pid, const std::string& workstation) {
  const fs::path plain = withoutTrailingSeparator(file);
  return plain.parent_path() /
         (plain.filename().string() + "." + std::to_string(pid) + "@" + workstation + ".tmp");
}

fs::path temporaryBeside(const fs::path& file) {
  return temporaryBeside(file, ::getpid(), thisWorkstation());
}

bool isTemporary(const fs::path& file) {
  const std::string name = withoutTrailingSeparator(file).filename().string();
  TemporaryName temporary;
  return parseTemporary(name, temporary) && !temporary.workstation.empty();
}

bool unchangedFor(const fs::path& file, std::chrono::seconds age) {
  const auto since = fs::file_time_type::clock::now() - age;
  std::error_code ec;
  const auto changed = fs::last_write_time(file, ec);
  if (ec || changed > since) return false;
  if (!fs::is_directory(fs::symlink_status(file, ec))) return !ec;
  // What a link inside leads to is not part of the folder.
  for (fs::recursive_directory_iterator it(file, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code timeError;
    if (it->is_symlink(timeError)) continue;
    const auto inside = fs::last_write_time(it->path(), timeError);
    if (timeError || inside > since) return false;
  }
  return !ec;
}

void removeTemporary(const fs::path& temporary) {
  std::error_code ignored;
  fs::remove(temporary, ignored);
  for (const char* suffix : kCompanions) fs::remove(temporary.string() + suffix, ignored);
}

void removeStaleTemporaries(const fs::path& file,
                            const std::function<bool(const fs::path&)>& earlierFolder) {
  const fs::path plain = withoutTrailingSeparator(file);
  const std::string base = plain.filename().string();
  const fs::path folder = plain.parent_path().empty() ? fs::path(".") : plain.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    TemporaryName temporary;
    if (!parseTemporary(name, temporary) || temporary.base != base) continue;
    std::error_code typeError;
    const fs::file_type type = it->symlink_status(typeError).type();
    const bool isFolder = type == fs::file_type::directory;
    if (typeError || (!isFolder && type != fs::file_type::regular)) continue;  // no write makes one
    const bool left =
        !temporary.workstation.empty()
            ? temporary.workstation == thisWorkstation() && processEnded(temporary.pid)
            : processEnded(temporary.pid) &&
                  (!isFolder || (earlierFolder && earlierFolder(it->path()))) &&
                  unchangedFor(it->path(), kEarlierLeftoverAge);
    if (!left) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

std::vector<LeftBehind> temporariesLeftBehind(const fs::path& folder) {
  std::vector<LeftBehind> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    TemporaryName temporary;
    if (withoutCompanion(name) != name || !parseTemporary(name, temporary)) continue;
    // An earlier version's name tells no workstation: its process is looked for here alone.
    const bool ours = temporary.workstation.empty() || temporary.workstation == thisWorkstation();
    if (ours && processEnded(temporary.pid))
      found.push_back({it->path(), folder / std::string(temporary.base)});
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
