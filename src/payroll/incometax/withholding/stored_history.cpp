/*
 * Reads from the company database the stored income-tax history of one employee.
 * lineasHistorialGcias returns the lines of the other periods that count for income tax and are
 * paid in the payment year up to its month or in 2013, each with its concept's current data.
 * remuneracionesAnteriores returns the months recorded before the system was used. The caller
 * turns both into history rows.
 */
#include "payroll/incometax/withholding/stored_history.h"

#include "common/helpers/dates.h"
#include "data/sql/sql.h"
#include "value/rounding.h"

namespace rd {
namespace {

// The value of the column read as a number.
double num(const Row& r, const char* key) {
  return r.get(key).number();
}

}  // namespace

double LineaHistorialGcias::importe() const {
  double sum = 0;
  for (double v : {Suj_Ret, Sal_Fam, Hab_Exe, Retenc, Redond, Puente})
    sum = roundHalfAway(sum + roundHalfAway(v, 2), 2);
  return sum;
}

// The periods paid in the months asked for are found first in MLiq, a small table, then the
// employee's receipt and lines of each through the indexes led by the employee (CROSS JOIN keeps
// that order): the work does not grow with the years saved.
std::vector<LineaHistorialGcias> lineasHistorialGcias(double legajo, double exceptoNroLiq,
                                                      const MesesGcias& meses) {
  std::vector<LineaHistorialGcias> out;
  // The parameters must follow the order of the placeholders: employee, excluded period,
  // payment-year range, then the 2013 range. Any payment date not stored as an integer is let
  // through for the caller to check.
  for (const Row& r : SQLQUERY(
           "MRec2",
           "SELECT MRec2.NroLiq AS NroLiq, MLiq.F_Pago AS F_Pago, MRec2.Concep AS Concep, "
           "TConce.Nom AS Nom, TConce.Gcias AS Gcias, TConce.IndRec AS IndRec, TConce.TipCon AS "
           "TipCon, MRec2.Suj_Ret AS Suj_Ret, MRec2.Sal_Fam AS Sal_Fam, MRec2.Hab_Exe AS Hab_Exe, "
           "MRec2.Retenc AS Retenc, MRec2.Redond AS Redond, MRec2.Puente AS Puente FROM MLiq "
           "CROSS JOIN MRec ON MRec.NroLiq = MLiq.NroLiq "
           "CROSS JOIN MRec2 ON MRec2.NroLiq = MRec.NroLiq AND MRec2.Legajo = MRec.Legajo "
           "CROSS JOIN TConce ON TConce.Cod = MRec2.Concep "
           "WHERE MRec.Legajo = ? AND MRec2.NroLiq <> ? AND MLiq.lGanancias = 1 AND "
           "(MLiq.F_Pago BETWEEN ? AND ? OR MLiq.F_Pago BETWEEN ? AND ? OR "
           "typeof(MLiq.F_Pago) <> 'integer') "
           "ORDER BY MRec2.NroLiq, MRec2.rowid",
           {Value(legajo), Value(exceptoNroLiq), Value(meses.desde()), Value(meses.hasta()),
            Value(MesesGcias::desde2013()), Value(MesesGcias::hasta2013())})) {
    LineaHistorialGcias l;
    l.NroLiq = num(r, "NroLiq");
    l.F_Pago = storedDate(r.get("F_Pago"));
    l.Concep = num(r, "Concep");
    l.Nom = r.get("Nom").text();
    l.Gcias = num(r, "Gcias");
    l.IndRec = num(r, "IndRec");
    l.TipCon = num(r, "TipCon");
    l.Suj_Ret = num(r, "Suj_Ret");
    l.Sal_Fam = num(r, "Sal_Fam");
    l.Hab_Exe = num(r, "Hab_Exe");
    l.Retenc = num(r, "Retenc");
    l.Redond = num(r, "Redond");
    l.Puente = num(r, "Puente");
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<RemuneracionAnterior> remuneracionesAnteriores(double legajo) {
  std::vector<RemuneracionAnterior> out;
  // Sorting the "YYYYMM" text gives month order because every value has the same width.
  for (const Row& r : SQLQUERY("Anter",
                               "SELECT AnioMes, SujRet, Retenc, RetGcia FROM Anter WHERE Legajo = "
                               "? ORDER BY AnioMes",
                               {Value(legajo)}))
    out.push_back({r.get("AnioMes").text(), num(r, "SujRet"), num(r, "Retenc"), num(r, "RetGcia")});
  return out;
}

}  // namespace rd
