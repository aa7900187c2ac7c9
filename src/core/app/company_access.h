#pragma once

// Whether a company is open, and which companies the logged-in user may open, by the rights the
// login read into the application object: every company, or only those of the user's list.

#include <string>
#include <vector>

namespace rd {

// A company is open while the working folder (oApp().Path) is a company's: neither empty nor the
// data root, which it is before the first opening, while the company chooser is shown and after
// a company is closed.
bool companyIsOpen();

// May the user open the company of that folder: every company when lNoSelEmp is false, else
// only those of `allowed` (folder names compared trimmed and upper-cased).
bool SELECCIONAEMPRESA_ACCEDEAEMPRESA(const std::vector<std::string>& allowed,
                                      const std::string& folder);

}  // namespace rd
