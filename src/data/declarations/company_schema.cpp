#include "data/declarations/company_schema.h"

#include <algorithm>

#include "core/app/app_gral.h"
#include "data/declarations/declarations.h"
#include "value/cp1252.h"

namespace rd {
namespace {

// Sort key of a description: Windows-1252 letters folded to lower case without accents; "ñ"
// becomes "n" followed by a character above every letter, so it sorts between "n" and "o".
std::string sortKey(const std::string& utf8) {
  static const std::string kFrom =
      "\xE1\xE0\xE2\xE4\xC1\xC0\xC2\xC4\xE9\xE8\xEA\xEB\xC9\xC8\xCA\xCB"
      "\xED\xEC\xEE\xEF\xCD\xCC\xCE\xCF\xF3\xF2\xF4\xF6\xD3\xD2\xD4\xD6"
      "\xFA\xF9\xFB\xFC\xDA\xD9\xDB\xDC";
  static const std::string kTo = "aaaaaaaaeeeeeeeeiiiiiiiioooooooouuuuuuuu";
  std::string key;
  for (char c : utf8ToCp1252(utf8)) {
    if (c == '\xF1' || c == '\xD1') {
      key += "n\x7F";
    } else if (const auto at = kFrom.find(c); at != std::string::npos) {
      key += kTo[at];
    } else {
      key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return key;
}

}  // namespace

bool descriptionLess(const std::string& a, const std::string& b) {
  return sortKey(a) < sortKey(b);
}

void loadStartupDictionary() {
  AppGral& app = oApp();
  app.lLlenandoDicc = true;
  if (app.aDicc.empty()) {
    VERIFICAESTRUCTURA();
    std::stable_sort(app.aActual.begin(), app.aActual.end(),
                     [](const DiccTable& a, const DiccTable& b) {
                       return descriptionLess(a.Descrip, b.Descrip);
                     });
  }
  app.lLlenandoDicc = false;
}

SchemaCheck openCompanyDatabases(bool newCompany) {
  AppGral& app = oApp();
  app.aDicc.clear();
  app.aActual.clear();
  VERIFICAESTRUCTURA();
  if (app.lAsientos) MODICONT2();
  return SQLVERIFICADB(newCompany);
}

}  // namespace rd
