#include "payroll/concepts/sql_payroll_history.h"

#include <algorithm>

#include "common/helpers/dates.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "payroll/run/model/period_key.h"

namespace rd {
namespace {

double num(const Row& r, const char* key) {
  return r.get(key).number();
}

// A reference date of a stored receipt from `from` to `to` as the engine compares it, with the
// bounds from and to + 1: the program stores dates as the number yyyymmdd (a number with
// decimals is read without them). A text, which the engine sorts after every number, is taken
// along for the caller to read and judge as it always did. Both terms are ranges of the index
// MRec_Fecha (Legajo, F_Ref, NroLiq).
constexpr const char* kRefBetween = "((MRec.F_Ref >= ? AND MRec.F_Ref < ?) OR MRec.F_Ref >= '')";

Value dayAfter(Date d) {
  return Value(static_cast<double>(d.ymd()) + 1);
}

}  // namespace

// Each read finds the employee's rows through the indexes led by the employee (MRec, MRec2,
// MSitRev, Anter) and reads only the months asked for, so that its work does not grow with the
// periods saved. The receipts and lines come in no particular order (their readers only add
// them up, to the cent); the situations and previous pay in the order they were stored in.
EmployeeHistory SqlPayrollHistory::employeeHistory(double legajo, const HistoryMonths& months) {
  EmployeeHistory h;
  const std::string receipts =
      std::string(
          "SELECT MRec.NroLiq AS NroLiq, MRec.F_Ref AS F_Ref, MRec.Per_Liq AS Per_Liq, "
          "MRec.Suj_Ret AS Suj_Ret, MRec.Agui AS Agui, MRec.Vaca AS Vaca, MRec.Total AS "
          "Total, MLiq.lMejRemSem AS lMejRemSem FROM MRec LEFT OUTER JOIN MLiq ON "
          "MLiq.NroLiq = MRec.NroLiq WHERE MRec.Legajo = ? AND ") +
      kRefBetween;
  if (!months.receipts.empty()) {
    for (const Row& r : SQLQUERY("MRec", receipts,
                                 {Value(legajo), Value(months.receipts.firstDay()),
                                  dayAfter(months.receipts.lastDay())})) {
      StoredReceipt s;
      s.NroLiq = num(r, "NroLiq");
      s.F_Ref = storedDate(r.get("F_Ref"));
      s.Per_Liq = num(r, "Per_Liq");
      const Value& flag = r.get("lMejRemSem");
      s.lMejRemSem = flag.isLogical() ? flag.logical() : flag.number() != 0;
      s.Suj_Ret = num(r, "Suj_Ret");
      s.Agui = num(r, "Agui");
      s.Vaca = num(r, "Vaca");
      s.Total = num(r, "Total");
      h.receipts.push_back(s);
    }
  }
  for (const Row& r : SQLQUERY(
           "Anter", "SELECT AnioMes, SujRet, DiasTra FROM Anter WHERE Legajo = ? ORDER BY rowid",
           {Value(legajo)}))
    h.previous.push_back({r.get("AnioMes").text(), num(r, "SujRet"), num(r, "DiasTra")});
  // The month keys sort as texts in the order of their months ("2023 9" < "202312" < "2024 1").
  if (!months.situations.empty())
    for (const Row& r : SQLQUERY(
             "MSitRev",
             "SELECT Periodo, DiasTra FROM MSitRev WHERE Legajo = ? AND Periodo BETWEEN ? AND ? "
             "ORDER BY rowid",
             {Value(legajo), Value(periodoMes(months.situations.firstDay())),
              Value(periodoMes(months.situations.lastDay()))}))
      h.situations.push_back({r.get("Periodo").text(), num(r, "DiasTra")});
  return h;
}

std::vector<StoredConceptLine> SqlPayrollHistory::conceptLines(double legajo, double concep,
                                                               Date from, Date to) {
  constexpr const char* kColumns =
      "SELECT MRec2.NroLiq AS NroLiq, MRec.F_Ref AS F_Ref, MRec2.Concep AS Concep, MRec2.Suj_Ret "
      "AS Suj_Ret, MRec2.Sal_Fam AS Sal_Fam, MRec2.Hab_Exe AS Hab_Exe, MRec2.Retenc AS Retenc, "
      "MRec2.Puente AS Puente, MRec2.Redond AS Redond";
  // From an empty date on, the lines without their receipt count too: every line is read. From
  // a date on, only lines of a receipt dated in the range can count: the employee's receipts of
  // the range are found first (CROSS JOIN keeps that order), then their lines.
  const ResultSet rows =
      from.empty()
          ? SQLQUERY("MRec2",
                     std::string(kColumns) +
                         " FROM MRec2 LEFT OUTER JOIN MRec ON MRec.NroLiq = MRec2.NroLiq AND "
                         "MRec.Legajo = MRec2.Legajo WHERE MRec2.Legajo = ? AND MRec2.Concep = ?",
                     {Value(legajo), Value(concep)})
          : SQLQUERY("MRec2",
                     std::string(kColumns) +
                         " FROM MRec CROSS JOIN MRec2 ON MRec2.Legajo = MRec.Legajo AND "
                         "MRec2.NroLiq = MRec.NroLiq WHERE MRec.Legajo = ? AND " +
                         kRefBetween + " AND MRec2.Concep = ?",
                     {Value(legajo), Value(from), dayAfter(to), Value(concep)});
  std::vector<StoredConceptLine> lines;
  for (const Row& r : rows) {
    StoredConceptLine l;
    l.NroLiq = num(r, "NroLiq");
    l.F_Ref = storedDate(r.get("F_Ref"));
    l.Concep = num(r, "Concep");
    l.Suj_Ret = num(r, "Suj_Ret");
    l.Sal_Fam = num(r, "Sal_Fam");
    l.Hab_Exe = num(r, "Hab_Exe");
    l.Retenc = num(r, "Retenc");
    l.Puente = num(r, "Puente");
    l.Redond = num(r, "Redond");
    lines.push_back(l);
  }
  return lines;
}

double SqlPayrollHistory::categoryBasic(double category) {
  ResultSet rows = SQLQUERY("TCat", "SELECT Importe FROM TCat WHERE Cod = ?", {Value(category)});
  return rows.empty() ? 0 : num(rows.front(), "Importe");
}

void SqlPayrollHistory::reloadScaleTablesWhenEmptied() {
  AppGral& app = oApp();
  // Read again when never read, when the lists were emptied since (the count of emptyings
  // moved, or the tables read were not empty and the list is); a company without scale tables
  // is not read again for every receipt.
  const bool emptied = app.aSJ_Tablas.empty() && !tables_.tables.empty();
  if (loaded_ && !emptied && app.nCambiosTablasSJ == changesSeen_) return;
  loaded_ = true;
  changesSeen_ = app.nCambiosTablasSJ;
  app.aSJ_Tablas.clear();
  app.aSJ_MovTab.clear();
  ScaleTables fresh;
  for (const Row& r : SQLQUERY("Tablas", "SELECT Cod, Nom, Tipo FROM Tablas")) {
    app.aSJ_Tablas.push_back({r.get("Cod"), r.get("Nom"), r.get("Tipo")});
    fresh.tables.push_back({num(r, "Cod"), r.get("Nom").text(), static_cast<int>(num(r, "Tipo"))});
  }
  for (const Row& r :
       SQLQUERY("MovTab", "SELECT Cod, Cat, Desde, Valor FROM MovTab ORDER BY Desde")) {
    app.aSJ_MovTab.push_back({r.get("Cod"), r.get("Cat"), r.get("Desde"), r.get("Valor")});
    fresh.brackets.push_back({num(r, "Cod"), num(r, "Cat"), num(r, "Desde"), num(r, "Valor")});
  }
  fresh.sortBrackets();
  const bool changed =
      fresh.tables.size() != tables_.tables.size() ||
      fresh.brackets.size() != tables_.brackets.size() ||
      !std::equal(fresh.tables.begin(), fresh.tables.end(), tables_.tables.begin(),
                  [](const ScaleTable& a, const ScaleTable& b) {
                    return a.Cod == b.Cod && a.Nom == b.Nom && a.Tipo == b.Tipo;
                  }) ||
      !std::equal(fresh.brackets.begin(), fresh.brackets.end(), tables_.brackets.begin(),
                  [](const ScaleBracket& a, const ScaleBracket& b) {
                    return a.Cod == b.Cod && a.Cat == b.Cat && a.Desde == b.Desde &&
                           a.Valor == b.Valor;
                  });
  if (changed) {
    tables_ = std::move(fresh);
    ++version_;
  }
}

const ScaleTables& SqlPayrollHistory::scaleTables() {
  return tables_;
}

int SqlPayrollHistory::scaleTablesVersion() {
  reloadScaleTablesWhenEmptied();
  return version_;
}

bool SqlPayrollHistory::includeVacationsInBestPay() {
  return oApp().lSj_MejRem_IncVac;
}

}  // namespace rd
