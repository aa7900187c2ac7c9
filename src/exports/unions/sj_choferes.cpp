/*
 * Builds the drivers' union file for the chosen periods. Each receipt line of an employee whose
 * union code is nCodSind is added per employee to a gross amount and to one of five concept
 * buckets. One ";" separated record per employee, in CUIL order, goes to cTexto, and the same
 * fields, with a line number and legajo, go to the preview grid aTmp. New collects the codes and
 * periods before Informe runs, and Graba writes the file afterwards.
 */
#include <algorithm>
#include <map>

#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "exports/unions/sj_sindicatos.h"
#include "exports/unions/union_panel.h"
#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {
namespace {

// The trimmed picture "@E 999999999999999.99": decimal comma, no grouping.
std::string commaAmount(std::int64_t cents) {
  // importeTexto always ends in a point and two decimals, so the third character from the end is
  // the point: 123450 cents gives "1234.50", then "1234,50".
  std::string text = SjSindicato::importeTexto(cents);
  text[text.size() - 3] = ',';
  return text;
}

}  // namespace

SjChoferes::SjChoferes() : SjSindicato("Choferes") {
  cTitulo =
      "Sindicato Choferes: Generación de Archivo txt para importarla en la Declaración "
      "Jurada de Obligaciones Sindicales Choferes";
  aEncabGrid = {"Línea",
                "Legajo",
                "Cuil",
                "Apellido y nombre",
                "periodo",
                "Tipo de aporte",
                "Obra Social Choferes",
                "Importe Básico",
                "Importe remuneraciones Brutas",
                "Fecha de Alta",
                "Importe Antiguedad",
                "Importe Horas Extras",
                "Importe Kilometraje",
                "Importe Otros Conceptos",
                "Cantidad Familiares a Cargo",
                "Importe Control de Cargas"};
  // Every column gets the same width and justification, one entry per heading.
  aAnchoGrid.assign(aEncabGrid.size(), 100);
  aJustifGrid.assign(aEncabGrid.size(), 0);
}

std::string SjChoferes::NombreArchivo() {
  return "Choferes" + cuitArchivo() + "ArchivoExportacion.txt";
}

