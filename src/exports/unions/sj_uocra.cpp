/*
 * Builds the UOCRA union's fixed-width declaration file. New asks for the union code and the two
 * concept codes through a UnionPanel, saves them, then runs Informe and writes the file with
 * Graba. Informe reads the lines of each chosen period (aPeriodos) and keeps only employees of the
 * chosen union. It adds the dues and the severance-fund concepts into one Fila per legajo, sorts
 * the rows by CUIL, and formats each through the 45-column layout into cTexto. It also fills the
 * grid rows in aTmp and closes them with a totals row. The base members nCodSind, nCuotaSin,
 * nFondo and aPeriodos must all be set before Informe runs.
 */
#include <algorithm>
#include <map>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/unions/sj_sindicatos.h"
#include "exports/unions/union_panel.h"
#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {
namespace {

// One employee's output line; cuota and fondo hold cents summed over every chosen period's lines.
struct Fila {
  int legajo = 0;
  std::string cuil, afiliado, ingreso, convenio, categoria, admPub;
  int cp = 0;
  std::int64_t cuota = 0, fondo = 0;
};

// Right-aligns a number in four columns with blanks, e.g. 950 -> " 950"; a number wider than four
// digits comes back whole, e.g. 12345 -> "12345".
std::string picture9999(int value) {
  std::string digits = std::to_string(value);
  return digits.size() >= 4 ? digits : std::string(4 - digits.size(), ' ') + digits;
}

// Takes the slashed text "dd/mm/yyyy" and drops the separators at positions 2 and 5; an empty date
// gives eight blanks so the field keeps its width.
std::string ddmmyyyy(const Date& date) {
  if (date.empty()) return std::string(8, ' ');
  const std::string text = SjSindicato::fechaBarras(date);
  return text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 4);
}

// Grid display of cents with two decimals: 12345 -> "123.45", -12345 -> "-123.45".
std::string amount99999(std::int64_t cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>((cents < 0 ? -cents : cents) % 100));
  return buf;
}

}  // namespace

// The grid shows "Línea" and "Legajo" ahead of every layout field, so layout field k sits at grid
// column k+2; every column is 90 wide with justification 0.
SjUOCRA::SjUOCRA() : SjSindicato("UOCRA") {
  cTitulo = "U.O.C.R.A. Declaración Jurada de Cuotas Sindicales";
  aEncabGrid = {"Línea", "Legajo"};
  for (const std::string& h : Layout().headers()) aEncabGrid.push_back(h);
  aAnchoGrid.assign(aEncabGrid.size(), 90);
  aJustifGrid.assign(aEncabGrid.size(), 0);
}

const RecordLayout& SjUOCRA::Layout() {
  // Built once on first use. Start columns are 1-based and the widths add up to the 45-column
  // record: 11+1+8+8+8+4+2+2+1.
  static const RecordLayout layout(
      "UOCRA", 45,
      {textField("CUIL", 1, 11), textField("Afiliado", 12, 1), textField("$Cuota Sindical", 13, 8),
       textField("$Fondo Cese Laboral", 21, 8), textField("Ingreso (ddmmaaaa)", 29, 8),
       textField("Código Postal Laboral", 37, 4), textField("Convenio", 41, 2),
       textField("Categoría", 43, 2), textField("Adm.Pública Pcial.", 45, 1)});
  return layout;
}

std::string SjUOCRA::NombreArchivo() {
  return "UOCRA" + cuitArchivo() + "ArchivoExportacion.txt";
}

