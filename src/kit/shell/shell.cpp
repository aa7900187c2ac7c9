/*
 * Decides whether a target may be handed to the desktop's opener, and finds that opener among the
 * absolute PATH folders. openWithAssociatedProgram passes http(s) and mailto addresses, refuses
 * other schemes, and needs anything else to exist on disk. It then either asks the Opener
 * installed with setOpener, kept in one function-local static, or looks up xdg-open outside the
 * current folder and follows it with startAndFollow. findProgramInPath uses isWithin to drop
 * folders under untrusted ones, and fileNameOfTitle and executablePath stand alone.
 */
#include "kit/shell/shell.h"

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

namespace kit {
namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool hasScheme(const std::string& target) {
  auto colon = target.find(':');
  // Scheme characters exclude '/', so a relative path such as "notes/a:b" is no scheme, while
  // "abc:def" is one.
  if (colon == std::string::npos || colon < 2) return false;  // "C:" style or no scheme
  return std::all_of(target.begin(), target.begin() + colon, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

namespace fs = std::filesystem;

// True when `folder` is `base` or lies below it.
bool isWithin(const fs::path& folder, const fs::path& base) {
  // Compares whole path elements, not text: /opt/data/x lies within /opt/data, but /opt/database
  // does not, since "database" differs from "data".
  auto f = folder.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // the trailing separator of a folder name
    if (f == folder.end() || *f != *b) return false;
  }
  return true;
}

// Empty until setOpener installs one, and an empty function again after setOpener({}).
Opener& installedOpener() {
  static Opener opener;
  return opener;
}

}  // namespace

void setOpener(Opener opener) {
  installedOpener() = std::move(opener);
}

std::string executablePath() {
  std::error_code ec;
  // On Linux this link names the running binary; any error gives "".
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string findProgramInPath(const std::vector<std::string>& names,
                              const std::vector<std::string>& untrusted) {
  const char* env = std::getenv("PATH");
  if (!env) return "";
  std::error_code ec;
  std::vector<fs::path> excluded;
  // Resolved like the PATH entries so that a symlinked or ".."-spelled path to the same folder
  // still matches.
  for (const std::string& u : untrusted)
    if (!u.empty()) excluded.push_back(fs::weakly_canonical(fs::path(u), ec));
  std::vector<fs::path> folders;
  std::stringstream list(env);
  for (std::string entry; std::getline(list, entry, ':');) {
    if (entry.empty() || entry.front() != '/') continue;  // relative entries mean the cwd
    const fs::path folder = fs::weakly_canonical(fs::path(entry), ec);
    if (ec) continue;
    if (std::any_of(excluded.begin(), excluded.end(),
                    [&](const fs::path& e) { return isWithin(folder, e); }))
      continue;
    folders.push_back(folder);
  }
  // The order of `names` comes before PATH order: with names {a, b}, an `a` in the last folder
  // wins over a `b` in the first.
  for (const std::string& name : names) {
    for (const fs::path& folder : folders) {
      const fs::path candidate = folder / name;
      // Directories are skipped, and X_OK requires execute permission for this process.
      if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate.string();
    }
  }
  return "";
}

std::string fileNameOfTitle(const std::string& title, std::size_t maxChars) {
  std::string clean;
  for (unsigned char c : title) {
    if (c < 32 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos)
      continue;
    clean += static_cast<char>(c);
  }
  // The search restarts from the front after each cut, so "...." becomes "" and "a...b" becomes
  // "a.b".
  for (auto at = clean.find(".."); at != std::string::npos; at = clean.find(".."))
    clean.erase(at, 2);
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx) and stops at the lead byte
  // of character maxChars+1. With maxChars 2, "aéb" keeps "aé" and never splits é's two bytes.
  std::size_t chars = 0, end = 0;
  for (; end < clean.size(); ++end) {
    if ((static_cast<unsigned char>(clean[end]) & 0xC0) != 0x80 && chars++ == maxChars) break;
  }
  clean.erase(end);
  return clean;
}

bool isWebAddress(const std::string& target) {
  return (startsWithNoCase(target, "http://") && target.size() > 7) ||
         (startsWithNoCase(target, "https://") && target.size() > 8);
}

void openWithAssociatedProgram(const std::string& target, Outcome outcome) {
  if (!outcome) outcome = [](bool) {};
  if (target.empty()) return outcome(false);
  std::string arg = target;
  if (isWebAddress(target) || startsWithNoCase(target, "mailto:")) {
    // accepted as it stands
  } else if (hasScheme(target)) {
    return outcome(false);  // other schemes (file:, javascript:, smb:, ...) are refused
  } else {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) return outcome(false);
    // Only the argument for xdg-open is changed; an installed opener gets `target` unchanged.
    if (arg.front() == '-') arg = "./" + arg;  // never read as an option of the opener
  }
  // The installed opener's answer is told at once, with nothing started.
  if (installedOpener()) return outcome(installedOpener()(target));
  // Never an opener that the current folder (the data root) supplies.
  std::error_code ec;
  const std::string opener = findProgramInPath({"xdg-open"}, {fs::current_path(ec).string()});
  if (opener.empty()) return outcome(false);
  startAndFollow(opener, {arg}, std::move(outcome));
}

}  // namespace kit