void SjChoferes::Informe() {
  kit::ui().setStatusText(1, "Preparando datos. Espere por favor...");
  cTexto = ExportText();
  aTmp.clear();
  const auto employees = Empleados();
  std::map<int, int> family;
  // Counts, per employee number, the family rows that have no end date; family[legajo] below gives
  // 0 for an employee with none.
  for (const Row& f : SQLSELECT("TFamil", {"Cod", "F_Baja"}))
    if (f.get("F_Baja").date().empty()) ++family[static_cast<int>(f.get("Cod").number())];
  enum { kBruto, kAntig, kHsExtras, kKm, kOtros, kCargas, kAmounts };
  struct Fila {
    int legajo;
    std::string cuil, nombre, periodo, obraSocial, ingreso;
    std::int64_t basico;
    int familiares;
    std::int64_t importes[kAmounts] = {};
  };
  // Keyed by legajo, so the later stable sort by CUIL leaves equal CUILs in legajo order.
  std::map<int, Fila> rows;
  for (double nroLiq : aPeriodos) {
    std::string periodo;
    const ResultSet liq = SQLSELECT("MLiq", {"F_Ref"}, {{"NroLiq", nroLiq}});
    // A period with no reference date leaves periodo empty for the employees first met in it.
    if (!liq.empty() && !liq[0].get("F_Ref").date().empty()) {
      const Date ref = liq[0].get("F_Ref").date();
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02d/%04d", ref.month(), ref.year());
      periodo = buf;
    }
    for (const Row& line : SQLSELECT("MRec2", {}, {{"NroLiq", nroLiq}})) {
      kit::ui().processEvents();
      const int legajo = static_cast<int>(line.get("Legajo").number());
      auto e = employees.find(legajo);
      if (e == employees.end() || e->second.get("CodSind").number() != nCodSind) continue;
      auto it = rows.find(legajo);
      // The employee's fixed fields, periodo included, come from the first period in which one of
      // their lines appears; later periods only add amounts.
      if (it == rows.end()) {
        const Row& emp = e->second;
        it = rows.emplace(legajo, Fila{legajo, sin(emp.get("CUIL").text(), '-'),
                                       sin(emp.get("Nom").text(), ','), periodo,
                                       emp.get("CodObra").number() == 105804 ? "S" : "N",
                                       fechaBarras(emp.get("F_Ing").date()),
                                       toCentsOf(emp.get("Basico")), family[legajo]})
                 .first;
      }
      Fila& f = it->second;
      const std::int64_t amount = importeLinea(line);
      const int conceptCode = static_cast<int>(line.get("Concep").number());
      // Every line counts in the gross amount and also in exactly one bucket. For example, a
      // 1500-cent line whose concept is nKm adds 1500 to both kBruto and kKm.
      f.importes[kBruto] += amount;
      // The codes are tried in this order, so when two configured codes are equal the earlier
      // bucket wins; any concept matching none of them goes to kOtros.
      const int target = conceptCode == nAntig      ? kAntig
                         : conceptCode == nHsExtras ? kHsExtras
                         : conceptCode == nKm       ? kKm
                         : conceptCode == nCargas   ? kCargas
                                                    : kOtros;
      f.importes[target] += amount;
    }
  }
  std::vector<const Fila*> sorted;
  for (const auto& [legajo, f] : rows) sorted.push_back(&f);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Fila* a, const Fila* b) { return a->cuil < b->cuil; });
  int n = 0;
  for (const Fila* f : sorted) {
    // Only CUIL and name get ";" blanked; the other fields are built here from numbers, dates and
    // fixed letters.
    const std::vector<std::string> fields = {separadorEnBlanco(f->cuil, ';'),
                                             separadorEnBlanco(f->nombre, ';'),
                                             f->periodo,
                                             "1",
                                             f->obraSocial,
                                             commaAmount(f->basico),
                                             commaAmount(f->importes[kBruto]),
                                             f->ingreso,
                                             commaAmount(f->importes[kAntig]),
                                             commaAmount(f->importes[kHsExtras]),
                                             commaAmount(f->importes[kKm]),
                                             commaAmount(f->importes[kOtros]),
                                             std::to_string(f->familiares),
                                             commaAmount(f->importes[kCargas])};
    std::string record;
    for (std::size_t k = 0; k < fields.size(); ++k) record += (k ? ";" : "") + fields[k];
    cTexto.addRecord(record);
    // The grid row puts the line number and legajo before the 14 fields, giving the 16 columns of
    // aEncabGrid.
    std::vector<Value> row{std::to_string(++n), std::to_string(f->legajo)};
    for (const std::string& field : fields) row.push_back(field);
    aTmp.push_back(std::move(row));
  }
  kit::ui().setStatusText(1, "");
}

void SjChoferes::New() {
  UnionPanel panel(*this, "Choferes", UnionPanel::kWidthWithNames);
  panel.cod("CodSind", "Código Sindicato Choferes", PanelLookup::Union, nCodSind);
  panel.cod("Antig", "Concepto Antiguedad", PanelLookup::Concept, nAntig);
  panel.cod("HsExtras", "Concepto Horas Extras", PanelLookup::Concept, nHsExtras);
  panel.cod("Km", "Concepto Kilometraje", PanelLookup::Concept, nKm);
  panel.cod("Cargas", "Concepto Control de Cargas", PanelLookup::Concept, nCargas);
  // panel.store runs only when both the panel and the period selection were accepted.
  if (!panel.run() || !EligePeriodos()) return;
  panel.store();
  Informe();
  Graba(NombreArchivo());
}

}  // namespace rd
