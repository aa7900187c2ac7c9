/*
 * Builds, loads and stores the leave certificate's element layout and writes its sheet settings.
 * The layout lives in the application object's aSjLicen as a value table.
 * VALORESXDEFECTOSJLICENCIA fills it from kRows, CARGARCLIC overlays the company's RcLic rows, and
 * saveLeaveLayout writes RcLic and then replaces aSjLicen. An empty aSjLicen must therefore be
 * seeded before the overlay, which leaveLayoutForPrinting does. writeLeaveSettings writes the
 * copies, margins and picture boxes to section "Licencia", and leavePictureFile turns a stored
 * picture name into a path.
 */
#include "payroll/employees/leave/leave_layout.h"

#include <filesystem>

#include "core/app/app_gral.h"
#include "core/settings/ini_values.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "payroll/tables/receiptlayout/layout_store.h"

namespace rd {

namespace {

constexpr const char* kRcLic = "RcLic";

// One built-in element: its tag, its description, its bold flag, row, column and font size, its
// alignment and its fixed text.
struct DefaultRow {
  const char* tag;
  const char* description;
  bool bold;
  int row, col, size;
  char align;  // 'L' or 'R'
  const char* text;
};

constexpr const char* kDots =
    "..................................................."
    "........................";  // 75 full stops

// clang-format off
constexpr DefaultRow kRows[] = {
  {"fRazon_Soc",   "Razón Social del Empleador",   true,  4,   0,   14, 'L', ""},
  {"fDomic2",      "Domicilio del Empleador",      true,  6,   190, 10, 'R', ""},
  {"fCuit",        "CUIT del Empleador",           true,  14,  190, 10, 'R', "Nº C.U.I.T."},
  {"fNom",         "Texto: Nombre y Ap. Empleado", true,  21,  1,   10, 'L', "Apellido y Nombres"},
  {"fNom2",        "Campo: Nombre y Ap. Empleado", false, 25,  1,   10, 'L', ""},
  {"fSec",         "Texto: Sección",               true,  21,  60,  10, 'L', "Sección"},
  {"fSec2",        "Campo: Sección",               false, 25,  60,  10, 'L', ""},
  {"fLegajo",      "Texto: Legajo",                true,  21,  100, 10, 'R', "Legajo"},
  {"fLegajo2",     "Campo: Legajo",                false, 25,  100, 10, 'R', ""},
  {"fF_Ing",       "Texto: Fecha Ingreso",         true,  21,  110, 10, 'L', "Fecha Ingreso"},
  {"fF_Ing2",      "Campo: Fecha Ingreso",         false, 25,  110, 10, 'L', ""},
  {"fF_Rec",       "Texto: Fecha Reconocida",      true,  21,  140, 10, 'L', "F.Reconocida"},
  {"fF_Rec2",      "Campo: Fecha Reconocida",      false, 25,  140, 10, 'L', ""},
  {"fCat",         "Texto: Categoría",             true,  30,  55,  10, 'L', "Categoría"},
  {"fCat2",        "Campo: Categoría",             false, 34,  55,  10, 'L', ""},
  {"fCar",         "Texto: Cargo",                 true,  30,  95,  10, 'L', "Cargo"},
  {"fCar2",        "Campo: Cargo",                 false, 34,  95,  10, 'L', ""},
  {"fCuil",        "Texto: CUIL",                  true,  30,  135, 10, 'L', "C.U.I.L."},
  {"fCuil2",       "Campo: CUIL",                  false, 34,  135, 10, 'L', ""},
  {"fLicen",       "Licencia",                     true,  45,  1,   14, 'L', "Licencia:"},
  {"fF_Ini",       "Fecha de Inicio",              true,  50,  1,   10, 'L', "Fecha Inicio:"},
  {"fF_Fin",       "Fecha de Fin",                 true,  55,  1,   10, 'L', "Fecha Finalización:"},
  {"fDias",        "Cantidad de Días",             true,  60,  1,   10, 'L', "Cantidad de Días:"},
  {"fAnio",        "Año Licencia",                 true,  65,  1,   10, 'L', "Año al cual corresponde la Licencia:"},
  {"fLineaFirma",  "Línea puntos firma Empleado",  false, 100, 1,   10, 'L', kDots},
  {"fFirma",       "Firma Empleado",               true,  110, 1,   10, 'L', "Firma Empleado"},
  {"fLineaFirma2", "Línea puntos firma Empleador", false, 100, 190, 10, 'R', kDots},
  {"fFirma2",      "Firma Empleador",              true,  110, 190, 10, 'R', "Firma Empleador"},
};
// clang-format on

}  // namespace

PrintLayout defaultLeaveLayout() {
  PrintLayout layout;
  layout.reserve(std::size(kRows));
  for (const DefaultRow& d : kRows) {
    PrintElement e;
    e.tag = d.tag;
    e.description = d.description;
    e.bold = d.bold;
    e.row = d.row;
    e.col = d.col;
    e.size = d.size;
    // Any value other than 'R' becomes left alignment.
    e.align = d.align == 'R' ? kAlignRight : kAlignLeft;
    e.text = d.text;
    layout.push_back(std::move(e));
  }
  return layout;
}

// Drops whatever aSjLicen held, including company changes, until CARGARCLIC runs again.
void VALORESXDEFECTOSJLICENCIA() {
  oApp().aSjLicen = toValueTable(defaultLeaveLayout());
}

void CARGARCLIC() {
  PrintLayout layout = fromValueTable(oApp().aSjLicen);
  // The RcLic rows are read again on every call, so changes made elsewhere show up the next time.
  applyRcDibRows(layout, SQLSELECT(kRcLic));
  oApp().aSjLicen = toValueTable(layout);
}

PrintLayout leaveLayoutForPrinting() {
  // Only an empty aSjLicen is reset to the defaults, and the overlay then runs every time.
  if (oApp().aSjLicen.empty()) VALORESXDEFECTOSJLICENCIA();
  CARGARCLIC();
  return fromValueTable(oApp().aSjLicen);
}

bool saveLeaveLayout(const PrintLayout& layout) {
  // On a write failure, aSjLicen keeps its previous contents.
  if (!writeLayoutRows(kRcLic, layout, false)) return false;
  PrintLayout stored = layout;
  // The stored copy starts with no element marked changed.
  for (PrintElement& e : stored) e.changed = false;
  oApp().aSjLicen = toValueTable(stored);
  return true;
}

bool writeLeaveSettings() {
  const AppGral& app = oApp();
  // Every number is written through iniValueText.
  auto number = [](int n) { return iniValueText(Value(n)); };
  // The result is iniUpdate's, so a failure to write the company settings file gives false.
  return kit::iniUpdate(app.Path + app.ArchIniParam, [&](kit::IniFile& ini) {
    const char* s = "Licencia";
    ini.set(s, "CopiasAImprimir", number(app.nSJCopiasLicencia));
    ini.set(s, "Margen Superior", number(app.nSj_MargSupLic));
    ini.set(s, "Margen Izquierdo", number(app.nSj_MargIzqLic));
    ini.set(s, "Margen Derecho", number(app.nSj_MargDerLic));
    ini.set(s, "LogoEncabX", number(app.nSj_LogoEncabLicX));
    ini.set(s, "LogoEncabY", number(app.nSj_LogoEncabLicY));
    ini.set(s, "LogoEncabW", number(app.nSj_LogoEncabLicW));
    ini.set(s, "LogoEncabH", number(app.nSj_LogoEncabLicH));
    ini.set(s, "LogoEnc", app.cSj_LogoEncabLic);
    ini.set(s, "FirmaX", number(app.nSj_FirmaLicX));
    ini.set(s, "FirmaY", number(app.nSj_FirmaLicY));
    ini.set(s, "FirmaW", number(app.nSj_FirmaLicW));
    ini.set(s, "FirmaH", number(app.nSj_FirmaLicH));
    ini.set(s, "FirmaRecibo", app.cSj_FirmaLic);
  });
}

std::string leavePictureFile(const std::string& stored) {
  // A separator, a colon or ".." would point outside the company folder, so such names give "".
  // Example: "Logo.Jpg" becomes Path + "Logo.Jpg", while "img/Logo.Jpg" becomes "".
  if (stored.empty() || stored.find_first_of("/\\:") != std::string::npos ||
      stored.find("..") != std::string::npos)
    return {};
  const std::string path = oApp().Path + stored;
  std::error_code ec;
  // A missing file, or any error while checking, also gives "".
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace rd
