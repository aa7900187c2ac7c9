#include "kit/ini/ini_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "kit/files/replacing_file.h"
#include "value/cp1252.h"

namespace kit {
namespace {

constexpr std::size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Names are compared as the profile functions do: without regard to case, accented letters
// included ("SECCIÓN" names "Sección"). The text is UTF-8; the letters of Windows-1252 fold.
std::string foldCase(std::string_view utf8) {
  std::string out = rd::utf8ToCp1252(utf8);
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
      ch = static_cast<char>(c + 32);
    else if (c == 0x8A || c == 0x8C || c == 0x8E)
      ch = static_cast<char>(c + 16);  // Š Œ Ž
    else if (c == 0x9F)
      ch = static_cast<char>(0xFF);  // Ÿ
  }
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return foldCase(a) == foldCase(b);
}

// The name of a "[Section]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  const auto t = trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  if (close == npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

bool isComment(std::string_view t) {
  return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// The key of a "Key=Value" line, or nothing.
std::optional<std::string_view> keyName(std::string_view line) {
  const auto t = trim(line);
  if (t.empty() || isComment(t) || t.front() == '[') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == npos) return std::nullopt;
  return trim(t.substr(0, eq));
}

}  // namespace

IniFile IniFile::load(const std::filesystem::path& file) {
  IniFile ini;
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (!in || (exists && !std::filesystem::is_regular_file(file, ec))) {
    ini.unreadable_ = exists;
    return ini;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string utf8 = rd::cp1252ToUtf8(buffer.str());
  std::size_t start = 0;
  while (start < utf8.size()) {
    auto end = utf8.find('\n', start);
    if (end == npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines_.push_back(std::move(line));
    start = end + 1;
  }
  return ini;
}

std::size_t IniFile::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i]);
    if (name && equalsNoCase(*name, trim(section))) return i;
  }
  return npos;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
  for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
    const auto name = keyName(lines_[i]);
    if (name && equalsNoCase(*name, trim(key))) return i;
  }
  return npos;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
    if (keyName(lines_[i])) end = i + 1;
  }
  return end;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const auto header = findSection(section);
  if (header == npos) return std::nullopt;
  const auto at = findKey(header, key);
  if (at == npos) return std::nullopt;
  const std::string_view line = lines_[at];
  return std::string(trim(line.substr(line.find('=') + 1)));
}

std::string IniFile::get(std::string_view section, std::string_view key,
                         std::string_view fallback) const {
  auto value = get(section, key);
  return value ? *value : std::string(fallback);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  auto header = findSection(section);
  if (header == npos) {
    if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
      // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    lines_.push_back("[" + std::string(trim(section)) + "]");
#pragma GCC diagnostic pop
    header = lines_.size() - 1;
  }
  const auto at = findKey(header, key);
  if (at != npos) {
    const std::string_view line = lines_[at];
    lines_[at] = std::string(line.substr(0, line.find('=') + 1)) + std::string(value);
    return;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)),
                std::string(trim(key)) + "=" + std::string(value));
}

std::string IniFile::text() const {
  std::string out;
  for (const auto& line : lines_) out += line + "\r\n";
  return out;
}

bool IniFile::save(const std::filesystem::path& file) const {
  if (unreadable_) return false;
  ReplacingFile out(file);
  {
    std::ofstream stream(out.temporary(), std::ios::binary | std::ios::trunc);
    if (!stream) return false;
    stream << rd::utf8ToCp1252(text());
    stream.flush();
    if (!stream) return false;
  }
  return out.commit(/*durable=*/false);
}

namespace {

// Holds an exclusive lock for one read-modify-write of a settings file, so that two processes
// writing different keys of one file both keep their key. The lock is taken on a hidden file
// beside it (".Parametros.Ini.lock"), which is never replaced: the settings file itself is
// replaced by a rename at every write.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file) {
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    const auto lockFile = file.parent_path() / ("." + file.filename().string() + ".lock");
#pragma GCC diagnostic pop
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;  // a folder we cannot write: the write itself will fail too
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

bool iniUpdate(const std::filesystem::path& file, const std::function<void(IniFile&)>& change) {
  FileLock lock(file);
  auto ini = IniFile::load(file);
  change(ini);
  return ini.save(file);
}

std::string iniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view fallback) {
  return IniFile::load(file).get(section, key, fallback);
}

bool iniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value) {
  return iniUpdate(file, [&](IniFile& ini) { ini.set(section, key, value); });
}

}  // namespace kit
