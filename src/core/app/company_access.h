#pragma once

// Which companies the logged-in user may open, by the rights the login read into the
// application object: every company, or only those of the user's list.

#include <string>
#include <vector>

namespace rd {

// May the user open the company of that folder: every company when lNoSelEmp is false, else
// only those of `allowed` (folder names compared trimmed and upper-cased).
bool SELECCIONAEMPRESA_ACCEDEAEMPRESA(const std::vector<std::string>& allowed,
                                      const std::string& folder);

}  // namespace rd
