// The reports over the periods chosen in the selector: Sj05, Sj07, Sj15 and RSj20.
#include <algorithm>
#include <map>
#include <set>

#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "reports/payroll/payroll_reports.h"
#include "value/rounding.h"

namespace rd {
namespace {

std::string amount(std::int64_t c) {
  return CPICSINCEROS(fromCents(c));
}

// A line counts when any of its six results is not zero (results that cancel out count).
bool hasResults(const Row& l) {
  for (const char* k : {"Suj_Ret", "Sal_Fam", "Hab_Exe", "Retenc", "Puente", "Redond"})
    if (toCents(l.get(k).number()) != 0) return true;
  // Lines whose six results are all zero count for none of the period reports.
  return false;
}

}  // namespace

// --- Sj05 --------------------------------------------------------------------------------------

Sj05::Sj05() {
  cTitulo = "Resumen de Conceptos de las Liquidaciones";
  cForm = "Form_Sj05";
  nFormWidth = 410;
  nFormHeight = 215;
}

void Sj05::Datos() {
  // Concep has no MRec column, so it narrows only the lines read in lineas, not the receipts.
  rangos({"Leg", "Cat", "Sec", "Car", "Concep"});
}

void Sj05::Informe() {
  // Ranges are read before the headings, because lineaRangos formats the values in r.
  leeRangos();
  const std::vector<PeriodRow> periods = eligePeriodos();
  aEncabs = encabPeriodos(periods, " Concepto: ");
  Recolecta(numeros(periods));
  ImprimePropio();
}

// Only lines with results count; each adds its concept's units and amounts. For Suj_Ret 100.00,
// Hab_Exe 5.00, Redond 0.10 and Retenc 11.00: exe grows by 5.10 and net by 100+5+0.10-11 = 94.10.
void Sj05::Recolecta(const std::vector<double>& periods) {
  aTmp.clear();
  aFonts.clear();
  aTit1 = {"Cantidad", "Código", "Nombre", "",      "Total Sujeto",
           "Salario",  "Otros",  "Total",  "Total", "Concepto"};
  aTit2 = {"Empleados", "Concepto", "Concepto",    "Unidades", "a Retenciones",
           "Familiar",  "Exentos",  "Retenciones", "Recibos",  "Puente"};
  aCols = {10, 12, 35, 14, 14, 14, 14, 14, 12, 12};
  aAlin = {2, 2, 0, 2, 2, 2, 2, 2, 2, 2};
  struct Sum {
    // A set, so an employee with lines of the concept in several periods is counted once.
    std::set<double> employees;
    double units = 0;
    std::int64_t suj = 0, fam = 0, exe = 0, ret = 0, net = 0, puente = 0;
  };
  // Ordered map: rows come out by ascending concept code.
  std::map<double, Sum> byConcept;
  const ResultSet receipts = recibos(periods, {"Leg", "Cat", "Sec", "Car"});
  auto lines = lineas(receipts);
  for (const Row& rec : receipts) {
    auto it = lines.find(key(rec.get("NroLiq").number(), rec.get("Legajo").number()));
    if (it == lines.end()) continue;
    for (const Row& l : it->second) {
      if (!hasResults(l)) continue;
      Sum& s = byConcept[l.get("Concep").number()];
      s.employees.insert(l.get("Legajo").number());
      s.units += l.get("Unidad").number();
      s.suj += centsOf(l, "Suj_Ret");
      s.fam += centsOf(l, "Sal_Fam");
      s.exe += centsOf(l, "Hab_Exe") + centsOf(l, "Redond");
      s.ret += centsOf(l, "Retenc");
      // The receipts' net: a bridge concept's result is not part of it.
      s.net += centsOf(l, "Suj_Ret") + centsOf(l, "Sal_Fam") + centsOf(l, "Hab_Exe") +
               centsOf(l, "Redond") - centsOf(l, "Retenc");
      s.puente += centsOf(l, "Puente");
    }
  }
  const NameMap concepts = namesOf("TConce");
  // Employees and units are not totalled; those columns stay blank in the Totales row.
  Sum total;
  for (const auto& [code, s] : byConcept) {
    addRow({CPICCEROSENTERO(static_cast<double>(s.employees.size())), CPICCEROSENTERO(code),
            nameIn(concepts, code), CPICSINCEROS(s.units), amount(s.suj), amount(s.fam),
            amount(s.exe), amount(s.ret), amount(s.net), amount(s.puente)});
    total.suj += s.suj;
    total.fam += s.fam;
    total.exe += s.exe;
    total.ret += s.ret;
    total.net += s.net;
    total.puente += s.puente;
  }
  // An empty report gets no total row.
  if (!byConcept.empty())
    addRow({"Totales", "", "", "", amount(total.suj), amount(total.fam), amount(total.exe),
            amount(total.ret), amount(total.net), amount(total.puente)},
           "f0n");
}

// --- Sj07 --------------------------------------------------------------------------------------

Sj07::Sj07() {
  cTitulo = "Totales por Legajo y Concepto";
  cForm = "Form_Sj07";
  nFormWidth = 410;
  nFormHeight = 215;
}

void Sj07::Datos() {
  rangos({"Leg", "Cat", "Sec", "Car", "Concep"});
}

void Sj07::Informe() {
  leeRangos();
  const std::vector<PeriodRow> periods = eligePeriodos();
  aEncabs = encabPeriodos(periods, " Concepto: ");
  Recolecta(numeros(periods));
  ImprimePropio();
}

void Sj07::Recolecta(const std::vector<double>& periods) {
  aTmp.clear();
  aFonts.clear();
  aTit1 = {"", "", "", "", "", "Total Sujeto", "Valor", "", "Valor", "Importe"};
  aTit2 = {"Legajo",        "Apellido y Nombres", "Nº Documento", "C.U.I.L.", "Categoría",
           "a Retenciones", "Genérico",           "Cantidad",     "Unitario", "Concepto"};
  aCols = {10, 38, 14, 14, 18, 15, 13, 13, 13, 13};
  aAlin = {2, 0, 2, 0, 0, 2, 2, 2, 2, 2};
  struct Sum {
    double units = 0, valUni = 0;
    bool first = true;
    std::int64_t suj = 0, importe = 0;
    std::set<double> periods;
  };
  // Ordered by concept and then employee, so a concept's rows are adjacent and its subtotal
  // follows the last of them.
  std::map<std::pair<double, double>, Sum> sums;  // (concept, employee)
  const ResultSet receipts = recibos(periods, {"Leg", "Cat", "Sec", "Car"});
  auto lines = lineas(receipts);
  for (const Row& rec : receipts) {
    const double nro = rec.get("NroLiq").number();
    auto it = lines.find(key(nro, rec.get("Legajo").number()));
    if (it == lines.end()) continue;
    for (const Row& l : it->second) {
      if (!hasResults(l)) continue;
      Sum& s = sums[{l.get("Concep").number(), l.get("Legajo").number()}];
      // ValUni is taken from the first line seen for the pair; later lines do not change it.
      if (s.first) s.valUni = l.get("ValUni").number();
      s.first = false;
      s.units += l.get("Unidad").number();
      s.importe += centsOf(l, "Suj_Ret") + centsOf(l, "Sal_Fam") + centsOf(l, "Hab_Exe") +
                   centsOf(l, "Retenc") + centsOf(l, "Puente") + centsOf(l, "Redond");
      // insert(...).second is true only for the first line of the pair in a period, so the
      // receipt's subject total enters once per period even when the pair has several lines there.
      if (s.periods.insert(nro).second) s.suj += centsOf(rec, "Suj_Ret");
    }
  }
  const auto people = employeesByCode();
  const NameMap categories = namesOf("TCat");
  std::unordered_map<double, std::pair<std::string, double>> concepts;
  for (const Row& r : SQLQUERY("TConce", "SELECT Cod, Nom, ValGen FROM TConce"))
    concepts[r.get("Cod").number()] = {trimBlanks(r.get("Nom").text()), r.get("ValGen").number()};
  std::int64_t conceptSuj = 0, conceptImp = 0, allSuj = 0, allImp = 0;
  for (auto it = sums.begin(); it != sums.end(); ++it) {
    const auto [code, legajo] = it->first;
    const Sum& s = it->second;
    auto p = people.find(legajo);
    const Row empty;
    const Row& emp = p == people.end() ? empty : p->second;
    // operator[] adds an empty entry for a concept missing from TConce, giving a blank name and
    // ValGen 0.
    const auto info = concepts[code];
    addRow({CPICCEROSENTERO(legajo), trimBlanks(emp.get("Nom").text()), emp.get("NroDoc").text(),
            emp.get("CUIL").text(), nameIn(categories, emp.get("Cat").number()), amount(s.suj),
            CPICSINCEROS(info.second), CPICSINCEROS(s.units), CPICSINCEROS(s.valUni),
            amount(s.importe)});
    conceptSuj += s.suj;
    conceptImp += s.importe;
    auto next = std::next(it);
    // The concept subtotal is written when the next pair belongs to another concept or there is
    // none, then reset.
    if (next == sums.end() || next->first.first != code) {
      addRow({"Totales Concepto: " + wholeText(code) + " - " + info.first, "", "", "", "",
              amount(conceptSuj), "", "", "", amount(conceptImp)},
             "f0n");
      allSuj += conceptSuj;
      allImp += conceptImp;
      conceptSuj = conceptImp = 0;
    }
  }
  if (!sums.empty())
    addRow({"Totales", "", "", "", "", amount(allSuj), "", "", "", amount(allImp)}, "f0n");
}

// --- Sj15 --------------------------------------------------------------------------------------

Sj15::Sj15() {
  cTitulo = "Planilla para el Banco. Pagos por Cajero Automático";
  cForm = "Form_Sj15";
  nFormWidth = 410;
  nFormHeight = 220;
}

void Sj15::Datos() {
  // Pago is a receipt column here, so it filters the receipts themselves.
  rangos({"Leg", "Cat", "Sec", "Car", "Pago"});
}

void Sj15::Informe() {
  leeRangos();
  const std::vector<PeriodRow> periods = eligePeriodos();
  aEncabs = encabPeriodos(periods, " Forma de Pago: ");
  Recolecta(numeros(periods));
  // Prints through the Repo_ pipeline for every output, including the spreadsheet.
  Imprime();
}

void Sj15::Recolecta(const std::vector<double>& periods) {
  aTmp.clear();
  aFonts.clear();
  aTit1 = {"Legajo", "CUIL", "Apellido y Nombres", "CBU", "Total a Depositar"};
  aTit2.clear();
  aCols = {10, 25, 40, 40, 20};
  aAlin = {2, 0, 0, 0, 2};
  std::map<double, std::int64_t> totals;
  for (const Row& rec : recibos(periods, {"Leg", "Cat", "Sec", "Car", "Pago"}))
    totals[rec.get("Legajo").number()] += centsOf(rec, "Total");
  const auto people = employeesByCode();
  std::int64_t sum = 0;
  for (const auto& [legajo, total] : totals) {
    auto p = people.find(legajo);
    const Row empty;
    const Row& emp = p == people.end() ? empty : p->second;
    // The CBU is a text of 22 digits: on a spreadsheet it stays a text cell.
    addRow({CPICCEROSENTERO(legajo), emp.get("CUIL").text(), trimBlanks(emp.get("Nom").text()),
            trimBlanks(emp.get("CBU").text()), CPICCEROS(fromCents(total))});
    sum += total;
  }
  if (!totals.empty()) addRow({"Total: ", "", "", "", CPICCEROS(fromCents(sum))}, "f0n");
}

// --- RSj20 -------------------------------------------------------------------------------------

RSj20::RSj20() {
  cTitulo = "Totales por Sección y Lugar de Pago";
  cForm = "Form_RSj20";
  nFormWidth = 410;
  nFormHeight = 220;
}

void RSj20::Datos() {
  rangos({"Leg", "Cat", "Sec", "Car", "Lug"});
}

void RSj20::Informe() {
  leeRangos();
  const std::vector<PeriodRow> periods = eligePeriodos();
  // The Lug range filters the receipts but, with "", does not appear in the heading line.
  aEncabs = encabPeriodos(periods, "");
  Recolecta(numeros(periods));
  ImprimePropio();
}

void RSj20::Recolecta(const std::vector<double>& periods) {
  aTmp.clear();
  aFonts.clear();
  aTit1 = {"", "", "", "Forma de", "Total Sujeto", "Haberes", "", "", ""};
  aTit2 = {"Legajo",  "Apellido y Nombres", "C.U.I.L.", "Pago", "a Retenciones",
           "Exentos", "Retenciones",        "Redondeo", "Total"};
  aCols = {10, 38, 18, 25, 15, 15, 15, 15, 15};
  aAlin = {2, 0, 0, 0, 2, 2, 2, 2, 2};
  struct Sum {
    double pago = 0;
    std::int64_t v[5] = {0, 0, 0, 0, 0};
  };
  // Same order as the amount columns five to nine.
  static const char* const kTotals[5] = {"Suj_Ret", "Hab_Exe", "Tot_Ret", "Redond", "Total"};
  std::map<double, Sum> sums;
  for (const Row& rec : recibos(periods, {"Leg", "Cat", "Sec", "Car", "Lug"})) {
    const double legajo = rec.get("Legajo").number();
    const bool first = !sums.contains(legajo);
    Sum& s = sums[legajo];
    // Receipts arrive ordered by NroLiq, so the payment method kept is the one on the employee's
    // receipt of the lowest chosen period.
    if (first) s.pago = rec.get("Pago").number();
    for (int i = 0; i < 5; ++i) s.v[i] += centsOf(rec, kTotals[i]);
  }
  const auto people = employeesByCode();
  const NameMap sections = namesOf("TSec"), places = namesOf("TLug"),
                methods = namesOf("FormaPago");
  struct Item {
    double lug, sec, legajo;
    const Sum* sum;
  };
  std::vector<Item> items;
  for (const auto& [legajo, s] : sums) {
    auto p = people.find(legajo);
    // Place and section come from the current employee record, not from the receipts; an employee
    // missing from Temple is grouped under place 0, section 0.
    const double lug = p == people.end() ? 0 : p->second.get("Lug").number();
    const double sec = p == people.end() ? 0 : p->second.get("Sec").number();
    items.push_back({lug, sec, legajo, &s});
  }
  // Sorting by place, section and employee makes each group contiguous for the subtotals below.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.lug, a.sec, a.legajo) < std::tie(b.lug, b.sec, b.legajo);
  });
  auto totalRow = [this](const std::string& label, const std::int64_t(&v)[5]) {
    addRow(
        {label, "", "", "", amount(v[0]), amount(v[1]), amount(v[2]), amount(v[3]), amount(v[4])},
        "f0n");
  };
  std::int64_t sec[5] = {}, lug[5] = {}, all[5] = {};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    auto p = people.find(it.legajo);
    addRow({CPICCEROSENTERO(it.legajo),
            p == people.end() ? std::string() : trimBlanks(p->second.get("Nom").text()),
            p == people.end() ? std::string() : p->second.get("CUIL").text(),
            nameIn(methods, it.sum->pago), amount(it.sum->v[0]), amount(it.sum->v[1]),
            amount(it.sum->v[2]), amount(it.sum->v[3]), amount(it.sum->v[4])});
    for (int k = 0; k < 5; ++k) {
      sec[k] += it.sum->v[k];
      lug[k] += it.sum->v[k];
      all[k] += it.sum->v[k];
    }
    const bool last = i + 1 == items.size();
    // A section closes when the next item's section differs or its place does. Items (place 1, sec
    // 2), (1, 3), (2, 3) give a section total after the first, section and place totals after the
    // second, and both again after the last, then Totales.
    const bool newPlace = last || items[i + 1].lug != it.lug;
    if (newPlace || items[i + 1].sec != it.sec) {
      totalRow("Totales Sección: " + wholeText(it.sec) + " - " + nameIn(sections, it.sec), sec);
      std::fill(std::begin(sec), std::end(sec), 0);
    }
    if (newPlace) {
      totalRow("Totales Lugar de Pago: " + wholeText(it.lug) + " - " + nameIn(places, it.lug), lug);
      std::fill(std::begin(lug), std::end(lug), 0);
    }
  }
  // An empty report gets no grand total.
  if (!items.empty()) totalRow("Totales", all);
}

}  // namespace rd
