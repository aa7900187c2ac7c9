#include "shell/companies/company_open.h"

#include <filesystem>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/app/error_log.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "payroll/run/journal_pending.h"
#include "shell/companies/company_list.h"
#include "shell/companies/cuit.h"
#include "shell/login/users.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A refusal in the active window's message line, or in a stop box when it has none.
void refuse(const std::string& line, const std::string& box) {
  FormBase form;
  const std::string win = kit::activeWindow();
  if (!win.empty() && kit::controlExists(win, "L_Mensajes")) {
    form.MuestraMensajes(line, true);
  } else {
    form.xMsgStop(box);
  }
}

// The settings of the company whose folder is the working one, read from its file.
void loadCompanySettings() {
  AppGral& app = oApp();
  if (app.bDatos) app.bDatos();
  app.lSqlBackUp = iniReadLogical(companyFile(), "SQL", "lSqlBackUp", app.lSqlBackUp);
}

std::string withoutMark(std::string name) {
  const std::string& mark = oApp().cTitMigrarEmpresa;
  if (const auto at = name.find(mark); at != std::string::npos) name.erase(at, mark.size());
  return name;
}

// The main window's caption names the company open, or says that none is.
void showOpenCompanyInCaption() {
  const AppGral& app = oApp();
  const std::string main = kit::mainWindow();
  if (main.empty()) return;
  const std::string base = app.NombreAplicacion + ". Versión: " + app.cVersion();
  kit::setWindowProperty(main, "Caption",
                         companyIsOpen() ? base + ". Empresa Seleccionada: " + app.TituloAplicacion
                                         : base + ". Ninguna Empresa Seleccionada");
}

}  // namespace

bool abreEmpresa(int position, bool automatic) {
  // It backs up and closes the connections and checks the company's file: none of it may start
  // while a statement waits for another program's lock.
  if (sqlRefusedInALockWait("abrir la Empresa", "")) return false;
  AppGral& app = oApp();
  if (position < 1 || position > static_cast<int>(app.TablaArchivos.size())) {
    FormBase().xMsgStop("No ha seleccionado una Empresa");
    return false;
  }
  auto& row = app.TablaArchivos[position - 1];
  const std::string folder = trim(row[kEmpCarpeta].text());
  const std::string name = withoutMark(trim(row[kEmpNombre].text()));
  const std::string title = name + " (" + trim(row[kEmpCuit].text()) + ")";
  // Whoever opens it may: his rights are read as they are stored now, before anything changes.
  const CompanyRight right = companyRightOf(folder);
  if (right != CompanyRight::Granted) {
    FormBase().xMsgStop(companyRightRefusal(right, title) + app.Rcarro + "La Empresa no se abrió.");
    return false;
  }
  SQLBACKUP();
  app.InitVariables();
  const std::string lastUsed = app.TituloAplicacion;
  // A refusal from here on leaves no trace of this company: the one open before (its connections
  // closed, its settings cleared) is brought back by the chooser that ran this, or none is open.
  auto refused = [&] {
    app.InitVariables();
    app.Path = app.PathRaiz;
    app.TituloAplicacion = lastUsed;
    return false;
  };
  app.Path = app.PathRaiz + folder + "/";
  app.TituloAplicacion = title;
  loadCompanySettings();
  // The company database is named by the CUIT of the settings file: only a CUIT of the mask's
  // form may name a file. Another one gives way to the folder's name, which is the CUIT as the
  // company was created; when neither has that form the company is not opened.
  if (!cuitHasMask(app.Cuit) && cuitHasMask(folder)) app.Cuit = folder;
  if (!cuitHasMask(app.Cuit)) {
    FormBase().xMsgStop("La C.U.I.T. de la Empresa no es válida: " + app.Cuit + app.Rcarro +
                        "Revise el archivo " + companyFile());
    return refused();
  }
  const SchemaCheck check = openCompanyDatabases();
  if (check.mustRestart) {
    endProgram();
    return false;
  }
  if (!check.opened) return refused();  // its database: the engine's refusal has been told
  // A journal entry that a save or a deletion of a period left pending is finished now, before
  // anything reads the books.
  finishPendingEntries();
  row[kEmpNombre] = Value(withoutMark(row[kEmpNombre].text()));
  kit::iniUpdate(workstationFile(), [&](kit::IniFile& ini) {
    ini.set("Ultimo", "RazonSoc", name);
    ini.set("Ultimo", "Path", app.Path);
  });
  app.Ultimo = app.Path;
  showOpenCompanyInCaption();
  if (!automatic) BUSCAVENCIMIENTOS();
  _SETERRORLOGFILE(app.Path + app.cArchError);
  return true;
}

OpenCompany openCompany() {
  const AppGral& app = oApp();
  return {app.Path, app.Cuit, app.TituloAplicacion};
}

