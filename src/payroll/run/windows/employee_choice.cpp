#include "payroll/run/windows/employee_choice.h"

#include <algorithm>
#include <unordered_map>

#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "payroll/run/family_counts.h"
#include "payroll/run/header_fill.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/period_load.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_status.h"

namespace rd {

bool modalidadEnPeriodo(double perLiq, const std::string& mj) {
  switch (static_cast<int>(perLiq)) {
    case 1:
    case 2:
      return mj != "M";
    case 3:
      return mj == "M";
    case 4:
    case 5:
    case 6:
    case 7:
      return true;
    case 8:
      return mj == "S";
    case 9:
      return mj == "D";
    case 10:
      return mj == "H";
    case 11:
      return mj == "P";
    case 12:
      return mj == "A";
    default:
      return false;
  }
}

bool esCandidato(const Row& temple, Date fRef, double perLiq, const ReceiptHeaders& recibos) {
  const Value egreso = temple.get("F_Egr");
  if (egreso.isDate() && !egreso.date().empty()) {
    const Date e = egreso.date();
    const bool mismoMes = e.year() == fRef.year() && e.month() == fRef.month();
    if (!(e.ymd() > fRef.ymd() || mismoMes)) return false;
  }
  if (posicionRecibo(recibos, temple.get("Cod").number()) != 0) return false;
  const Value mj = temple.get("MJ");
  return modalidadEnPeriodo(perLiq, mj.isText() ? trimBlanks(mj.text()) : std::string());
}

ResultSet candidatos(const std::vector<RangoFiltro>& rangos, Date fRef, double perLiq,
                     const ReceiptHeaders& recibos) {
  WhereMap where;
  for (const RangoFiltro& r : rangos) {
    where.set(r.columna + " >=", std::min(r.desde, r.hasta));
    where.set(r.columna + " <=", std::max(r.desde, r.hasta));
  }
  ResultSet out;
  for (Row& t : SQLSELECT("Temple", {}, where)) {
    if (!esCandidato(t, fRef, perLiq, recibos)) continue;
    runStatus("Cargando Legajo: " + plainNumber(t.get("Cod").number()) + t.get("Nom").text());
    out.push_back(std::move(t));
  }
  std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
    return a.get("Nom").text() < b.get("Nom").text();
  });
  return out;
}

double proximoNroRecibo(const ReceiptHeaders& recibos, double contador) {
  double mayor = contador;
  for (const auto& h : recibos) mayor = std::max(mayor, h.Nro_Rec);
  return mayor + 1;
}

namespace {

// The situations of the month of the stored period with the highest number, by employee.
std::string mesDeSituaciones() {
  const ResultSet last =
      SQLQUERY("MLiq", "SELECT \"F_Ref\" FROM \"MLiq\" ORDER BY \"NroLiq\" DESC LIMIT 1");
  if (last.empty() || !last.front().get("F_Ref").isDate()) return "";
  const Date f = last.front().get("F_Ref").date();
  return periodoMes(f);
}

// Rows of `table` whose `column` is one of `legajos`, grouped by that employee. One read for
// the whole choice: these tables have no index on the employee, so a read per employee would
// scan the table once per receipt.
std::unordered_map<double, ResultSet> porLegajo(const char* table, const char* column,
                                                const std::vector<double>& legajos,
                                                const WhereMap& where = WhereMap()) {
  std::unordered_map<double, ResultSet> out;
  for (double legajo : legajos) out.try_emplace(legajo);
  for (Row& r : SQLSELECT(table, {}, where)) {
    auto it = out.find(r.get(column).number());
    if (it != out.end()) it->second.push_back(std::move(r));
  }
  return out;
}

}  // namespace

void agregaRecibos(PayrollRunState& st, const std::vector<double>& legajos, bool evalua,
                   const std::function<void()>& liquida) {
  AppGral& app = oApp();
  const std::string periodo = mesDeSituaciones();
  ReferenceNames names;
  WhereMap delMes;
  delMes.set("Periodo", periodo);
  const auto situaciones = periodo.empty() ? std::unordered_map<double, ResultSet>()
                                           : porLegajo("MSitRev", "Legajo", legajos, delMes);
  const auto historia =
      evalua ? porLegajo("HRec2", "Legajo", legajos) : std::unordered_map<double, ResultSet>();
  const auto familias = porLegajo("TFamil", "Cod", legajos);
  const ConceptTable conceptos;
  double contador = app.nRecibo;
  std::size_t hechos = 0;
  for (double legajo : legajos) {
    if (++hechos % 25 == 0)
      runStatus("Cargando Recibos..." + plainNumber(double(hechos)) + " de " +
                plainNumber(double(legajos.size())));
    kit::ui().processEvents();
    const double numero = proximoNroRecibo(st.aRecibos(), contador);
    contador = numero;
    const Row temple = templeRow(legajo);
    if (temple.empty()) continue;
    ReceiptHeader h;
    h.lModificado = true;
    h.Legajo = legajo;
    h.Nro_Rec = numero;
    if (auto sit = situaciones.find(legajo); sit != situaciones.end() && !sit->second.empty())
      situacionesDeFila(h, sit->second.front());
    DatosTemple(h, temple, names);
    contarFamiliares(h, familias.at(legajo), st.header.F_Ref);
    st.aRecibos().push_back(h);
    if (evalua) {
      CargoHRec2(st, st.aRecibos().back(), historia.at(legajo), &conceptos);
      CargaRecibo(st, legajo);
      if (liquida) liquida();
      GuardaRecibo(st, static_cast<int>(st.aRecibos().size()));
    }
    runStatus("Legajo: " + plainNumber(legajo));
  }
  if (app.lSigueNumeracion) app.nRecibo = static_cast<int>(contador);
}

}  // namespace rd
