#include "kit/ini/ini_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "data/value/cp1252.h"

namespace kit {
namespace {

constexpr std::size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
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
    lines_.push_back("[" + std::string(trim(section)) + "]");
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
  const auto temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << rd::utf8ToCp1252(text());
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (!ec) return true;
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return false;
}

std::string iniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view fallback) {
  return IniFile::load(file).get(section, key, fallback);
}

bool iniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value) {
  auto ini = IniFile::load(file);
  ini.set(section, key, value);
  return ini.save(file);
}

}  // namespace kit
