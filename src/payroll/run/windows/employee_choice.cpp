#include "payroll/run/windows/employee_choice.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "payroll/concepts/receipt_evaluation.h"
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

namespace {

// Still employed at the reference date (or leaving in its month) and of a modality the period
// pays.
bool ofrecido(const Row& temple, Date fRef, double perLiq) {
  const Value egreso = temple.get("F_Egr");
  if (egreso.isDate() && !egreso.date().empty()) {
    const Date e = egreso.date();
    const bool mismoMes = e.year() == fRef.year() && e.month() == fRef.month();
    if (!(e.ymd() > fRef.ymd() || mismoMes)) return false;
  }
  const Value mj = temple.get("MJ");
  return modalidadEnPeriodo(perLiq, mj.isText() ? trimBlanks(mj.text()) : std::string());
}

}  // namespace

ResultSet candidatos(const std::vector<RangoFiltro>& rangos, Date fRef, double perLiq,
                     const ReceiptHeaders& recibos) {
  WhereMap where;
  for (const RangoFiltro& r : rangos) {
    where.set(r.columna + " >=", std::min(r.desde, r.hasta));
    where.set(r.columna + " <=", std::max(r.desde, r.hasta));
  }
  std::unordered_set<double> conRecibo;
  for (const ReceiptHeader& h : recibos) conRecibo.insert(h.Legajo);
  ResultSet out;
  // The panels show number, name and CUIL; the exit date and modality decide the offer.
  for (Row& t : SQLSELECT("Temple", {"Cod", "Nom", "CUIL", "F_Egr", "MJ"}, where)) {
    if (!ofrecido(t, fRef, perLiq) || conRecibo.count(t.get("Cod").number()) != 0) continue;
    runStatus("Cargando Legajo: " + plainNumber(t.get("Cod").number()) + " " + t.get("Nom").text());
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
// Only `columns` are read: the choice of a whole company would otherwise hold every
// employee's whole rows.
std::unordered_map<double, ResultSet> porLegajo(const char* table, const char* column,
                                                const std::vector<double>& legajos,
                                                const std::vector<std::string>& columns,
                                                const WhereMap& where = WhereMap()) {
  std::unordered_map<double, ResultSet> out;
  for (double legajo : legajos) out.try_emplace(legajo);
  for (Row& r : SQLSELECT(table, columns, where)) {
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
                                           : porLegajo("MSitRev", "Legajo", legajos, {}, delMes);
  const auto historia = evalua ? porLegajo("HRec2", "Legajo", legajos, kColumnasLinea)
                               : std::unordered_map<double, ResultSet>();
  const auto familias = porLegajo("TFamil", "Cod", legajos, kColumnasFamiliares);
  const auto empleados = porLegajo("Temple", "Cod", legajos, kColumnasDatosTemple);
  const ConceptTable conceptos;
  // Each number issued is above every other, so the next is always one more.
  double contador = proximoNroRecibo(st.aRecibos(), app.nRecibo) - 1;
  std::size_t hechos = 0;
  // The lines of the new receipts join aTmpRec all at once, in employee order, at the end (or
  // before an employee comes a second time), instead of each receipt's in the middle of the
  // list.
  ConceptLines nuevas;
  std::unordered_set<double> vistos;
  vistos.reserve(legajos.size());
  st.aRecibos().reserve(st.aRecibos().size() + legajos.size());
  auto uneNuevas = [&] {
    agregaLineas(st.lists, std::move(nuevas));
    nuevas.clear();
  };
  for (double legajo : legajos) {
    if (++hechos % 25 == 0)
      runStatus("Cargando Recibos..." + plainNumber(double(hechos)) + " de " +
                plainNumber(double(legajos.size())));
    runEvents();
    const double numero = ++contador;
    const ResultSet& fila = empleados.at(legajo);
    if (fila.empty()) continue;
    const Row& temple = fila.front();
    ReceiptHeader h;
    h.lModificado = true;
    h.Legajo = legajo;
    h.Nro_Rec = numero;
    if (auto sit = situaciones.find(legajo); sit != situaciones.end() && !sit->second.empty())
      situacionesDeFila(h, sit->second.front());
    DatosTemple(h, temple, names);
    contarFamiliares(h, familias.at(legajo), st.header.F_Ref);
    st.aRecibos().push_back(std::move(h));
    if (evalua) {
      if (!vistos.insert(legajo).second) uneNuevas();
      ReceiptHeader& recibo = st.aRecibos().back();
      const ConceptLines lineas = lineasDeHistoria(st, recibo, historia.at(legajo), &conceptos);
      // T2REC as CargaRecibo builds it once the lines are in aTmpRec: the lines the employee
      // already had, then the new ones, in order of their key.
      CargaRecibo(st, legajo);
      ConceptLines& t2 = st.T2REC();
      t2.insert(t2.end(), lineas.begin(), lineas.end());
      Reord_T2Rec(t2);
      if (liquida) liquida();
      if (!t2.empty()) {
        st.lModif = false;
        totalesAlEncabezado(recibo, t2);
      }
      nuevas.insert(nuevas.end(), lineas.begin(), lineas.end());
    }
    runStatus("Legajo: " + plainNumber(legajo));
  }
  uneNuevas();
  if (app.lSigueNumeracion) app.nRecibo = static_cast<int>(contador);
}

}  // namespace rd
