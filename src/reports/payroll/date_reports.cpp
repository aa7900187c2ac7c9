// The reports over a date range of receipts: Sj08, Sj09, Sj10, RSj16 and RSj19.
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/run/model/period_key.h"
#include "reports/payroll/payroll_reports.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Amounts are summed as integer cents and converted only when printed.
std::string pic(std::int64_t cents) {
  return CPICCEROS(fromCents(cents));
}

std::string fechas(const ReportRanges& r) {
  return "Desde Fecha: " + r.dFec.dmy() + " Hasta: " + r.hFec.dmy();
}

std::string legajos(const ReportRanges& r) {
  return "Desde Legajo: " + wholeText(r.dLeg) + " Hasta: " + wholeText(r.hLeg);
}

// Receipts in reading order grouped by employee, in order of first appearance.
std::vector<std::pair<double, std::vector<const Row*>>> byEmployee(const ResultSet& receipts) {
  // `at` maps each employee code to its group's index in `out`, so groups keep their
  // first-appearance order: codes 7, 3, 7 give [(7, [r1, r3]), (3, [r2])]. The pointers refer into
  // `receipts` and are valid only while it lives.
  std::vector<std::pair<double, std::vector<const Row*>>> out;
  std::map<double, std::size_t> at;
  for (const Row& rec : receipts) {
    const double legajo = rec.get("Legajo").number();
    auto [it, added] = at.emplace(legajo, out.size());
    if (added) out.push_back({legajo, {}});
    out[it->second].second.push_back(&rec);
  }
  return out;
}

}  // namespace

// --- Sj08 --------------------------------------------------------------------------------------

Sj08::Sj08() {
  cTitulo = "Certificación de Servicios y Remuneraciones";
  cForm = "Form_Sj08";
  nFormWidth = 425;
  nFormHeight = 170;
}

void Sj08::Datos() {
  Txb_BtnCod_1("Legajo", 4, "&Legajo", registeredLookup("Temple"));
  Txb_dFec_hFec("Fec", "&Fecha");
  CKB_CheckBox("Detallado", "&Detallado", 150, false);
  kit::setFocus(cForm, "Legajo");
}

void Sj08::Informe() {
  leeRangos();
  // Prints only when Recolecta found the employee.
  if (Recolecta(codeIn(cForm, "Legajo").number(), ObtValor("Detallado").logical())) Imprime();
}

