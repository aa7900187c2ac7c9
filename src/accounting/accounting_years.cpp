/*
 * Reads the accounting product's folder tree into fiscal-year rows, turns them into the link
 * dialog's combo contents, and loads the linked year's settings into oApp(). SELCONT_TABLAARCHIVOS
 * walks the company and year folders and reads each year's parameter file. SELCONT_EMPRESAS then
 * reduces the rows to distinct companies, and SELCONT_EJERCICIOS keeps the years of the company
 * chosen in the dialog. PARAMCONEXCONTAB and linkedYearFolder rebuild the year's path from
 * cPathContab, cEmpresa and cEjercicio in oApp(), the values the link dialog saves.
 */
#include "accounting/accounting_years.h"

#include <algorithm>
#include <filesystem>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/settings/ini_values.h"
#include "forms/base/migration_notice.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Appended to the name when the year's file has no company name or no CUIT; when both are missing
// it is added twice.
constexpr const char* kFaltanDatos = " ** Faltan Datos en Período: ";

// The subfolders of a folder in name order; none when it cannot be read.
std::vector<std::string> subfolders(const std::string& folder) {
  std::vector<std::string> names;
  // The error_code overloads turn a missing or unreadable folder into an empty list instead of an
  // exception. Sorting supplies the order that directory iteration does not promise.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_directory(ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void activeStatus(const std::string& text) {
  const std::string win = kit::activeWindow();
  // Status is shown only when the active window has a status bar, so the scan also runs from
  // windows without one.
  if (!win.empty() && kit::controlExists(win, "StatusBar"))
    KXSETPROPERTY(win, "StatusBar", "Item", Value(1), Value(text));
}

