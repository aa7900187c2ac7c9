/*
 * Holds the two answers the shell installs, each in a function-local static, and falls back when
 * none is installed: mayRunOption then allows every point and companiesUserMayOpen scans the data
 * root.
 */
#include "forms/base/access.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/app/app_gral.h"

namespace rd {
namespace {

OptionPermission& optionPermission() {
  static OptionPermission permission;
  return permission;
}

CompanyList& companyList() {
  static CompanyList list;
  return list;
}

// Lists the subfolders of PathRaiz, or of the current directory when it is empty, that hold
// <folder>/<folder>.db, using the folder name as both CUIT and name and sorting by CUIT; a
// directory error stops the scan but keeps what was found.
std::vector<CompanyRef> companyFolders() {
  namespace fs = std::filesystem;
  std::vector<CompanyRef> out;
  std::error_code ec;
  const fs::path root = oApp().PathRaiz.empty() ? fs::path(".") : fs::path(oApp().PathRaiz);
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    const std::string name = it->path().filename().string();
    if (fs::is_regular_file(it->path() / (name + ".db"), ec)) out.push_back({name, name});
  }
  std::sort(out.begin(), out.end(),
            [](const CompanyRef& a, const CompanyRef& b) { return a.cuit < b.cuit; });
  return out;
}

}  // namespace

void setOptionPermission(OptionPermission permission) {
  optionPermission() = std::move(permission);
}

bool mayRunOption(const std::string& point) {
  // An empty function means nothing was installed, so every point passes.
  return !optionPermission() || optionPermission()(point);
}

void setCompanyList(CompanyList list) {
  companyList() = std::move(list);
}

std::vector<CompanyRef> companiesUserMayOpen() {
  return companyList() ? companyList()() : companyFolders();
}

}  // namespace rd
