/*
 * Builds the U.A.T.R.E. file for one city from the chosen periods. A receipt line is kept when its
 * employee is flagged TrabAgrop, the employee's branch has its site in the city, and the line's
 * Suj_Ret is not zero. Kept lines are summed per employee, and one ";" separated record per
 * employee, in CUIL order, goes to cTexto, with a totals row added to the preview. New lists the
 * cities that have sites and asks for one city and the periods, then runs Informe and Graba.
 */
#include <algorithm>
#include <map>
#include <set>

#include "common/codetables/small_tables.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "exports/unions/sj_sindicatos.h"
#include "exports/unions/union_panel.h"
#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {

SjUATRE::SjUATRE() : SjSindicato("UATRE") {
  cTitulo =
      "U.A.T.R.E. Generación de Boletas de Depósito Cuota Sindical, Cuota Solidaria y Fondo "
      "Gastos de Sepelio";
  aEncabGrid = {"Línea", "Legajo", "CUIL", "Ap. y Nombres", "Suj. a Ret.", "Actividad"};
  aAnchoGrid = {55, 60, 110, 250, 100, 200};
  aJustifGrid.assign(aEncabGrid.size(), 0);
}

std::vector<std::pair<int, std::string>> SjUATRE::Localidades() {
  // Only cities used by at least one site are offered; the stable sort keeps Locali order among
  // equal names.
  std::set<int> codes;
  for (const Row& site : SQLSELECT("DomExp", {"CodCiud"}))
    codes.insert(static_cast<int>(site.get("CodCiud").number()));
  std::vector<std::pair<int, std::string>> cities;
  for (const Row& city : SQLSELECT("Locali", {"Cod", "Nom"})) {
    const int code = static_cast<int>(city.get("Cod").number());
    if (codes.count(code)) cities.emplace_back(code, trimBlanks(city.get("Nom").text()));
  }
  std::stable_sort(cities.begin(), cities.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return cities;
}

std::string SjUATRE::NombreArchivo() const {
  // The chosen city's name becomes part of the file name, passed through nombreArchivoSeguro
  // first.
  return "UATRE_" + cuitArchivo() + "_" + nombreArchivoSeguro(cCiudad) + "ArchivoExportacion.csv";
}

void SjUATRE::Informe() {
  cTexto = ExportText();
  aTmp.clear();
  // Cleared here so a rerun lists only this run's overflowed activities.
  aExcedidos.clear();
  const auto employees = Empleados();
  std::map<int, int> siteCity;  // branch -> city
  // emplace keeps the first site of a branch, so a branch with several sites is matched by the
  // first one's city.
  for (const Row& site : SQLSELECT("DomExp", {"Suc", "CodCiud"}))
    siteCity.emplace(static_cast<int>(site.get("Suc").number()),
                     static_cast<int>(site.get("CodCiud").number()));
  struct Fila {
    int legajo;
    std::string cuil, nombre;
    int actividad;
    std::int64_t importe = 0;
  };
  std::map<int, Fila> rows;
  for (double nroLiq : aPeriodos) {
    for (const Row& line : SQLSELECT("MRec2", {"Legajo", "Suj_Ret"}, {{"NroLiq", nroLiq}})) {
      kit::ui().processEvents();
      const int legajo = static_cast<int>(line.get("Legajo").number());
      auto e = employees.find(legajo);
      if (e == employees.end() || !e->second.get("TrabAgrop").logical()) continue;
      auto site = siteCity.find(static_cast<int>(e->second.get("Suc").number()));
      if (site == siteCity.end() || site->second != nCiudad) continue;
      const std::int64_t amount = toCentsOf(line.get("Suj_Ret"));
      // Zero lines are skipped so they never create a row on their own; lines of opposite sign can
      // still add up to a zero total.
      if (amount == 0) continue;
      auto it = rows.find(legajo);
      if (it == rows.end()) {
        it = rows.emplace(legajo, Fila{legajo, trimBlanks(e->second.get("CUIL").text()),
                                       trimBlanks(e->second.get("Nom").text()),
                                       static_cast<int>(e->second.get("ActUATRE").number())})
                 .first;
      }
      it->second.importe += amount;
    }
  }
  std::vector<const Fila*> sorted;
  for (const auto& [legajo, f] : rows) sorted.push_back(&f);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Fila* a, const Fila* b) { return a->cuil < b->cuil; });
  const TActUATRE activities;
  std::int64_t total = 0;
  int n = 0;
  for (const Fila* f : sorted) {
    const std::string cuil = sin(f->cuil, '-');
    // The CUIL without dashes, padded with blanks to 11 characters when shorter.
    std::string padded = cuil.size() < 11 ? cuil + std::string(11 - cuil.size(), ' ') : cuil;
    cTexto.addRecord(separadorEnBlanco(padded, ';') + ";" + importeTexto(f->importe) + ";" +
                     ajusta(std::to_string(f->actividad), 2, '0', f->legajo, cuil, "Actividad"));
    total += f->importe;
    aTmp.push_back({std::to_string(++n), std::to_string(f->legajo), f->cuil, f->nombre,
                    importeTexto(f->importe), activities.cNombre(f->actividad)});
  }
  // The totals row is added only when there is at least one employee.
  if (!aTmp.empty()) aTmp.push_back({cTextTotales, "", "", "", importeTexto(total), ""});
}

void SjUATRE::New() {
  const auto cities = Localidades();
  // With no site cities there is nothing to choose, so the export stops before any panel opens.
  if (cities.empty()) {
    xMsgInfo(
        "Debe ingresar los Domicilios de Explotación (Archivos - Domicilios de Explotación) "
        "y luego asignarlos a los legajos: (Archivos - Empleados y Familiares, solapa 2.-"
        "Relación Laboral)");
    return;
  }
  std::vector<std::string> names;
  for (const auto& c : cities) names.push_back(c.second);
  // position is 1-based. A value outside the list leaves nCiudad at 0 and cCiudad empty, which is
  // handled below.
  int position = 1;
  UnionPanel panel(*this, "");
  panel.combo("CB_Locali", "Localidad", names, position);
  if (!panel.run() || !EligePeriodos()) return;
  if (position >= 1 && position <= static_cast<int>(cities.size())) {
    nCiudad = cities[static_cast<std::size_t>(position - 1)].first;
    cCiudad = cities[static_cast<std::size_t>(position - 1)].second;
  } else {
    nCiudad = 0;
    cCiudad.clear();
  }
  Informe();
  Graba(NombreArchivo());
}

}  // namespace rd