bool Sj08::Recolecta(double legajo, bool detallado) {
  aTmp.clear();
  aFonts.clear();
  const ResultSet person =
      SQLQUERY("Temple", "SELECT * FROM Temple WHERE Cod = ?", {Value(legajo)});
  if (person.empty()) {
    xMsgStop("El Legajo: " + wholeText(legajo) + oApp().Rcarro + "No Existe");
    return false;
  }
  const Row& emp = person.front();
  aEncabs = {
      "Legajo: " + wholeText(legajo), "Apellido y Nombres: " + trimBlanks(emp.get("Nom").text()),
      "C.U.I.L.: " + emp.get("CUIL").text(), "Fecha de Ingreso: " + emp.get("F_Ing").date().dmy(),
      "Fecha de Egreso: " + emp.get("F_Egr").date().dmy()};
  aTit1 = {"", "", "Nº", "Dias", "Sujeto a", "", "Suj.Ret +"};
  aTit2 = {"Mes", "Año", "Liq", "Trabajados", "Retenciones", "Aguinaldo", "Aguinaldo"};
  // Without detail, the "Nº Liq" column gets width 0.
  aCols = {20, 20, detallado ? 10.0 : 0.0, 30, 30, 30, 30};
  aAlin = {0, 2, 2, 2, 2, 2, 2};
  // r is swapped for a copy limited to this one employee, so recibosPorFecha reads only that
  // employee's receipts, and swapped back afterwards so r keeps the user's range.
  ReportRanges only = r;
  only.dLeg = only.hLeg = legajo;
  std::swap(only, r);
  const ResultSet receipts = recibosPorFecha({"Leg"});
  std::swap(only, r);
  struct Out {
    Date ref;
    double nroLiq;
    double days = 0;
    std::int64_t suj = 0, agui = 0;
    std::set<std::string> months;
  };
  std::vector<Out> rows;
  std::map<std::string, std::size_t> monthRow;
  for (const Row& rec : receipts) {
    const Date ref = rec.get("F_Ref").date();
    const std::string month = periodoMes(ref);
    std::size_t i = rows.size();
    // Without detail there is one row per month, and that month's receipts add into it; with
    // detail there is one row per receipt. The first receipt sets the row's date and settlement
    // number.
    if (!detallado) {
      auto [it, added] = monthRow.emplace(month, rows.size());
      i = it->second;
      if (added) rows.push_back({ref, rec.get("NroLiq").number()});
    } else {
      rows.push_back({ref, rec.get("NroLiq").number()});
    }
    Out& o = rows[i];
    o.suj += centsOf(rec, "Suj_Ret");
    o.agui += centsOf(rec, "Agui");
    // The month's days once per row, whatever the periods of the month.
    if (o.months.insert(month).second) {
      const ResultSet sit =
          SQLQUERY("MSitRev", "SELECT DiasTra FROM MSitRev WHERE Periodo = ? AND Legajo = ?",
                   {Value(month), Value(legajo)});
      if (!sit.empty()) o.days += sit.front().get("DiasTra").number();
    }
  }
  double days = 0;
  std::int64_t suj = 0, agui = 0;
  for (const Out& o : rows) {
    addRow({NOMBREDELMES(o.ref.month()), wholeText(o.ref.year()), wholeText(o.nroLiq),
            CPICCEROS(o.days), pic(o.suj - o.agui), pic(o.agui), pic(o.suj)});
    days += o.days;
    suj += o.suj;
    agui += o.agui;
  }
  // A totals line appears only when there is at least one row.
  if (!rows.empty())
    addRow({"Totales:", "", "", CPICCEROS(days), pic(suj - agui), pic(agui), pic(suj)}, "f0n");
  return true;
}

// --- Sj09 and Sj10 -----------------------------------------------------------------------------

Sj09::Sj09() {
  cTitulo = "Asignaciones Familiares Pagadas por Empleado";
  cForm = "Form_Sj09";
  nFormWidth = 430;
  nFormHeight = 150;
}

void Sj09::Datos() {
  rangos({"Leg"});
  Txb_dFec_hFec("Fec", "&Fecha");
}

void Sj09::Informe() {
  leeRangos();
  Recolecta();
  Imprime();
}

void Sj09::Recolecta() {
  aTmp.clear();
  aFonts.clear();
  aEncabs = {legajos(r), fechas(r)};
  aTit1 = {"Empleado", "C.U.I.L.", "Asig. Familiares Pagadas"};
  aTit2.clear();
  aCols = {90, 20, 80};
  aAlin = {0, 0, 2};
  const auto people = employeesByCode();
  std::int64_t total = 0;
  const ResultSet receipts = recibosPorFecha({"Leg"});
  // One row per employee with the sum of their family allowances; an employee missing from the
  // people map gets a blank name and C.U.I.L.
  for (const auto& [legajo, recs] : byEmployee(receipts)) {
    std::int64_t sum = 0;
    for (const Row* rec : recs) sum += centsOf(*rec, "Sal_Fam");
    auto p = people.find(legajo);
    addRow({p == people.end() ? std::string() : trimBlanks(p->second.get("Nom").text()),
            p == people.end() ? std::string() : p->second.get("CUIL").text(), pic(sum)});
    total += sum;
  }
  if (!aTmp.empty()) addRow({"Totales:", "", pic(total)}, "f0n");
}

