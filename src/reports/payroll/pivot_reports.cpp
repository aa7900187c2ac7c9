// The reports with one column per concept: RSj18 (by period and employee) and RSJ21 (by
// employee, the columns grouped by concept type with their totals).
#include <map>
#include <tuple>

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "reports/payroll/payroll_reports.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Amounts are summed in whole cents and only turned back into a decimal here, when a cell is
// formatted.
std::string amount(std::int64_t cents) {
  return CPICSINCEROS(fromCents(cents));
}

// Group of a concept type among RSJ21's columns: 0 others, 1 subject, 2 exempt, 3 deductions.
int groupOf(double tipCon) {
  // The type is truncated to an int, so a stored 3.0 falls in group 2. Any type not listed, such
  // as 6 or 7, falls in group 0, which gets no total column in RSJ21.
  const int t = static_cast<int>(tipCon);
  if (t == 1) return 1;
  if (t == 2 || t == 3 || t == 9) return 2;
  if (t == 4 || t == 5) return 3;
  return 0;
}

}  // namespace

// The flag picks the layout: true gives RSJ21 (one row per employee, columns grouped by type),
// false gives RSj18 (one row per employee, reference month and settlement).
RSj18::RSj18(bool lTabulado) : lTabulado(lTabulado) {
  cTitulo = lTabulado ? "Analítico por Legajo y Concepto. Tabulado por Tipo de Concepto"
                      : "Analítico por Legajo y Concepto";
  cForm = lTabulado ? "Form_RSJ21" : "Form_RSj18";
  nFormWidth = 410;
  nFormHeight = 260;
  nOrientacion = 2;
  nDestino = 2;
  lArchIniParam = false;
  // These defaults match the date boxes that Datos builds: an empty Date as the start and
  // 31/12/2999 as the end.
  r.dFec = Date();
  r.hFec = Date::fromYmd(2999, 12, 31);
}

void RSj18::Datos() {
  // The settlement-number range is built first and gets the focus at the end, ahead of the date
  // range and the other ranges.
  Txb_dCod_hCod("Liq", 6, "Nº Liquidación");
  Txb_dFec_hFec_2("Fec", "&Fecha de Liquidación", Date(), Date::fromYmd(2999, 12, 31));
  // The start date box is set to an empty Date again after the range boxes have been built.
  kit::setValue(cForm, "dFec", Value(Date()));
  rangos({"Leg", "Cat", "Sec", "Car", "Concep"});
  kit::setFocus(cForm, "dLiq");
}

void RSj18::Informe() {
  // leeRangos must run before Recolecta, because Recolecta reads the filter ranges from r.
  leeRangos();
  Recolecta();
  Imprime();
}

