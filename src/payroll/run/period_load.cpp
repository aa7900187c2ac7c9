#include "payroll/run/period_load.h"

#include <unordered_map>

#include "common/helpers/justify.h"
#include "data/sql/sql.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/family_counts.h"
#include "payroll/run/header_fill.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_status.h"
#include "value/rounding.h"

namespace rd {

ConceptTable::ConceptTable() {
  for (Row& r : SQLSELECT("TConce")) {
    double code = r.get("Cod").number();
    auto [row, added] = rows_.emplace(code, std::move(r));
    if (!added) continue;
    ConceptLine& line = lines_[code];
    copiaDatosConcepto(line, code, &row->second);
  }
}

const Row* ConceptTable::find(double concep) const {
  auto it = rows_.find(concep);
  return it == rows_.end() ? nullptr : &it->second;
}

ConceptLinePtr ConceptTable::nuevaLinea(double concep) const {
  auto it = lines_.find(concep);
  if (it != lines_.end()) return std::make_shared<ConceptLine>(it->second);
  auto line = newConceptLine();
  copiaDatosConcepto(*line, concep, nullptr);
  return line;
}

const std::vector<std::string> kColumnasLinea{"Legajo", "Concep",  "Unidad",  "ValUni",
                                              "Import", "Suj_Ret", "Sal_Fam", "Hab_Exe",
                                              "Retenc", "Redond",  "Puente"};

void lineAmountsFromRow(ConceptLine& line, const Row& r) {
  line.Unidad = r.get("Unidad").number();
  line.ValUni = r.get("ValUni").number();
  line.Import = r.get("Import").number();
  line.Suj_Ret = r.get("Suj_Ret").number();
  line.Sal_Fam = r.get("Sal_Fam").number();
  line.Hab_Exe = r.get("Hab_Exe").number();
  line.Retenc = r.get("Retenc").number();
  line.Redond = r.get("Redond").number();
  line.Puente = r.get("Puente").number();
}

namespace {

// Rows of a table grouped by one numeric column (one query instead of one per receipt).
std::unordered_map<double, ResultSet> groupBy(ResultSet rows, const char* column) {
  std::unordered_map<double, ResultSet> groups;
  for (Row& r : rows) {
    double key = r.get(column).number();
    groups[key].push_back(std::move(r));
  }
  return groups;
}

// The situation rows of the month's key, by employee.
const std::unordered_map<double, ResultSet>& situationsOf(
    std::unordered_map<std::string, std::unordered_map<double, ResultSet>>& cache,
    const std::string& periodo) {
  auto it = cache.find(periodo);
  if (it != cache.end()) return it->second;
  WhereMap where;
  where.set("Periodo", periodo);
  return cache[periodo] = groupBy(SQLSELECT("MSitRev", {}, where), "Legajo");
}

// Start days are stored trimmed; the header keeps them right-aligned in two characters.
std::string diaInicio(const Value& stored) {
  const std::string& t = stored.text();
  return t.find_first_not_of(' ') == std::string::npos ? t : RJUST(stored, " ", 2);
}

struct LoadGuard {
  explicit LoadGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~LoadGuard() { flag_ = false; }
  bool& flag_;
};

}  // namespace

void cargaLineasLiq(ConceptLines& lines, double nroLiq, bool copy) {
  WhereMap byPeriod;
  byPeriod.set("NroLiq", nroLiq);
  ResultSet mrec2 = SQLSELECT("MRec2", kColumnasLinea, byPeriod);
  ConceptTable conceptos;
  lines.reserve(lines.size() + mrec2.size());
  for (std::size_t i = 0; i < mrec2.size(); ++i) {
    runProgress("Cargando Movimientos de los Recibos...", i + 1, mrec2.size());
    const Row& r = mrec2[i];
    const double concep = r.get("Concep").number();
    auto line = conceptos.nuevaLinea(concep);
    line->nBaja = 0;
    line->nGrabado = copy ? 0 : 1;
    line->lModificado = copy;
    line->Legajo = r.get("Legajo").number();
    lineAmountsFromRow(*line, r);
    line->nConcepGrabado = concep;
    lines.push_back(std::move(line));
  }
}

void situacionesDeFila(ReceiptHeader& h, const Row& m) {
  h.DiasTra = m.get("DiasTra").number();
  h.SitRev1 = m.get("SitRev1").text();
  h.IniRev1 = diaInicio(m.get("IniRev1"));
  h.SitRev2 = m.get("SitRev2").text();
  h.IniRev2 = diaInicio(m.get("IniRev2"));
  h.SitRev3 = m.get("SitRev3").text();
  h.IniRev3 = diaInicio(m.get("IniRev3"));
}

bool CargaMovsLiq(PayrollRunState& st, double nroLiq, Date fRef, bool copy) {
  if (st.lValidando) return true;
  LoadGuard guard(st.lValidando);

  if (copy) {
    if (st.lCopiaBloqueada) return true;
    if (nroLiq != 0) {
      auto answer = kit::ui().messageBox(
          kit::MsgKind::Question, "",
          "Incorpora los recibos y conceptos desde la liquidación Nº " + plainNumber(nroLiq));
      if (answer != kit::MsgAnswer::Yes) {
        st.header.DesdeNroLiq = 0;
        return true;
      }
      st.lCopiaBloqueada = true;
    }
  }
  if (nroLiq == 0 || !st.aRecibos().empty()) return true;

  runStatus("Cargando Encabezados de Recibos...");
  st.aRecibos().clear();
  st.aTmpRec().clear();
  st.T2REC().clear();

  WhereMap byPeriod;
  byPeriod.set("NroLiq", nroLiq);
  ResultSet mrec = SQLSELECT("MRec", {}, byPeriod);
  // Only the columns the headers take: a period of tens of thousands of receipts reads every
  // employee, family member and line, and whole rows would cost most of the load.
  auto temple = groupBy(SQLSELECT("Temple", kColumnasCompletaTemple), "Cod");
  auto familia = groupBy(SQLSELECT("TFamil", kColumnasFamiliares), "Cod");
  std::unordered_map<std::string, std::unordered_map<double, ResultSet>> situaciones;
  ReferenceNames names;

  st.aRecibos().reserve(mrec.size());
  for (std::size_t i = 0; i < mrec.size(); ++i) {
    runProgress("Cargando Recibos...", i + 1, mrec.size());
    const Row& r = mrec[i];
    ReceiptHeader h;
    headerFromMRec(h, r);
    fillReferences(h, names);
    const auto& sit = situationsOf(situaciones, periodoMes(r.get("F_Ref").date()));
    if (auto s = sit.find(h.Legajo); s != sit.end() && !s->second.empty()) {
      situacionesDeFila(h, s->second.front());
      h.nSitRevGrabada = copy ? 0 : 1;
    }
    if (auto t = temple.find(h.Legajo); t != temple.end() && !t->second.empty())
      completeFromTemple(h, t->second.front());
    auto f = familia.find(h.Legajo);
    contarFamiliares(h, f == familia.end() ? ResultSet() : f->second, fRef);
    h.lModificado = copy;
    h.nGrabado = copy ? 0 : 1;
    st.aRecibos().push_back(std::move(h));
  }

  runStatus("Cargando Movimientos de Recibos...");
  cargaLineasLiq(st.aTmpRec(), nroLiq, copy);
  ordenaTmpRec(st.lists);
  runStatus("");
  return true;
}

}  // namespace rd
