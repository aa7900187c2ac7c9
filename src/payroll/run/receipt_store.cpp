#include "payroll/run/receipt_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "common/wrappers/wrappers.h"
#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {

namespace {

bool porLegajo(const ConceptLinePtr& a, const ConceptLinePtr& b) {
  return a->Legajo < b->Legajo;
}

void numera(ConceptLines& lines, std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) lines[i]->nPosTmp = static_cast<int>(i + 1);
}

}  // namespace

void ordenaTmpRec(ReceiptLists& lists) {
  // A period loads its lines in the order it saved them, already sorted.
  if (!std::is_sorted(lists.aTmpRec.begin(), lists.aTmpRec.end(), porLegajo))
    std::stable_sort(lists.aTmpRec.begin(), lists.aTmpRec.end(), porLegajo);
  numera(lists.aTmpRec, 0);
}

void agregaLineas(ReceiptLists& lists, ConceptLines added) {
  if (added.empty()) return;
  auto& lines = lists.aTmpRec;
  // A stable sort of the whole list keeps the lines it had before the new ones of the same
  // employee, which is what merging the sorted new lines after them gives.
  if (!std::is_sorted(added.begin(), added.end(), porLegajo))
    std::stable_sort(added.begin(), added.end(), porLegajo);
  const std::size_t had = lines.size();
  lines.insert(lines.end(), std::make_move_iterator(added.begin()),
               std::make_move_iterator(added.end()));
  const auto middle = lines.begin() + static_cast<std::ptrdiff_t>(had);
  if (had != 0 && porLegajo(*middle, *(middle - 1)))
    std::inplace_merge(lines.begin(), middle, lines.end(), porLegajo);
  numera(lines, 0);
}

