#include "payroll/run/period_load.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <utility>
#include <vector>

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

// Rows of a table by one numeric column, each key's rows in the order they were read. They are
// kept sorted by key in one list: finding an employee's rows among tens of thousands is a binary
// search over one array of keys, not a walk through nodes scattered over the heap.
class RowsByKey {
 public:
  RowsByKey(ResultSet rows, const char* column) {
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      order.emplace_back(rows[i].get(column).number(), i);
    if (!std::is_sorted(order.begin(), order.end()))
      std::sort(order.begin(), order.end());  // the positions keep each key's rows in order
    keys_.reserve(order.size());
    rows_.reserve(order.size());
    for (const auto& [key, i] : order) {
      keys_.push_back(key);
      rows_.push_back(std::move(rows[i]));
    }
  }

  std::span<const Row> of(double key) const {
    const auto [first, last] = std::equal_range(keys_.begin(), keys_.end(), key);
    return {rows_.data() + (first - keys_.begin()), static_cast<std::size_t>(last - first)};
  }

 private:
  std::vector<double> keys_;
  ResultSet rows_;
};

// The situation rows of a month by employee, read once for each month the receipts refer to.
class SituationsByMonth {
 public:
  const RowsByKey& of(Date fRef) {
    const int month = fRef.year() * 100 + fRef.month();
    auto it = months_.find(month);
    if (it == months_.end()) {
      WhereMap where;
      where.set("Periodo", periodoMes(fRef));
      it = months_.emplace(month, RowsByKey(SQLSELECT("MSitRev", {}, where), "Legajo")).first;
      failed_ = failed_ || !sqlLastReadOk();
    }
    return it->second;
  }
  // Whether a month's read failed (it was reported).
  bool failed() const { return failed_; }

 private:
  std::map<int, RowsByKey> months_;
  bool failed_ = false;
};

// The number a read of COUNT(*) gave: the total of the progress texts of a read that does not
// collect its rows.
std::size_t countOf(const ResultSet& count) {
  return count.empty() ? 0 : std::strtoull(count.front().at(0).second.text().c_str(), nullptr, 10);
}

// Start days are stored trimmed; the header keeps them right-aligned in two characters.
std::string diaInicio(const Value& stored) {
  const std::string& t = stored.text();
  return t.find_first_not_of(' ') == std::string::npos ? t : RJUST(stored, " ", 2);
}

bool byFila(const std::pair<std::int64_t, ConceptLinePtr>& a,
            const std::pair<std::int64_t, ConceptLinePtr>& b) {
  return a.first < b.first;
}

struct LoadGuard {
  explicit LoadGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~LoadGuard() { flag_ = false; }
  bool& flag_;
};

}  // namespace

bool cargaLineasLiq(ConceptLines& lines, double nroLiq, bool copy) {
  std::vector<Value> params;
  const std::string ofPeriod = " FROM MRec2 WHERE " + lineasDelPeriodo(nroLiq, params);
  const std::size_t total = countOf(SQLQUERY("MRec2", "SELECT COUNT(*)" + ofPeriod, params));
  if (!sqlLastReadOk()) return false;
  const ConceptTable conceptos;
  if (!sqlLastReadOk()) return false;
  const std::size_t before = lines.size();
  lines.reserve(before + total);
  std::string columns = kFilaLinea;
  for (const std::string& c : kColumnasLinea) columns += ", " + c;
  // Each row becomes its line as it is read: a period's lines are many, and holding all their
  // rows first would cost more than the lines themselves.
  std::vector<std::pair<std::int64_t, ConceptLinePtr>> read;
  read.reserve(total);
  const bool ok =
      SQLQUERYCADAFILA("MRec2", "SELECT " + columns + ofPeriod, params, [&](const Row& r) {
        runProgress("Cargando Movimientos de los Recibos...", read.size() + 1,
                    std::max(read.size() + 1, total));
        const double concep = r.get("Concep").number();
        auto line = conceptos.nuevaLinea(concep);
        line->nBaja = 0;
        line->nGrabado = copy ? 0 : 1;
        line->lModificado = copy;
        line->Legajo = r.get("Legajo").number();
        lineAmountsFromRow(*line, r);
        line->nConcepGrabado = concep;
        read.emplace_back(filaLinea(r), std::move(line));
      });
  // A read that failed part way keeps none of its lines: half a period is worse than none.
  if (!ok) return false;
  // In the order they were stored, as the save left them.
  if (!std::is_sorted(read.begin(), read.end(), byFila))
    std::sort(read.begin(), read.end(), byFila);
  for (auto& [fila, line] : read) lines.push_back(std::move(line));
  return true;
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
  const std::size_t total = countOf(SQLSELECT("MRec", {"COUNT(*)"}, byPeriod));
  bool ok = sqlLastReadOk();
  // Only the columns the headers take: a period of tens of thousands of receipts reads every
  // employee, family member and line, and whole rows would cost most of the load.
  const RowsByKey temple(ok ? SQLSELECT("Temple", kColumnasCompletaTemple) : ResultSet(), "Cod");
  ok = ok && sqlLastReadOk();
  const RowsByKey familia(ok ? SQLSELECT("TFamil", kColumnasFamiliares) : ResultSet(), "Cod");
  ok = ok && sqlLastReadOk();
  SituationsByMonth situaciones;
  ReferenceNames names;

  // Each row becomes its header as it is read.
  st.aRecibos().reserve(total);
  std::size_t read = 0;
  ok = ok && SQLSELECTCADAFILA("MRec", {}, byPeriod, [&](const Row& r) {
         ++read;
         runProgress("Cargando Recibos...", read, std::max(read, total));
         ReceiptHeader h;
         headerFromMRec(h, r);
         fillReferences(h, names);
         // A situation is read by the month of its row's own date, which older or hand-edited
         // rows give as another month than the period's, or none: the save takes it along only
         // when the row moves (situationToWrite).
         const Date fechaFila = r.get("F_Ref").date();
         if (auto s = situaciones.of(fechaFila).of(h.Legajo); !s.empty()) {
           situacionesDeFila(h, s.front());
           h.nSitRevGrabada = copy ? 0 : 1;
           if (!copy) h.mesSituacion = periodoMes(fechaFila);
         }
         if (auto t = temple.of(h.Legajo); !t.empty()) completeFromTemple(h, t.front());
         contarFamiliares(h, familia.of(h.Legajo), fRef);
         h.lModificado = copy;
         h.nGrabado = copy ? 0 : 1;
         // A stored receipt's amounts are those of the period's header, and so are the period
         // columns it is taken to hold, whatever its row holds: only a change of the header
         // writes them. A copied one keeps its source's amounts until the clerk evaluates it.
         if (!copy) {
           h.evaluadoCon = evaluationInputsOf(st.header);
           h.filaGuardada = storedColumnsOf(st.header);
         }
         st.aRecibos().push_back(std::move(h));
       });

  ok = ok && !situaciones.failed();
  if (ok) {
    runStatus("Cargando Movimientos de Recibos...");
    ok = cargaLineasLiq(st.aTmpRec(), nroLiq, copy);
  }
  if (!ok) {  // the failed read was reported; a period read in part is not opened
    st.aRecibos().clear();
    st.aTmpRec().clear();
    st.T2REC().clear();
    runStatus("");
    return false;
  }
  ordenaTmpRec(st.lists);
  runStatus("");
  return true;
}

}  // namespace rd
