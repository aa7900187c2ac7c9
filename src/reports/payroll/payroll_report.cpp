/*
 * Shared machinery of the payroll reports: it reads the filter ranges from the window and puts
 * them in order, queries the receipt headers (MRec) and their lines (MRec2) within those ranges,
 * builds heading text and prints the gathered rows. A report calls leeRangos first so the fields
 * of r are set, then recibos or recibosPorFecha, then lineas to group the lines of those receipts
 * under key(period, employee). addRow and addBlank push to aTmp and aFonts together, so every row
 * has its font; both printers fall back to "f0" for a row past the end of aFonts.
 */
#include "reports/payroll/payroll_report.h"

#include "common/helpers/basics.h"
#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "payroll/run/model/period_key.h"
#include "print/page_printer.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Settings of one filter range: window name prefix, caption, box digits, the MRec column it
// filters, and the heading label. Concep has a null column because its range is applied to the
// lines in lineas, not to the receipts.
struct RangeSpec {
  const char* name;
  const char* caption;
  int digits;
  const char* column;  // MRec column
  const char* label;   // in the heading line
};

// Linear search of the static table; an unknown name, including "Liq", gives null, so rangos and
// rangeClauses skip it.
const RangeSpec* specOf(const std::string& name) {
  static const RangeSpec kSpecs[] = {
      {"Leg", "&Legajo", 4, "Legajo", "Legajo: "},
      {"Cat", "Ca&tegoría", 3, "Cat", " Categoría: "},
      {"Sec", "S&ección", 3, "Sec", " Sección: "},
      {"Car", "Car&go", 3, "Car", " Cargo: "},
      {"Concep", "C&oncepto", 4, nullptr, " Concepto: "},
      {"Pago", "Forma de Pago", 3, "Pago", " Forma de Pago: "},
      {"Lug", "L&ugar de Pago", 3, "Lug", " Lugar de Pago: "},
  };
  for (const RangeSpec& s : kSpecs)
    if (name == s.name) return &s;
  return nullptr;
}

// Pointers into the given ReportRanges; an unknown name gives two nulls. Every name reaching here
// from leeRangos or from a non-null specOf result is listed below.
std::pair<double*, double*> boundsOf(ReportRanges& r, const std::string& name) {
  if (name == "Leg") return {&r.dLeg, &r.hLeg};
  if (name == "Cat") return {&r.dCat, &r.hCat};
  if (name == "Sec") return {&r.dSec, &r.hSec};
  if (name == "Car") return {&r.dCar, &r.hCar};
  if (name == "Concep") return {&r.dConcep, &r.hConcep};
  if (name == "Pago") return {&r.dPago, &r.hPago};
  if (name == "Lug") return {&r.dLug, &r.hLug};
  if (name == "Liq") return {&r.dLiq, &r.hLiq};
  return {nullptr, nullptr};
}

std::string whole(double n) {
  return wholeText(n);
}

}  // namespace

std::string wholeText(double n) {
  // Truncates toward zero instead of rounding: 12.9 gives "12" and -3.7 gives "-3".
  return std::to_string(static_cast<long long>(n));
}

// Amounts are summed as integer cents so long sums do not accumulate floating-point error.
std::int64_t centsOf(const Row& row, const char* key) {
  return toCents(row.get(key).number());
}

// Runs after all bounds are read; the BETWEEN clauses built from these pairs would match nothing
// with a from above its to.
void ReportRanges::order() {
  ORDENA(dLeg, hLeg);
  ORDENA(dSec, hSec);
  ORDENA(dCat, hCat);
  ORDENA(dCar, hCar);
  ORDENA(dConcep, hConcep);
  ORDENA(dPago, hPago);
  ORDENA(dLug, hLug);
  ORDENA(dLiq, hLiq);
  ORDENA(dFec, hFec);
}

NameMap namesOf(const char* table) {
  NameMap out;
  // Keys are the Cod values; a repeated Cod keeps the name of the last row read.
  for (const Row& r : SQLQUERY(table, std::string("SELECT Cod, Nom FROM ") + table))
    out[r.get("Cod").number()] = trimBlanks(r.get("Nom").text());
  return out;
}

std::string nameIn(const NameMap& names, double code) {
  auto it = names.find(code);
  // A code missing from the table prints as an empty name, not an error.
  return it == names.end() ? std::string() : it->second;
}

std::unordered_map<double, Row> employeesByCode() {
  std::unordered_map<double, Row> out;
  // Rows are moved out of the result; a repeated Cod keeps the last row.
  for (Row& r : SQLQUERY("Temple", "SELECT * FROM Temple"))
    out[r.get("Cod").number()] = std::move(r);
  return out;
}

void PayrollReport::addRow(std::vector<Value> row, const std::string& font) {
  aTmp.push_back(std::move(row));
  aFonts.push_back(font);
}

void PayrollReport::addBlank() {
  aTmp.emplace_back();
  aFonts.emplace_back();
}