Sj10::Sj10() {
  cTitulo = "Promedio Del Total Sujeto a Retenciones por Fecha";
  cForm = "Form_Sj10";
  nFormWidth = 430;
  nFormHeight = 150;
}

void Sj10::Datos() {
  rangos({"Leg"});
  Txb_dFec_hFec("Fec", "&Fecha");
}

void Sj10::Informe() {
  leeRangos();
  Recolecta();
  Imprime();
}

void Sj10::Recolecta() {
  aTmp.clear();
  aFonts.clear();
  aEncabs = {legajos(r), fechas(r)};
  aTit1 = {"Empleado", "", "Total Sujeto a", "Cantidad", "Sujeto a Retenciones"};
  aTit2 = {"Apellido y Nombres", "C.U.I.L.", "Retenciones", "Meses", "Promedio"};
  aCols = {90, 20, 30, 25, 30};
  aAlin = {0, 0, 2, 2, 2};
  const auto people = employeesByCode();
  std::int64_t total = 0, totalAverage = 0;
  const ResultSet receipts = recibosPorFecha({"Leg"});
  for (const auto& [legajo, recs] : byEmployee(receipts)) {
    std::int64_t sum = 0;
    std::set<int> months;
    for (const Row* rec : recs) {
      // Aguinaldo is left out of the amount that is averaged.
      sum += centsOf(*rec, "Suj_Ret") - centsOf(*rec, "Agui");
      const Date ref = rec->get("F_Ref").date();
      // Months are counted as distinct year*100+month values, so two receipts of the same month
      // count once.
      months.insert(ref.year() * 100 + ref.month());
    }
    // For example, 3000 over 3 months averages 1000, rounded back to cents.
    const std::int64_t average =
        months.empty() ? 0 : toCents(fromCents(sum) / static_cast<double>(months.size()));
    auto p = people.find(legajo);
    addRow({p == people.end() ? std::string() : trimBlanks(p->second.get("Nom").text()),
            p == people.end() ? std::string() : p->second.get("CUIL").text(), pic(sum),
            CPICCEROSENTERO(static_cast<double>(months.size())), pic(average)});
    total += sum;
    // The total column adds up the employees' averages; it does not average the total.
    totalAverage += average;
  }
  if (!aTmp.empty()) addRow({"Totales:", "", pic(total), "", pic(totalAverage)}, "f0n");
}

// --- RSj16 and RSj19 ---------------------------------------------------------------------------

RSj16::RSj16(bool lLicencias) : lLicencias(lLicencias) {
  // One class serves two reports: leaves by concept, or the detail by month, employee and concept.
  cTitulo = lLicencias ? "Licencias por Legajo y Concepto" : "Detalle por Mes, Legajo y Concepto";
  cForm = lLicencias ? "Form_RSj19" : "Form_RSj16";
  nFormWidth = 410;
  nFormHeight = 240;
  // Only the wide detail report sets orientation 2.
  if (!lLicencias) nOrientacion = 2;
}

void RSj16::Datos() {
  Txb_dFec_hFec("Fec", "&Fecha de Liquidación");
  rangos({"Leg", "Cat", "Sec", "Car", "Concep"});
  kit::setFocus(cForm, "dFec");
}

void RSj16::Informe() {
  leeRangos();
  Recolecta();
  Imprime();
}

