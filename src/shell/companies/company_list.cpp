#include "shell/companies/company_list.h"

#include <algorithm>
#include <filesystem>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/settings/ini_values.h"
#include "forms/base/form_base.h"
#include "forms/base/migration_notice.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "shell/login/users.h"
#include "value/text_case.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

void mainStatus(const std::string& text) {
  const std::string main = kit::mainWindow();
  if (!main.empty()) KXSETPROPERTY(main, "StatusBar", "Item", Value(1), Value(text));
}

}  // namespace

int& companyListUser() {
  static int user = -1;
  return user;
}

void armaTablaEmpresas() {
  AppGral& app = oApp();
  app.TablaEmpresas.clear();
  for (std::size_t i = 0; i < app.TablaArchivos.size(); ++i) {
    const auto& row = app.TablaArchivos[i];
    app.TablaEmpresas.push_back({row[kEmpCuit], row[kEmpNombre], Value(std::to_string(i + 1))});
  }
}

std::vector<std::vector<Value>>& CARGA_TABLAARCHIVOS() {
  AppGral& app = oApp();
  app.TablaArchivos.clear();
  app.TablaEmpresas.clear();
  // The title names the open company until another one is opened: windows that reload the list
  // (the company parameters, the users) leave that company open. Only the chooser, with no
  // company open, starts from an empty title (it reads the one used last back from the settings).
  if (!companyIsOpen()) app.TituloAplicacion.clear();
  // A user restricted to his list whose list cannot be read sees no company, and is told why: the
  // list is read again the next time it is needed.
  const bool rightsRead = !app.lNoSelEmp || DbUsuCuit();
  companyListUser() = rightsRead ? app.n_CodUsu : -1;
  if (!rightsRead) {
    FormBase().xMsgStop(unreadCompanyRightsText() + app.Rcarro + "No se muestra ninguna Empresa.");
  }
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(app.PathRaiz, ec))
    if (e.is_directory(ec)) folders.push_back(e.path());
  std::sort(folders.begin(), folders.end());
  bool waiting = false;
  const std::string versionKey = "SqLite_" + app.cNombreVersion;
  for (const fs::path& folder : folders) {
    const fs::path file = folder / app.ArchIniParam;
    if (!fs::is_regular_file(file, ec)) continue;
    const auto ini = kit::IniFile::load(file);
    const double schema = iniParseNumber(ini.get("General", versionKey, "0"));
    const double dbf = iniParseNumber(ini.get("General", app.cNombreVersion, "0"));
    std::string name = ini.get("General", "RazonSoc", "");
    std::string cuit = ini.get("General", "Cuit", "");
    if (cuit == "-        -" || cuit == "  -        - ") cuit.clear();
    mainStatus("Empresa: " + cuit + " " + name);
    if (schema <= 0) {
      if (dbf == 0) continue;
      name += app.cTitMigrarEmpresa;
      waiting = true;
    }
    const std::string folderName = folder.filename().string();
    if (!SELECCIONAEMPRESA_ACCEDEAEMPRESA(app.aAccesoCuit, folderName)) continue;
    const auto type = ini.get("General", "nTipoEmpresa");
    app.TablaArchivos.push_back({Value(folderName), Value(name), Value(cuit),
                                 Value(ini.get("General", "Titulo", "")), Value(""), Value(""),
                                 Value(app.PathRaiz), Value(type ? iniParseNumber(*type) : 0.0),
                                 Value(0), Value(0), Value(0)});
  }
  mainStatus("");
  std::stable_sort(
      app.TablaArchivos.begin(), app.TablaArchivos.end(), [](const auto& a, const auto& b) {
        return asciiUpperTrimmed(a[kEmpNombre].text()) < asciiUpperTrimmed(b[kEmpNombre].text());
      });
  armaTablaEmpresas();
  if (waiting) avisaMigracionPendiente();
  return app.TablaArchivos;
}

void ordenaEmpresas(int order) {
  AppGral& app = oApp();
  if (app.TablaArchivos.empty()) return;
  app.nOrdenEmpresas = order;
  const int column = order == 1 ? kEmpCuit : order == 2 ? kEmpNombre : -1;
  if (column >= 0) {
    std::stable_sort(
        app.TablaArchivos.begin(), app.TablaArchivos.end(), [column](const auto& a, const auto& b) {
          return asciiUpperTrimmed(a[column].text()) < asciiUpperTrimmed(b[column].text());
        });
  }
  iniWrite(app.PathRaiz + app.ArchIniParam, "Seteos", "OrdenEmpresas", Value(order));
  armaTablaEmpresas();
}

}  // namespace rd
