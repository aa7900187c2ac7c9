/*
 * Builds the "&Archivos" menu as a static tree of items and turns it into kit menu items whose
 * leaves call abreArchivo. build lists the table screens in display order, plus three popups of
 * fixed tables whose leaves mostly come from pickList. itemsArchivos builds the tree on its first
 * call and returns the same vector afterwards. menuArchivos converts each top-level item with
 * toKit, which recurses into popups. abreArchivo is the single gate: it checks the item's
 * permission point before running its option.
 */
#include "payroll/run/windows/archivos_menu.h"

#include <string>

#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"

namespace rd {

namespace {

// Drops every mnemonic marker, so "Ca&rgos" becomes "Cargos"; used for the point, the option
// suffix and the window title.
std::string withoutAmpersand(std::string caption) {
  std::erase(caption, '&');
  return caption;
}

// A pick list of the main menu: its option is the prefix and the caption, and it has no point
// of its own, so the caption is the point.
ArchivosItem pickList(const std::string& caption, const std::string& prefix) {
  // Example: pickList("&Parentescos", "TablaFija:") gives option "TablaFija:Parentescos" and point
  // "Parentescos", keeping "&Parentescos" as the caption.
  const std::string plain = withoutAmpersand(caption);
  return {caption, prefix + plain, plain, {}};
}

std::vector<ArchivosItem> build() {
  std::vector<ArchivosItem> items{
      {"&Empleados y Familiares", "Temple", "Empleados y Familiares", {}},
      {"C&onceptos y Formulas", "SjConce", "SjConce", {}},
      {"C&ategorías", "TCat", "TCat", {}},
      {"Ca&rgos", "TCar", "TCar", {}},
      {"L&ugares de Pago", "TLug", "Tlug", {}},
      {"Códi&gos de Egreso", "TEgr", "TEgr", {}},
      {"Seccio&nes", "TSec", "TSec", {}},
      {"S&indicatos", "TSin", "TSin", {}},
      {"Con&venios", "TCon", "TCon", {}},
      {"A.&F.J.P.", "TAfj", "TAfj", {}},
      {"D&omicilios de Explotación", "TDomExp", "TDomExp", {}},
      {"Con&venios", "TCon", "TCon", {}},
      {"&Forma de Pago", "TFormaPago", "TFormaPago", {}},
      {"R.G. 2234. &Ganancias",
       "",
       "",
       {{"&Tramos de Escalas", "TGcias", "TGcias", {}},
        {"&Ganancias. Porcentaje de Disminución de las Deducciones del Art.23",
         "TDismi",
         "TDismi",
         {}},
        {"Ganancias. &Deducciones acumuladas", "TDeducGcias", "TDeducGcias", {}}}},
  };
  // Popups have empty option and point; only their children carry them, so abreArchivo ignores the
  // popup itself.
  ArchivosItem fijas{"&Tablas Fijas", "", "", {}};
  for (const char* c : {"&Parentescos", "&Tipos de Documentos", "Estado Ci&vil", "Pro&vincias"})
    fijas.items.push_back(pickList(c, "TablaFija:"));
  items.push_back(fijas);
  ArchivosItem sicoss{"&Tablas Fijas (SI.C.O.S.S. Tablas del Sistema)", "", "", {}};
  for (const char* c : {"Código&s de Actividad Desempeñada (RG 3992)", "Códi&gos de Condición",
                        "&Localidades Geográficas", "Modal&idad de Contratación", "Obras Socia&les",
                        "Códig&os de Siniestrados", "Si&tuación de Revista", "&Zonas Geográficas",
                        "Tipos de E&mpleador", "Re&gímenes"})
    sicoss.items.push_back(pickList(c, "TablaSicoss:"));
  items.push_back(sicoss);
  items.push_back(
      {"&Tablas Fijas (miSimplificación)",
       "",
       "",
       {{"&Actividades (Formulario 150 y 454)", "TActiv", "TActiv", {}},
        {"&Nivel de Estudios", "TEstud", "TEstud", {}},
        {"&Puesto Desempeñado", "TPuesto", "TPuesto", {}},
        {"&Localidades", "TLocali", "TLocali", {}},
        {"&Países", "TPaises", "TPaises", {}},
        pickList("&Tipo de Email", "TablaMiSimp:"),
        pickList("&Tipo de Teléfono", "TablaMiSimp:"),
        pickList("&Tipo de Evento", "TablaMiSimp:"),
        pickList("&Tipo de Documento en el Exterior", "TablaMiSimp:"),
        {"&Tipo de Documento Vínculo Familiar", "TTipoDocVinculo", "TTipoDocVinculo", {}}}});
  // Default item with an empty caption, option and no children, shown as a separator.
  items.push_back({});
  items.push_back({"&Modelo de Contrato", "Contrato", "Contrato", {}});
  return items;
}

// A popup gets its children recursively and no action; a leaf with an option gets an action
// holding its own copy of the item; a separator gets neither.
kit::MenuItem toKit(const ArchivosItem& item) {
  kit::MenuItem out{item.caption, {}, {}};
  if (!item.items.empty()) {
    for (const ArchivosItem& sub : item.items) out.submenu.push_back(toKit(sub));
  } else if (!item.option.empty()) {
    out.action = [item] { abreArchivo(item); };
  }
  return out;
}

}  // namespace

const std::vector<ArchivosItem>& itemsArchivos() {
  // Function-local static: build runs once, on first use, and every caller shares the result.
  static const std::vector<ArchivosItem> items = build();
  return items;
}

void abreArchivo(const ArchivosItem& item) {
  // Popups and separators have no option and do nothing; without permission nothing is run.
  if (item.option.empty() || !PermisoDeAcceso(item.point)) return;
  // The title passed is the caption without its '&'.
  runMenuOption(item.option, withoutAmpersand(item.caption));
}

std::vector<kit::MenuItem> menuArchivos() {
  std::vector<kit::MenuItem> out;
  for (const ArchivosItem& item : itemsArchivos()) out.push_back(toKit(item));
  return out;
}

}  // namespace rd
