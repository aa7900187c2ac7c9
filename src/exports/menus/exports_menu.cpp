/*
 * Registers the menu options that run the union and bank exports and open the spreadsheet imports
 * of master tables, and maps each importable table to the permission point of its maintenance
 * option. The kImportPoints list drives both the "Importar:" options and importPermissionPoint, so
 * a table added there gets its menu option and its permission check together. Each export option
 * builds its export object and runs New; each import option checks the permission before opening
 * the import form.
 */
#include "exports/menus/exports_menu.h"

#include <functional>
#include <utility>

#include "exports/banks/sj_bancos.h"
#include "exports/import/form_importacion_datos.h"
#include "exports/unions/sj_sindicatos.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"

namespace rd {
namespace {

// Each imported table and the point of its own maintenance option.
const std::pair<const char*, const char*> kImportPoints[] = {
    {"Temple", "Temple"}, {"TFamil", "Temple"},     {"Antig", "Temple"},   {"TCat", "TCat"},
    {"TCar", "TCar"},     {"TLug", "Tlug"},         {"TEgr", "TEgr"},      {"TSec", "TSec"},
    {"TSin", "TSin"},     {"TCon", "TCon"},         {"DomExp", "TDomExp"}, {"Gcias2", "TGcias"},
    {"Dismi", "TDismi"},  {"Deduc", "TDeducGcias"},
};

template <class Export>
void runExport() {
  // The export object is a local, so it is destroyed as soon as New returns.
  Export e;
  e.New();
}

void openImport(const std::string& table, const std::string& caption) {
  const std::string point = importPermissionPoint(table);
  // A table absent from kImportPoints gets an empty point and opens with no permission check.
  if (!point.empty() && !PermisoDeAcceso(point)) return;
  FormImportacionDatos form;
  // "Antig" always gets its own caption instead of the one passed by the menu.
  form.New(table, table == "Antig" ? "Empleados: Períodos trabajados anteriormente" : caption);
  form.Muestra();
}

}  // namespace

std::string importPermissionPoint(const std::string& table) {
  // Linear search where the first match wins; for example "TFamil" gives "Temple", the point of
  // the employee maintenance.
  for (const auto& [t, point] : kImportPoints)
    if (table == t) return point;
  return "";
}

void installUnionBankImportOptions() {
  registerMenuOption("SjUOCRA", [](const std::string&) { runExport<SjUOCRA>(); });
  registerMenuOption("SjUATRE", [](const std::string&) { runExport<SjUATRE>(); });
  registerMenuOption("SjRENATEA", [](const std::string&) { runExport<SjRenatea>(); });
  registerMenuOption("SjChoferes", [](const std::string&) { runExport<SjChoferes>(); });
  registerMenuOption("SjUOM", [](const std::string&) { runExport<SjUOM>(); });
  registerMenuOption("SjCrediCoop", [](const std::string&) { runExport<SjCrediCoop>(); });
  registerMenuOption("SjSantander", [](const std::string&) { runExport<SjSantander>(); });
  registerMenuOption("SjICBC", [](const std::string&) { runExport<SjICBC>(); });
  for (const auto& [table, point] : kImportPoints) {
    // The lambda captures its own std::string copy of the table name.
    const std::string name = table;
    registerMenuOption("Importar:" + name,
                       [name](const std::string& caption) { openImport(name, caption); });
  }
}

}  // namespace rd