void SjUOCRA::Informe() {
  kit::ui().setStatusText(1, "Preparando datos. Espere por favor...");
  cTexto = ExportText();
  aTmp.clear();
  aExcedidos.clear();
  const auto employees = Empleados();
  // Read once before the loop; an employee whose branch has no row here gets postcode 0.
  std::map<int, int> sitePostcodes;  // branch -> postcode
  for (const Row& site : SQLSELECT("DomExp", {"Suc", "CP"}))
    sitePostcodes.emplace(static_cast<int>(site.get("Suc").number()),
                          codigoPostal(site.get("CP").text()));
  std::map<int, Fila> rows;
  for (double nroLiq : aPeriodos) {
    for (const Row& line : SQLSELECT("MRec2", {}, {{"NroLiq", nroLiq}})) {
      // Keeps the window responsive while long liquidations are read.
      kit::ui().processEvents();
      const int legajo = static_cast<int>(line.get("Legajo").number());
      auto e = employees.find(legajo);
      // Lines of employees missing from Empleados, or belonging to another union, are skipped.
      if (e == employees.end() || e->second.get("CodSind").number() != nCodSind) continue;
      const int conceptCode = static_cast<int>(line.get("Concep").number());
      const std::int64_t amount = importeLinea(line);
      // A dues line counts only when it is non-zero, while a fund line counts even at zero, so a
      // zero fund line alone still yields a row. If both settings hold the same concept, the line
      // adds to both sums.
      const bool cuota = conceptCode == nCuotaSin && amount != 0;
      const bool fondo = conceptCode == nFondo;
      if (!cuota && !fondo) continue;
      auto it = rows.find(legajo);
      // The first kept line of an employee fills the fixed fields from the employee row; later
      // lines only add amounts.
      if (it == rows.end()) {
        const Row& emp = e->second;
        Fila f;
        f.legajo = legajo;
        f.cuil = sin(emp.get("CUIL").text(), '-');
        f.afiliado = emp.get("AfilSind").logical() ? "S" : "N";
        f.ingreso = ddmmyyyy(emp.get("F_Ing").date());
        auto site = sitePostcodes.find(static_cast<int>(emp.get("Suc").number()));
        f.cp = site == sitePostcodes.end() ? 0 : site->second;
        f.convenio = plainNumber(emp.get("CodCon").number());
        f.categoria = plainNumber(emp.get("Cat").number());
        f.admPub = emp.get("AdmPubPci").logical() ? "S" : "N";
        it = rows.emplace(legajo, std::move(f)).first;
      }
      if (cuota) it->second.cuota += amount;
      if (fondo) it->second.fondo += amount;
    }
  }
  std::vector<const Fila*> sorted;
  // rows is ordered by legajo, so the stable sort by CUIL keeps legajo order among equal CUILs.
  for (const auto& [legajo, f] : rows) sorted.push_back(&f);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Fila* a, const Fila* b) { return a->cuil < b->cuil; });
  std::int64_t totalCuota = 0, totalFondo = 0;
  int line = 0;
  for (const Fila* f : sorted) {
    // The amounts go in as whole cents with no decimal point, e.g. 12345 for 123.45, and are
    // fitted by ajusta to eight places with '0'. The convenio and categoría values are fitted to
    // two places the same way.
    const FormattedRecord r = Layout().format(
        {f->cuil, f->afiliado,
         ajusta(std::to_string(f->cuota), 8, '0', f->legajo, f->cuil, "$Cuota Sindical"),
         ajusta(std::to_string(f->fondo), 8, '0', f->legajo, f->cuil, "$Fondo Cese Laboral"),
         f->ingreso, picture9999(f->cp),
         ajusta(f->convenio, 2, '0', f->legajo, f->cuil, "Convenio"),
         ajusta(f->categoria, 2, '0', f->legajo, f->cuil, "Categoría"), f->admPub});
    cTexto.addRecord(r.text);
    totalCuota += f->cuota;
    totalFondo += f->fondo;
    // Grid fields 2 and 3 (dues and fund) show decimals through amount99999 instead of the raw
    // cents written to the file.
    std::vector<Value> row{std::to_string(++line), std::to_string(f->legajo)};
    for (std::size_t k = 0; k < r.fields.size(); ++k)
      row.push_back(k == 2 ? amount99999(f->cuota) : k == 3 ? amount99999(f->fondo) : r.fields[k]);
    aTmp.push_back(std::move(row));
  }
  // The totals row is added only when there are lines. Indexes 4 and 5 are the dues and fund
  // columns because of the two leading grid columns.
  if (!aTmp.empty()) {
    std::vector<Value> total(aEncabGrid.size(), Value(""));
    total[0] = cTextTotales;
    total[4] = amount99999(totalCuota);
    total[5] = amount99999(totalFondo);
    aTmp.push_back(std::move(total));
  }
  kit::ui().setStatusText(1, "");
}

void SjUOCRA::New() {
  // The "UOCRA" section supplies the boxes' defaults. The choices are stored only after the panel
  // is accepted and periods are chosen, so cancelling leaves the settings unchanged.
  UnionPanel panel(*this, "UOCRA", UnionPanel::kWidthWithNames);
  panel.cod("CodSind", "Có&digo Sindicato", PanelLookup::Union, nCodSind);
  panel.cod("CuotaSin", "C&oncepto Cuota sindicato", PanelLookup::Concept, nCuotaSin);
  panel.cod("Fondo", "Co&ncepto Cese Laboral", PanelLookup::Concept, nFondo);
  if (!panel.run() || !EligePeriodos()) return;
  panel.store();
  Informe();
  Graba(NombreArchivo());
}

}  // namespace rd