void insertaLineasDelLegajo(ReceiptLists& lists, ConceptLines added) {
  if (added.empty()) return;
  auto& lines = lists.aTmpRec;
  const double legajo = added.front()->Legajo;
  auto at = std::upper_bound(lines.begin(), lines.end(), legajo,
                             [](double v, const ConceptLinePtr& l) { return v < l->Legajo; });
  const std::size_t from = static_cast<std::size_t>(at - lines.begin());
  lines.insert(at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  numera(lines, from);
}

int posicionRecibo(const ReceiptHeaders& recibos, double legajo) {
  for (std::size_t i = 0; i < recibos.size(); ++i)
    if (recibos[i].Legajo == legajo) return static_cast<int>(i + 1);
  return 0;
}

void CargaRecibo(PayrollRunState& st, double legajo, bool refresh) {
  auto& t2 = st.T2REC();
  t2.clear();
  const auto& tmp = st.aTmpRec();
  // aTmpRec is kept sorted by employee, so the employee's lines are one contiguous run.
  auto first = std::lower_bound(tmp.begin(), tmp.end(), legajo,
                                [](const ConceptLinePtr& l, double v) { return l->Legajo < v; });
  for (auto it = first; it != tmp.end() && (*it)->Legajo == legajo; ++it) {
    (*it)->nPosTmp = static_cast<int>(it - tmp.begin() + 1);
    t2.push_back(*it);
  }
  std::stable_sort(t2.begin(), t2.end(), [](const ConceptLinePtr& a, const ConceptLinePtr& b) {
    return a->nOrden < b->nOrden;
  });
  if (refresh)
    KXGRIDREFRESH(kFormRecibo, kGridLineas, static_cast<int>(t2.size()), t2.empty() ? 0 : 1);
}

double LineTotals::total() const {
  return fromCents(toCents(Suj_Ret) + toCents(Sal_Fam) + toCents(Hab_Exe) - toCents(Retenc) +
                   toCents(Redond));
}

LineTotals totalesLineas(const ConceptLines& lines) {
  // Summed in cents, so that each total is exact to the cent.
  std::int64_t suj = 0, sal = 0, hab = 0, ret = 0, red = 0, vaca = 0, agui = 0;
  for (const auto& l : lines) {
    if (l->nBaja != 0) continue;
    suj += toCents(l->Suj_Ret);
    sal += toCents(l->Sal_Fam);
    hab += toCents(l->Hab_Exe);
    ret += toCents(l->Retenc);
    red += toCents(l->Redond);
    vaca += toCents(l->nImpVaca);
    agui += toCents(l->nImpAgui);
  }
  LineTotals t;
  t.Suj_Ret = fromCents(suj);
  t.Sal_Fam = fromCents(sal);
  t.Hab_Exe = fromCents(hab);
  t.Retenc = fromCents(ret);
  t.Redond = fromCents(red);
  t.Vaca = fromCents(vaca);
  t.Agui = fromCents(agui);
  return t;
}

void totalesAlEncabezado(ReceiptHeader& h, const ConceptLines& lines) {
  const LineTotals sums = totalesLineas(lines);
  h.lModificado = true;
  h.Suj_Ret = sums.Suj_Ret;
  h.Sal_Fam = sums.Sal_Fam;
  h.Hab_Exe = sums.Hab_Exe;
  h.Tot_Ret = sums.Retenc;
  h.Redond = sums.Redond;
  h.Total = sums.total();
  h.Vaca = sums.Vaca;
  h.Agui = sums.Agui;
}

namespace {

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Situation codes are kept right-aligned in two characters in some places and plain in others;
// " 1", "1" and "01" are one code.
bool sameSituation(const std::string& a, const std::string& b) {
  std::string ta = trimmed(a), tb = trimmed(b);
  char* endA = nullptr;
  char* endB = nullptr;
  long na = std::strtol(ta.c_str(), &endA, 10);
  long nb = std::strtol(tb.c_str(), &endB, 10);
  if (!ta.empty() && !tb.empty() && *endA == '\0' && *endB == '\0') return na == nb;
  return ta == tb;
}

void warnSituation(const std::string& text) {
  kit::ui().messageBox(kit::MsgKind::Warning, "Situación de Revista", text);
}

// The situation checks of the receipt window, in order, stopping at the first failure. They
// warn and never block the store.
void checkSituations(const ReceiptHeader& h, const ReceiptWindowFields& w) {
  if (trimmed(w.sitRev[0]).empty()) {
    warnSituation("Debe Ingresar al menos una situación de Revista");
    return;
  }
  if (w.iniRev[0] == 0) {
    warnSituation("Debe Ingresar Dia de Inicio\nde la situación de Revista 1");
    return;
  }
  int last = !trimmed(w.sitRev[2]).empty() ? 2 : !trimmed(w.sitRev[1]).empty() ? 1 : 0;
  if (!sameSituation(w.sitRev[last], h.CodSitu)) {
    warnSituation("La última situación de revista debe coincidir con la actual: " +
                  w.nombreSituacionActual);
    return;
  }
  if ((w.iniRev[2] != 0 && w.iniRev[2] < w.iniRev[1]) ||
      (w.iniRev[1] != 0 && w.iniRev[1] < w.iniRev[0]))
    warnSituation("Los Días de inicio deben estar ingresados en forma creciente");
}

std::string dayText(int day) {
  return RJUST(Value(day), " ", 2);
}

}  // namespace

void GuardaRecibo(PayrollRunState& st, int position, const ReceiptWindowFields* window) {
  auto& t2 = st.T2REC();
  if (position < 1 || position > static_cast<int>(st.aRecibos().size()) || t2.empty()) return;
  st.lModif = false;
  auto& tmp = st.aTmpRec();
  // Lines already in aTmpRec are the same records; only new ones join it. Identity, not the
  // remembered position (which a later sort may have made stale), decides.
  bool appended = false;
  for (const auto& line : t2) {
    bool present = false;
    if (line->nPosTmp > 0) {
      present = line->nPosTmp <= static_cast<int>(tmp.size()) && tmp[line->nPosTmp - 1] == line;
      if (!present) present = std::find(tmp.begin(), tmp.end(), line) != tmp.end();
    }
    if (!present) {
      tmp.push_back(line);
      line->nPosTmp = static_cast<int>(tmp.size());
      appended = true;
    }
  }
  // Only new lines can break the order by employee; without them the list and every position
  // stay as they are, so storing each receipt of a large period does not sort it again.
  if (appended) ordenaTmpRec(st.lists);

  ReceiptHeader& h = st.aRecibos()[position - 1];
  totalesAlEncabezado(h, t2);

  if (window == nullptr) return;
  checkSituations(h, *window);
  h.DiasTra = window->diasTra;
  h.SitRev1 = window->sitRev[0];
  h.SitRev2 = window->sitRev[1];
  h.SitRev3 = window->sitRev[2];
  h.IniRev1 = dayText(window->iniRev[0]);
  h.IniRev2 = dayText(window->iniRev[1]);
  h.IniRev3 = dayText(window->iniRev[2]);
  h.TipOper = window->operacionPos - 1;
  h.Notas = window->notas;
  KXGRIDREFRESH(kFormRecibo, kGridLineas, static_cast<int>(t2.size()), t2.empty() ? 0 : 1);
}

std::vector<TotalLabel> SJ01TOTALESREC(const ConceptLines& lines) {
  LineTotals t = totalesLineas(lines);
  std::vector<TotalLabel> labels{
      {"LL_2Suj_Ret", CPICCEROS(t.Suj_Ret)}, {"LL_2SAL_FAM", CPICCEROS(t.Sal_Fam)},
      {"LL_2HAB_EXE", CPICCEROS(t.Hab_Exe)}, {"LL_2RETENC", CPICCEROS(t.Retenc)},
      {"LL_2REDOND", CPICCEROS(t.Redond)},   {"LL_2TOTAL", CPICCEROS(t.total())}};
  for (const auto& l : labels) KXSETVALUE(kFormRecibo, l.control, Value(l.text));
  return labels;
}

}  // namespace rd
