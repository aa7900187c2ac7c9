#pragma once

// What the table screens ask of the user's rights. The shell, which owns the login, the
// permissions and the company list, installs the answers at start-up; the forms never include
// the shell. Without an installed answer every option is allowed (a point without a stored
// permission is allowed) and every company folder under the data root may be opened.

#include <functional>
#include <string>
#include <vector>

namespace rd {

// Whether the logged-in user may run the menu option of a permission point ("TCar", "TCat").
using OptionPermission = std::function<bool(const std::string& point)>;
void setOptionPermission(OptionPermission permission);
bool mayRunOption(const std::string& point);

// A company the user may open: its CUIT (the folder name under the data root) and its name.
struct CompanyRef {
  std::string cuit;
  std::string name;
};
using CompanyList = std::function<std::vector<CompanyRef>()>;
void setCompanyList(CompanyList list);
// The companies the user may open; by default every folder under the data root that holds
// its own database (<folder>/<folder>.db), named by its folder.
std::vector<CompanyRef> companiesUserMayOpen();

}  // namespace rd
