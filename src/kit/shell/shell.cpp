#include "kit/shell/shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

extern char** environ;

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
  if (colon == std::string::npos || colon < 2) return false;  // "C:" style or no scheme
  return std::all_of(target.begin(), target.begin() + colon, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

bool isWebAddress(const std::string& target) {
  return (startsWithNoCase(target, "http://") && target.size() > 7) ||
         (startsWithNoCase(target, "https://") && target.size() > 8);
}

bool startDetached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  // Reap the child when it ends so that it never lingers as a zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool openWithAssociatedProgram(const std::string& target) {
  if (target.empty()) return false;
  std::string arg = target;
  if (isWebAddress(target) || startsWithNoCase(target, "mailto:")) {
    // accepted as it stands
  } else if (hasScheme(target)) {
    return false;  // other schemes (file:, javascript:, smb:, ...) are refused
  } else {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) return false;
    if (arg.front() == '-') arg = "./" + arg;  // never read as an option of the opener
  }
  return startDetached("xdg-open", {arg});
}

}  // namespace kit