void RSj18::Recolecta() {
  // The buffers are cleared because the same object can be run again from the dialog.
  aTmp.clear();
  aFonts.clear();
  // The receipts come sorted by settlement, employee and reference date, so each group of lines is
  // met in that order.
  const ResultSet receipts =
      recibosPorFecha({"Leg", "Cat", "Sec", "Car"}, true, "NroLiq, Legajo, F_Ref");
  aEncabs.clear();
  if (lTabulado) {
    std::vector<double> seen;
    for (const Row& rec : receipts) {
      const double n = rec.get("NroLiq").number();
      if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
      seen.push_back(n);
    }
    std::sort(seen.begin(), seen.end());
    for (double n : seen) {
      const ResultSet liq =
          SQLQUERY("MLiq", "SELECT NomLiq FROM MLiq WHERE NroLiq = ?", {Value(n)});
      aEncabs.push_back(wholeText(n) + "-" +
                        (liq.empty() ? "???" : liq.front().get("NomLiq").text()));
    }
  }
  // The last header line always states the filters used, including the concept range.
  aEncabs.push_back("F.Liq: " + r.dFec.dmy() + " a: " + r.hFec.dmy() +
                    " Liq: " + wholeText(r.dLiq) + " a: " + wholeText(r.hLiq) + " " +
                    lineaRangos(" Concepto: "));

  struct Concept {
    std::string name;
    double tipCon = 0;
  };
  std::map<double, Concept> known;
  // Concept names and types are read from TConce, keyed by code. A code missing there takes its
  // type from its own lines and has an empty title.
  for (const Row& row : SQLQUERY("TConce", "SELECT Cod, Nom, TipCon FROM TConce"))
    known[row.get("Cod").number()] = {trimBlanks(row.get("Nom").text()),
                                      row.get("TipCon").number()};
  const auto people = employeesByCode();
  const NameMap sections = namesOf("TSec");

  // Amounts by row and concept; a row is a period and employee (RSj18) or an employee (RSJ21).
  using RowKey = std::tuple<double, int, int, double>;  // employee, year, month, period
  struct Out {
    Date ref;
    std::map<double, std::int64_t> amounts;
    // The net leaves out Puente, while a concept's cell includes it. A line with Suj_Ret 1000 and
    // Puente 200 adds 1200 to its column but only 1000 to the net.
    std::int64_t net = 0;  // subject + family + exempt + rounding - deductions
  };
  std::map<RowKey, Out> rows;
  std::map<double, double> columns;  // concept -> type as found on its lines
  auto lines =
      lineas(receipts, "Legajo, Concep, TipCon, Suj_Ret, Sal_Fam, Hab_Exe, Retenc, Puente, Redond");
  for (const Row& rec : receipts) {
    const double nro = rec.get("NroLiq").number(), legajo = rec.get("Legajo").number();
    // A receipt with no lines adds no row.
    auto it = lines.find(key(nro, legajo));
    if (it == lines.end()) continue;
    const Date ref = rec.get("F_Ref").date();
    const RowKey k =
        lTabulado ? RowKey{legajo, 0, 0, 0} : RowKey{legajo, ref.year(), ref.month(), nro};
    // The row is created lazily, so an employee whose lines are all zero never gets a row in the
    // report.
    Out* row = nullptr;  // found at the receipt's first line with an amount
    for (const Row& l : it->second) {
      const std::int64_t suj = centsOf(l, "Suj_Ret"), fam = centsOf(l, "Sal_Fam"),
                         exe = centsOf(l, "Hab_Exe"), ret = centsOf(l, "Retenc"),
                         puente = centsOf(l, "Puente"), red = centsOf(l, "Redond");
      // A line whose six amounts are all zero is skipped and adds no column.
      if (!suj && !fam && !exe && !ret && !puente && !red) continue;
      const double code = l.get("Concep").number();
      if (!row) row = &rows[k];
      Out& o = *row;
      // ref ends up as the date of the last receipt merged into the row. Only RSj18 prints it.
      o.ref = ref;
      o.amounts[code] += suj + fam + exe - ret + puente + red;
      o.net += suj + fam + exe + red - ret;
      const auto found = known.find(code);
      // emplace keeps the first type recorded for a code. TConce's type wins over the line's own
      // TipCon whenever the code is known there.
      columns.emplace(code, found != known.end() ? found->second.tipCon : l.get("TipCon").number());
    }
  }

  // The columns: concepts (in code order; RSJ21 by group, each group closed by its total).
  struct Column {
    // The negative codes are sentinels. The amount lookup below treats only codes of 0 and above
    // as concepts.
    double code;  // -1: a group total, -2: "A Cobrar"
    int group;
  };
  std::vector<Column> cols;
  aTit1.clear();
  aTit2.clear();
  aCols.clear();
  aAlin.clear();
  // The four title and width arrays are filled in step, so each column has one entry in each
  // array.
  auto head = [&](std::string t1, std::string t2, double width, int align) {
    aTit1.push_back(std::move(t1));
    aTit2.push_back(std::move(t2));
    aCols.push_back(width);
    aAlin.push_back(align);
  };
  if (lTabulado) {
    // RSJ21 starts with three blank zero-width columns, which the row cells fill with empty
    // strings.
    head("", "", 0, 0);
    head("", "", 0, 0);
    head("", "", 0, 0);
    head("Nº", "Legajo", 10, 2);
    head("Apellido y", "Nombres", 45, 0);
    head("Nº", "C.U.I.L.", 20, 0);
    head("", "Sección", 20, 0);
    static const char* const kTotals[4] = {"", "Suj.A.Ret.", "Exentos", "Retenciones"};
    // Groups run from 0 to 3: first the ungrouped concepts with no total, then subject, exempt and
    // deductions, each closed by a total even when it is empty. With concepts 30 (type 6), 10
    // (type 1) and 20 (type 4), the columns are 30, 10, Total Suj.A.Ret., Total Exentos, 20, Total
    // Retenciones, Total A Cobrar.
    for (int g = 0; g < 4; ++g) {
      for (const auto& [code, tipCon] : columns) {
        if (groupOf(tipCon) != g) continue;
        cols.push_back({code, g});
        head(wholeText(code), known.contains(code) ? known[code].name : "", 10, 2);
      }
      if (g > 0) {
        cols.push_back({-1, g});
        head("Total", kTotals[g], 10, 2);
      }
    }
    cols.push_back({-2, 0});
    head("Total", "A Cobrar", 10, 2);
  } else {
    head("Nº", "Liq", 10, 0);
    head("Fecha", "Ref.", 10, 0);
    head("Nº", "Legajo", 10, 2);
    head("Apellido y", "Nombres", 45, 0);
    head("Nº", "C.U.I.L.", 20, 0);
    for (const auto& [code, tipCon] : columns) {
      cols.push_back({code, 0});
      head(wholeText(code), known.contains(code) ? known[code].name : "", 10, 2);
    }
  }

  // There is one running total per entry in cols; these totals feed the final row.
  std::vector<std::int64_t> totals(cols.size(), 0);
  for (const auto& [k, o] : rows) {
    const double legajo = std::get<0>(k);
    auto p = people.find(legajo);
    const std::string name = p == people.end() ? "" : trimBlanks(p->second.get("Nom").text());
    const std::string cuil = p == people.end() ? "" : p->second.get("CUIL").text();
    std::vector<Value> line;
    if (lTabulado) {
      const double sec = p == people.end() ? 0 : p->second.get("Sec").number();
      line = {"", "", "", CPICCEROSENTERO(legajo), name, cuil, nameIn(sections, sec)};
    } else {
      line = {wholeText(std::get<3>(k)), FCORTA(o.ref), CPICCEROSENTERO(legajo), name, cuil};
    }
    // group accumulates the concept cells since the last total column, and each total column
    // prints it and resets it.
    std::int64_t group = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      std::int64_t v = 0;
      if (cols[i].code >= 0) {
        auto a = o.amounts.find(cols[i].code);
        v = a == o.amounts.end() ? 0 : a->second;
        group += v;
      } else if (cols[i].code == -1) {
        v = group;
        group = 0;
      } else {
        // "A Cobrar" prints the row's net rather than a sum of cells, so Puente amounts are not in
        // it.
        v = o.net;
      }
      // Without this reset, ungrouped amounts would leak into the subject total. With 30 holding
      // 500 and 10 holding 1000, group is cleared after 30, so the subject total shows 1000.
      if (cols[i].code >= 0 && cols[i].group == 0 && i + 1 < cols.size() && cols[i + 1].group != 0)
        group = 0;  // the other types have no total column
      totals[i] += v;
      line.push_back(amount(v));
    }
    addRow(std::move(line));
  }
  // With no rows there is no totals line.
  if (rows.empty()) return;
  // The descriptive columns of the totals line are blank. "Totales" goes under Legajo in RSJ21
  // (index 3) or in the first column in RSj18.
  std::vector<Value> last(aCols.size() - cols.size(), Value(""));
  last[lTabulado ? 3 : 0] = "Totales";
  for (std::int64_t t : totals) last.push_back(amount(t));
  addRow(std::move(last), "f0n");
}

}  // namespace rd