namespace {

// The folder of a company path under the data root ("<root>/<folder>/").
std::string folderOf(const std::string& path) {
  return fs::path(path).parent_path().filename().string();
}

// Leaves no company open, the one of `title` not being the logged-in user's to work in (`right`
// says why). The title is taken by value: the caller may pass the one this clears.
void closeRefused(CompanyRight right, std::string title) {
  AppGral& app = oApp();
  SQLBACKUP();
  app.InitVariables();
  app.Path = app.PathRaiz;
  app.TituloAplicacion.clear();
  showOpenCompanyInCaption();
  _SETERRORLOGFILE("");
  FormBase().xMsgStop(companyRightRefusal(right, title) + app.Rcarro +
                      "La Empresa se cerró. Seleccione una Empresa a la que tenga acceso desde "
                      "\"Selecciona Otra Empresa\".");
}

}  // namespace

bool closeCompanyDeniedToUser() {
  const AppGral& app = oApp();
  if (!companyIsOpen()) return false;
  const CompanyRight right = companyRightOf(folderOf(app.Path));
  if (right == CompanyRight::Granted) return false;
  closeRefused(right, app.TituloAplicacion);
  return true;
}

void keepOpenCompany(const OpenCompany& company) {
  AppGral& app = oApp();
  app.Path = company.path;
  if (!companyIsOpen()) {
    app.TituloAplicacion.clear();  // it named the company used last, shown by the chooser
    showOpenCompanyInCaption();
    return;
  }
  const CompanyRight right = companyRightOf(folderOf(company.path));
  if (right != CompanyRight::Granted) {
    closeRefused(right, company.title);
    return;
  }
  app.TituloAplicacion = company.title;  // the chooser showed the company used last in it
  showOpenCompanyInCaption();
  if (app.Cuit == company.cuit) return;
  // Its settings were cleared (AppGral::InitVariables, which closed the connections too).
  loadCompanySettings();
  app.Cuit = company.cuit;
}

bool BUSCAVENCIMIENTOS() {
  return false;
}

bool SELECCIONAEMPRESA_ALTAEMPRESA(const std::string& cuitIn) {
  const std::string cuit = trim(cuitIn);
  std::string digits;
  for (char c : cuit)
    if (c != '-') digits += c;
  if (trim(digits).empty()) {
    refuse("Debe ingresar un número de CUIT", "Debe ingresar un número de CUIT");
    return false;
  }
  if (!cuitHasMask(cuit)) {
    refuse("La C.U.I.T. no es válida: " + cuit, "La C.U.I.T. no es válida: " + cuit);
    return false;
  }
  const fs::path folder = fs::path(oApp().PathRaiz) / cuit;
  std::error_code ec;
  if (fs::create_directory(folder, ec)) return true;
  if (!fs::is_directory(folder, ec)) {
    refuse("No se puede crear la carpeta de la Empresa: " + folder.string(),
           "No se puede crear la carpeta de la Empresa:" + oApp().Rcarro + folder.string());
    return false;
  }
  if (fs::exists(folder / "Arch_Act.dbf", ec) || fs::exists(folder / oApp().ArchIniParam, ec)) {
    refuse("La Empresa: " + cuit + " Ya existe",
           "La Empresa: " + cuit + oApp().Rcarro + "Ya existe");
    return false;
  }
  fs::remove(folder / "EmpresaBorrada.Ini", ec);
  return true;
}

bool ALTAEMPRESA(const NuevaEmpresa& empresa) {
  AppGral& app = oApp();
  const std::string cuit = trim(empresa.cuit);
  if (cuitHasMask(cuit) && !cuitValida(cuit)) {
    refuse("La C.U.I.T. ingresada no es válida: " + cuit,
           "La C.U.I.T. ingresada no es válida: " + cuit);
    return false;
  }
  if (!SELECCIONAEMPRESA_ALTAEMPRESA(cuit)) return false;
  SQLBACKUP();
  app.InitVariables();
  app.Path = app.PathRaiz + cuit + "/";
  app.Cuit = cuit;
  app.RazonSoc = trim(empresa.razonSocial);
  app.nTipoEmpresa = empresa.tipoEmpresa;
  kit::iniUpdate(companyFile(), [&](kit::IniFile& ini) {
    ini.set("General", "RazonSoc", app.RazonSoc);
    ini.set("General", "Cuit", cuit);
    ini.set("General", "nTipoEmpresa", iniValueText(Value(empresa.tipoEmpresa)));
  });
  const SchemaCheck check = openCompanyDatabases(/*newCompany=*/true);
  SQLBACKUP();
  app.InitVariables();
  app.Path = app.PathRaiz;
  CARGA_TABLAARCHIVOS();
  return check.complete;
}

}  // namespace rd
