/*
 * Decides, from the application object's folders and rights, whether a company is open and whether
 * a folder's company may be opened.
 */
#include "core/app/company_access.h"

#include <algorithm>

#include "core/app/app_gral.h"
#include "value/text_case.h"

namespace rd {

bool companyIsOpen() {
  const AppGral& app = oApp();
  return !app.Path.empty() && app.Path != app.PathRaiz;
}

bool SELECCIONAEMPRESA_ACCEDEAEMPRESA(const std::vector<std::string>& allowed,
                                      const std::string& folder) {
  // With lNoSelEmp false every folder is allowed and `allowed` is not read.
  if (!oApp().lNoSelEmp) return true;
  const std::string wanted = asciiUpperTrimmed(folder);
  // Under the restriction, an empty list refuses every folder.
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const std::string& a) { return asciiUpperTrimmed(a) == wanted; });
}

}  // namespace rd