// Boxes are built in the order of `which`; names without a spec, such as "Liq", are skipped.
void PayrollReport::rangos(const std::vector<std::string>& which) {
  for (const std::string& name : which) {
    const RangeSpec* s = specOf(name);
    if (s != nullptr) Txb_dCod_hCod(s->name, s->digits, s->caption);
  }
}

void PayrollReport::leeRangos() {
  for (const char* name : {"Leg", "Cat", "Sec", "Car", "Concep", "Pago", "Lug", "Liq"}) {
    const std::string from = std::string("d") + name;
    // A range the window has no box for keeps its current value in r, the default or an earlier
    // read, so Recolecta can run without the window. The "h" box is read whenever the "d" box
    // exists.
    if (!kit::controlExists(cForm, from)) continue;
    auto [d, h] = boundsOf(r, name);
    *d = ObtValor(from).number();
    *h = ObtValor(std::string("h") + name).number();
  }
  if (kit::controlExists(cForm, "dFec")) {
    r.dFec = ObtValor("dFec").date();
    r.hFec = ObtValor("hFec").date();
  }
  r.order();
}

// Llena_SjLiq fills the candidate list; Selec_SjLiq fills `chosen` from it, which stays empty on
// cancel, and recibos then returns no rows.
std::vector<PeriodRow> PayrollReport::eligePeriodos() {
  Sj selector;
  std::vector<PeriodRow> periods, chosen;
  selector.Llena_SjLiq(periods);
  selector.Selec_SjLiq(periods, chosen, Sj::Options{});
  return chosen;
}

std::vector<double> PayrollReport::numeros(const std::vector<PeriodRow>& periods) {
  std::vector<double> out;
  // Column 0 holds the period number as text; std::stod throws std::invalid_argument if it is not
  // numeric.
  for (const PeriodRow& p : periods) out.push_back(std::stod(p.at(0)));
  return out;
}

std::string PayrollReport::lineaRangos(const std::string& lastRange) const {
  std::string line = "Legajo: " + whole(r.dLeg) + " a: " + whole(r.hLeg) +
                     " Sección: " + whole(r.dSec) + " a: " + whole(r.hSec) +
                     " Categoría: " + whole(r.dCat) + " a: " + whole(r.hCat) +
                     " Cargo: " + whole(r.dCar) + " a: " + whole(r.hCar);
  // Only an exact label match appends a fourth range; any other text, "" included, adds nothing.
  // With dLeg 1 and hLeg 50 the line starts "Legajo: 1 a: 50 Sección: ...".
  if (lastRange == " Concepto: ")
    line += lastRange + whole(r.dConcep) + " a: " + whole(r.hConcep);
  else if (lastRange == " Forma de Pago: ")
    line += lastRange + whole(r.dPago) + " a: " + whole(r.hPago);
  else if (lastRange == " Lugar de Pago: ")
    line += lastRange + whole(r.dLug) + " a: " + whole(r.hLug);
  return line;
}

std::vector<std::string> PayrollReport::encabPeriodos(const std::vector<PeriodRow>& periods,
                                                      const std::string& lastRange) const {
  std::vector<std::string> out;
  // Period "12" described "Junio" gives the line "12-Junio"; the ranges line always comes last.
  for (const PeriodRow& p : periods) out.push_back(p.at(0) + "-" + p.at(1));
  out.push_back(lineaRangos(lastRange));
  return out;
}

std::string PayrollReport::key(double nroLiq, double legajo) {
  // Legajo 305 of period 12 gives "12/305"; lineas builds its groups and the reports look them up
  // with this same text.
  return whole(nroLiq) + "/" + whole(legajo);
}

void PayrollReport::rangeClauses(const std::vector<std::string>& which, std::string& sql,
                                 std::vector<Value>& params) const {
  // Works on a copy of r. Each range with an MRec column adds one clause and then its two bounds,
  // so placeholders and params stay in step.
  ReportRanges ranges = r;
  for (const std::string& name : which) {
    const RangeSpec* s = specOf(name);
    if (s == nullptr || s->column == nullptr) continue;
    auto [d, h] = boundsOf(ranges, name);
    // A column left empty counts as 0, as the program reads it.
    sql += std::string(" AND IFNULL(") + s->column +
           ", 0) BETWEEN CAST(? AS NUMERIC) AND CAST(? AS NUMERIC)";
    params.push_back(*d);
    params.push_back(*h);
  }
}

ResultSet PayrollReport::recibos(const std::vector<double>& periods,
                                 const std::vector<std::string>& which,
                                 const std::string& orderBy) const {
  // No periods returns an empty result without querying, since "IN ()" is not valid SQL.
  if (periods.empty()) return {};
  std::string sql = "SELECT * FROM MRec WHERE NroLiq IN (";
  std::vector<Value> params;
  // One placeholder per period: periods 12 and 13 give "NroLiq IN (?, ?)".
  for (std::size_t i = 0; i < periods.size(); ++i) {
    sql += i == 0 ? "?" : ", ?";
    params.push_back(periods[i]);
  }
  sql += ")";
  rangeClauses(which, sql, params);
  // orderBy is appended as text, not bound, so it must be a column list.
  return sqlQueryLong("MRec", sql + " ORDER BY " + orderBy, params);
}