void RSj16::Recolecta() {
  aTmp.clear();
  aFonts.clear();
  aEncabs = {"F.Liq: " + r.dFec.dmy() + " a: " + r.hFec.dmy() + " " + lineaRangos(" Concepto: ")};
  const ResultSet receipts = recibosPorFecha({"Leg", "Cat", "Sec", "Car"});
  const auto people = employeesByCode();
  struct Concept {
    std::string name;
    double valGen = 0;
    bool noRem = false;
  };
  std::map<double, Concept> concepts;
  // Concepts whose IndRec is 12 get noRem set, which moves their exempt amount into the "No Remun"
  // column. A code missing from TConce is later read through operator[], which gives an empty name
  // and noRem false.
  for (const Row& row : SQLQUERY("TConce", "SELECT Cod, Nom, ValGen, IndRec FROM TConce"))
    concepts[row.get("Cod").number()] = {trimBlanks(row.get("Nom").text()),
                                         row.get("ValGen").number(),
                                         row.get("IndRec").number() == 12};
  // Field 0 gives the trimmed name and any other value the C.U.I.L.; both are empty for an unknown
  // employee.
  auto person = [&](double legajo, int field) -> std::string {
    auto p = people.find(legajo);
    if (p == people.end()) return "";
    return field == 0 ? trimBlanks(p->second.get("Nom").text()) : p->second.get("CUIL").text();
  };

  if (lLicencias) {
    aTit1 = {"N°", "", "", "", "Nº", "Fecha", "Fecha", "", ""};
    aTit2 = {"Liq", "Mes-Año", "Legajo", "Apellido y Nombres", "C.U.I.L.", "Inicio",
             "Fin", "Días",    "Año"};
    aCols = {10, 10, 10, 45, 20, 14, 14, 14, 14};
    aAlin = {2, 0, 2, 0, 0, 0, 0, 2, 2};
    using Key = std::tuple<double, double, int, int, std::size_t>;
    // Ordered by concept, employee, year and month. seq keeps entries that share those four
    // distinct and keeps them in reading order.
    std::map<Key, std::vector<Value>> rows;
    std::size_t seq = 0;
    // The leaves of the concepts chosen, read once, by period and employee in the order stored.
    std::map<std::pair<double, double>, std::vector<Row>> leaves;
    for (Row& lic :
         SQLQUERY("Licen", "SELECT * FROM Licen WHERE Concep BETWEEN ? AND ? ORDER BY rowid",
                  {Value(r.dConcep), Value(r.hConcep)}))
      leaves[{lic.get("NroLiq").number(), lic.get("Cod").number()}].push_back(std::move(lic));
    for (const Row& rec : receipts) {
      const double nro = rec.get("NroLiq").number(), legajo = rec.get("Legajo").number();
      const auto taken = leaves.find({nro, legajo});
      // Receipts without leaves of the chosen concepts add no rows.
      if (taken == leaves.end()) continue;
      const Date ref = rec.get("F_Ref").date();
      for (const Row& lic : taken->second) {
        rows[{lic.get("Concep").number(), legajo, ref.year(), ref.month(), seq++}] = {
            wholeText(nro),
            FECHACORTA(ref),
            CPICCEROSENTERO(legajo),
            person(legajo, 0),
            person(legajo, 1),
            lic.get("F_Ini").date().dmy(),
            lic.get("F_Fin").date().dmy(),
            Value(lic.get("Dias").number()),
            wholeText(lic.get("Anio").number())};
      }
    }
    double days = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
      const double code = std::get<0>(it->first);
      std::vector<Value> row = it->second;
      // Days are summed as numbers before the cell is turned into text.
      days += row[7].number();
      row[7] = CPICCEROSENTERO(row[7].number());
      addRow(row);
      auto next = std::next(it);
      // A concept's total line and a blank line are written after its last row, when the next key
      // belongs to another concept or there is none, and the day count starts again.
      if (next == rows.end() || std::get<0>(next->first) != code) {
        addRow({"Concepto: " + wholeText(code) + " - " + concepts[code].name, "", "", "", "", "",
                "", CPICCEROSENTERO(days), ""},
               "f0n");
        addBlank();
        days = 0;
      }
    }
    return;
  }

  aTit1 = {"",        "",        "",   "Nº", "Valor",    "",      "Valor",  "Sujeto a",
           "Salario", "Haberes", "No", "",   "Concepto", "Redon", "Importe"};
  aTit2 = {"Mes-Año",  "Legajo",   "Apellido y Nombres",
           "C.U.I.L.", "Genérico", "Cantidad",
           "Unitario", "Retenc.",  "Familiar",
           "Exentos",  "Remun",    "Retenc",
           "Puente",   "deo",      "Concepto"};
  aCols = {10, 10, 45, 20, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
  aAlin = {0, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  struct Sum {
    Date ref;
    double units = 0, valUni = 0;
    bool first = true;
    std::int64_t v[8] = {};  // suj, fam, exempt, no rem, ret, bridge, rounding, amount
  };
  using Key = std::tuple<double, double, int, int>;
  // Lines are merged per concept, employee, year and month, in that key order.
  std::map<Key, Sum> sums;
  auto lines = lineas(receipts);
  for (const Row& rec : receipts) {
    auto it = lines.find(key(rec.get("NroLiq").number(), rec.get("Legajo").number()));
    if (it == lines.end()) continue;
    const Date ref = rec.get("F_Ref").date();
    for (const Row& l : it->second) {
      const std::int64_t suj = centsOf(l, "Suj_Ret"), fam = centsOf(l, "Sal_Fam"),
                         exe = centsOf(l, "Hab_Exe"), ret = centsOf(l, "Retenc"),
                         puente = centsOf(l, "Puente"), red = centsOf(l, "Redond");
      // A line whose six amounts are all zero is skipped, so it never creates a group.
      if (!suj && !fam && !exe && !ret && !puente && !red) continue;
      const double code = l.get("Concep").number();
      Sum& s = sums[{code, rec.get("Legajo").number(), ref.year(), ref.month()}];
      // Unit value and date come from the group's first line.
      if (s.first) {
        s.valUni = l.get("ValUni").number();
        s.ref = ref;
      }
      s.first = false;
      s.units += l.get("Unidad").number();
      const bool noRem = concepts[code].noRem;
      s.v[0] += suj;
      s.v[1] += fam;
      // The exempt amount goes to column 3 for non-remunerative concepts and to column 2
      // otherwise.
      s.v[noRem ? 3 : 2] += exe;
      s.v[4] += ret;
      s.v[5] += puente;
      s.v[6] += red;
      // For example, suj 1000, fam 200, ret 110 and rounding 5 give an amount of 1095.
      s.v[7] += suj + fam + exe - ret + puente + red;
    }
  }
  // Appends the eight amounts to the seven leading cells, making the 15 columns of the titles.
  auto amountsRow = [](std::vector<Value> row, const std::int64_t(&v)[8]) {
    for (int i = 0; i < 8; ++i) row.push_back(CPICSINCEROS(fromCents(v[i])));
    return row;
  };
  std::int64_t conceptSum[8] = {}, all[8] = {};
  for (auto it = sums.begin(); it != sums.end(); ++it) {
    const auto [code, legajo, year, month] = it->first;
    const Sum& s = it->second;
    addRow(amountsRow(
        {FECHACORTA(s.ref), CPICCEROSENTERO(legajo), person(legajo, 0), person(legajo, 1),
         CPICSINCEROS(concepts[code].valGen), CPICSINCEROS(s.units), CPICSINCEROS(s.valUni)},
        s.v));
    for (int i = 0; i < 8; ++i) {
      conceptSum[i] += s.v[i];
      all[i] += s.v[i];
    }
    auto next = std::next(it);
    // Concept totals follow the last group of each concept and then reset.
    if (next == sums.end() || std::get<0>(next->first) != code) {
      addRow(amountsRow({"Totales Concepto: " + wholeText(code) + " - " + concepts[code].name, "",
                         "", "", "", "", ""},
                        conceptSum),
             "f0n");
      addBlank();
      std::fill(std::begin(conceptSum), std::end(conceptSum), 0);
    }
  }
  // The grand total is written only when some group exists.
  if (!sums.empty()) addRow(amountsRow({"Totales", "", "", "", "", "", ""}, all), "f0n");
}

}  // namespace rd