std::string withSeparator(std::string folder) {
  // A separator is added only when missing, so "root" and "root/" give the same paths; an empty
  // folder stays empty.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

FiscalYearRows SELCONT_TABLAARCHIVOS(int& companies, const std::string& folder,
                                     const std::string& root) {
  const AppGral& app = oApp();
  FiscalYearRows rows;
  // companies counts each company folder once, however many of its years are listed; the counted
  // flag below ensures this.
  companies = 0;
  bool waiting = false;
  const std::string base = withSeparator(folder);
  for (const std::string& company : subfolders(base)) {
    bool counted = false;
    for (const std::string& year : subfolders(base + company)) {
      const fs::path file = fs::path(base + company) / year / app.ArchIniParam;
      std::error_code ec;
      // Year folders without the parameter file are skipped and give no row.
      if (!fs::is_regular_file(file, ec)) continue;
      const auto ini = kit::IniFile::load(file);
      const double schema = iniParseNumber(ini.get("General", "SqLite_VersionContabKx", "0"));
      const double dbf = iniParseNumber(ini.get("General", "VersionContabKx", "0"));
      std::string name = ini.get("General", "RazonSoc", "");
      std::string cuit = ini.get("General", "Cuit", "");
      int type = static_cast<int>(iniParseNumber(ini.get("General", "nTipoEmpresa", "0")));
      const Date from = iniParseDate(ini.get("Contabilidad", "dF_Per", ""));
      const Date to = iniParseDate(ini.get("Contabilidad", "hF_Per", ""));
      activeStatus("Empresa: " + cuit + " " + name);
      std::string mark;
      // A year without the newer schema version is kept only when it has the older version, and it
      // is then marked for migration; a year with neither is skipped. Example: schema 0 and dbf 3
      // give a row whose name and period carry cTitMigrarEmpresa.
      if (schema <= 0) {
        if (dbf == 0) continue;
        mark = app.cTitMigrarEmpresa;
        waiting = true;
      }
      // Rows of companies the user may not open are dropped here; by this point waiting may
      // already have been set for them.
      if (!SELCONT_ACCEDEAEMPRESA(app.aAccesoCuit, company)) continue;
      // A CUIT made only of blanks and dashes (a bare mask) counts as missing. The folder name is
      // then used as the CUIT, and the name gets the missing-data mark.
      if (cuit.find_first_not_of(" -") == std::string::npos) cuit.clear();
      if (name.empty()) name = company + kFaltanDatos + year;
      if (cuit.empty()) {
        cuit = company;
        name += kFaltanDatos + year;
      }
      // Type 0, which is also the result of a missing key, is taken as 1.
      if (type == 0) type = 1;
      // The element order follows the FiscalYearRow positions. The sort key makes later years
      // smaller: a year starting 20230101 gives 99999999 - 20230101 = 79769898.
      rows.push_back({Value(company), Value(name + mark), Value(cuit),
                      Value(from.dmy() + " Al " + to.dmy() + mark), Value(folder), Value(year),
                      Value(root), Value(type), Value(99999999 - from.ymd()), Value(0), Value(0)});
      if (!counted) ++companies;
      counted = true;
    }
  }
  activeStatus("");
  // The migration notice is shown once, after the whole scan, however many years wait for
  // migration.
  if (waiting) avisaMigracionPendiente();
  return rows;
}

std::vector<std::string> SELCONT_EMPRESAS(const FiscalYearRows& rows, const std::string& current,
                                          std::string& root, int& position,
                                          std::vector<std::string>& texts) {
  std::vector<std::string> folders;
  texts.clear();
  position = 0;
  for (const auto& row : rows) {
    const std::string folder = row[kContEmpresa].text();
    // root ends as the kContRaiz of the last row, and is left unchanged when there are no rows.
    root = row[kContRaiz].text();
    // Duplicates are skipped, so each company appears once, in order of first appearance. Rows
    // come company by company in name order, so this is also name order.
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    texts.push_back(folder + "  " + row[kContNombre].text());
  }
  // A blank current company selects nothing. With no rows at all the current company is not
  // appended either, so the combo stays empty.
  if (current.find_first_not_of(' ') != std::string::npos && !folders.empty()) {
    const auto at = std::find(folders.begin(), folders.end(), current);
    if (at != folders.end()) {
      position = static_cast<int>(at - folders.begin()) + 1;
    } else {
      folders.push_back(current);
      texts.push_back(current);
    }
  }
  return folders;
}

std::vector<std::string> SELCONT_EJERCICIOS(const std::vector<std::string>& companies,
                                            std::vector<std::string>& periods,
                                            const FiscalYearRows& rows, const std::string& window) {
  std::vector<std::string> years;
  periods.clear();
  // The choice is read from the window, so the company combo must already exist and hold its
  // selection. A value of 0 or out of range gives empty lists.
  const int chosen = static_cast<int>(kit::getValue(window, "CuitOtraEmpresa").number());
  if (chosen >= 1 && chosen <= static_cast<int>(companies.size())) {
    const std::string& company = companies[chosen - 1];
    for (const auto& row : rows) {
      if (row[kContEmpresa].text() != company) continue;
      years.push_back(row[kContEjercicio].text());
      periods.push_back(row[kContPeriodo].text());
    }
  }
  // The combo is refilled even when the list is empty, which clears the years of a previously
  // chosen company; value 0 then means no year.
  kit::setItems(window, "Ejercicio", periods);
  kit::setValue(window, "Ejercicio", periods.empty() ? 0 : 1);
  return years;
}

bool SELCONT_ACCEDEAEMPRESA(const std::vector<std::string>& allowed, const std::string& folder) {
  return SELECCIONAEMPRESA_ACCEDEAEMPRESA(allowed, folder);
}

std::string linkedYearFolder() {
  const AppGral& app = oApp();
  auto trimmed = [](const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    // Only blanks are trimmed, at both ends; an all-blank path becomes empty.
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
  };
  // Company and year are used exactly as stored. Example: root " /data ", company "A" and year
  // "2023" give "/data/A/2023/".
  return withSeparator(trimmed(app.cPathContab)) + app.cEmpresa + "/" + app.cEjercicio + "/";
}

void PARAMCONEXCONTAB() {
  AppGral& app = oApp();
  // Nothing is read for a company that is not linked, so its values in oApp(), lCerrado included,
  // stay as they are.
  if (!app.lAsientos) return;
  const fs::path file = linkedYearFolder() + app.ArchIniParam;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  const auto ini = kit::IniFile::load(file);
  // Each key is applied only when present; otherwise the current value is kept.
  if (auto v = ini.get("Contabilidad", "MaskAnali")) app.cMaskAnali = *v;
  if (auto v = ini.get("Contabilidad", "dF_Per")) app.dF_Per = iniParseDate(*v);
  if (auto v = ini.get("Contabilidad", "hF_Per")) app.hF_Per = iniParseDate(*v);
  if (auto v = ini.get("Contabilidad", "CCostoCMovAsiento"))
    app.lCCostoCMovAsiento = iniParseLogical(*v);
  // The accounting product marks a closed year; its chart must then stay as it is.
  if (auto v = ini.get("Contabilidad", "Cerrado")) app.lCerrado = iniParseLogical(*v);
}

}  // namespace rd