ResultSet PayrollReport::recibosPorFecha(const std::vector<std::string>& which, bool withLiq,
                                         const std::string& columns) const {
  std::string sql = "SELECT " + columns + " FROM MRec WHERE F_Ref BETWEEN ? AND ?";
  std::vector<Value> params{Value(r.dFec), Value(r.hFec)};
  if (withLiq) {
    sql += " AND NroLiq BETWEEN ? AND ?";
    params.push_back(r.dLiq);
    params.push_back(r.hLiq);
  }
  rangeClauses(which, sql, params);
  // rowid keeps the receipts in stored order.
  return sqlQueryLong("MRec", sql + " ORDER BY rowid", params);
}

std::unordered_map<std::string, std::vector<Row>> PayrollReport::lineas(
    const ResultSet& receipts, const std::string& columns) const {
  std::unordered_map<std::string, std::vector<Row>> out;
  std::vector<double> periods;
  // Distinct period numbers, in the order first seen among the receipts.
  for (const Row& rec : receipts) {
    const double n = rec.get("NroLiq").number();
    if (std::find(periods.begin(), periods.end(), n) == periods.end()) periods.push_back(n);
  }
  for (double n : periods) {
    // An employee's lines follow each other: his group is found once for them.
    std::vector<Row>* group = nullptr;
    double legajo = 0;
    std::vector<Value> params;
    // lineasDelPeriodo adds its own params first; the concept bounds must follow them because
    // placeholders are positional.
    const std::string ofPeriod = lineasDelPeriodo(n, params);
    params.push_back(r.dConcep);
    params.push_back(r.hConcep);
    // The query takes every line of the period within the concept range, so the map may also hold
    // employees whose receipts were filtered out; callers look lines up only by their receipts'
    // keys.
    ResultSet stored =
        sqlQueryLong("MRec2",
                     std::string("SELECT ") + kFilaLinea + ", " + columns + " FROM MRec2 WHERE " +
                         ofPeriod + " AND Concep BETWEEN ? AND ?",
                     params);
    enOrdenGuardado(stored);
    for (Row& l : stored) {
      const double lineLegajo = l.get("Legajo").number();
      // The map is looked up only when Legajo changes. If one employee's lines were not adjacent,
      // a later run still finds the same vector by its key. group stays valid across later inserts
      // because unordered_map rehashing does not move elements.
      if (!group || lineLegajo != legajo) {
        group = &out[key(n, lineLegajo)];
        legajo = lineLegajo;
      }
      group->push_back(std::move(l));
    }
  }
  return out;
}

// --- Output ------------------------------------------------------------------------------------

void PayrollReport::Imprime() {
  // If Repo_Config returns false, nothing is printed.
  if (!Repo_Config()) return;
  ImprimeFilas();
}

void PayrollReport::ImprimeFilas() {
  // Every line is measured before Repo_Inicio starts the output.
  measureLines(&aTmp, &aFonts);
  Repo_Inicio();
  for (std::size_t i = 0; i < aTmp.size(); ++i) {
    aLineaImp = aTmp[i];
    Repo_Linea(i < aFonts.size() ? aFonts[i] : "f0");
  }
  Repo_Fin();
}

void PayrollReport::ImprimePropio() {
  if (!Repo_Config()) return;
  if (isPrinter()) {
    ImprimeFilas();
    return;
  }
  // Spreadsheet path: page numbering restarts at 1, then the title, headings and the two title
  // rows are written before the data.
  nNumHoja = 1;
  Encab_Excel(oHoja, {cTitulo}, "", 1, aEncabs, "Detalle");
  EncabGrupo_Excel(oHoja, aTit1, aTit2);
  int sheetRow = nFila;
  for (std::size_t i = 0; i < aTmp.size(); ++i) {
    const std::string& font = i < aFonts.size() ? aFonts[i] : "f0";
    // A font ending in 'n', such as "f0n", prints bold; a blank row (empty font) is written with
    // no font name.
    const bool bold = !font.empty() && font.back() == 'n';
    ImprimeLinea(aTmp[i], nullptr, nLin, font.empty() ? "" : (bold ? "f0n" : "f0"), aCols, aAlin,
                 oHoja, sheetRow, true, bold);
  }
  ColAncho_Excel(oHoja, 1, 25);
  for (std::size_t c = 2; c <= aCols.size(); ++c) {
    ColAnchoAutom_Excel(oHoja, static_cast<int>(c));
    // Columns from the fifth are formatted as numbers with two decimals.
    if (c >= 5) ColFormatoNumero_Excel(oHoja, static_cast<int>(c), 2);
  }
  Fin_Excel();
}

}  // namespace rd
