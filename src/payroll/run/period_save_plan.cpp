#include <algorithm>
#include <cmath>
#include <map>

#include "common/helpers/justify.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/model/receipt_freshness.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/run_status.h"
#include "value/rounding.h"

namespace rd {

std::string marcaAsiento(double nroLiq) {
  return RJUST(Value("MLIQ." + RJUST(Value(nroLiq), "0", 6)), "0", 30);
}

namespace {

double r2(double v) {
  return roundHalfAway(v, 2);
}

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

Row mrecRow(const PayrollRunState& st, const ReceiptHeader& h) {
  Row r;
  r.reserve(49);
  r.append("NroLiq", st.header.NroLiq);
  r.append("F_Ref", st.header.F_Ref);
  r.append("Per_Liq", st.header.Per_Liq);
  r.append("Legajo", h.Legajo);
  r.append("Suj_Ret", h.Suj_Ret);
  r.append("Sal_Fam", h.Sal_Fam);
  r.append("Hab_Exe", h.Hab_Exe);
  r.append("Tot_Ret", h.Tot_Ret);
  r.append("Redond", h.Redond);
  r.append("Total", h.Total);
  r.append("Nro_Rec", h.Nro_Rec);
  r.append("Vaca", h.Vaca);
  r.append("Agui", h.Agui);
  r.append("Notas", trimmed(h.Notas));
  // The operation is written only when it is a single digit; otherwise the stored one stays.
  if (h.TipOper >= 0 && h.TipOper <= 9 && h.TipOper == std::floor(h.TipOper))
    r.append("TipOper", h.TipOper);
  r.append("Basico", h.Basico);
  r.append("BasicoAnt", h.BasicoAnt);
  r.append("Pago", h.Pago);
  r.append("Reb_Prom", h.Reb_Prom);
  r.append("ECivil", h.ECivil);
  r.append("Cat", h.Cat);
  r.append("Sec", h.Sec);
  r.append("Car", h.Car);
  r.append("Lug", h.Lug);
  r.append("CodSitu", std::atof(trimmed(h.CodSitu).c_str()));
  r.append("Dom", h.Dom);
  r.append("Pcia", h.Pcia);
  r.append("CodObra", h.CodObra);
  r.append("AFJP", h.AFJP);
  r.append("PciaTrab", h.PciaTrab);
  r.append("MJ", h.MJ);
  r.append("CodSind", h.CodSind);
  r.append("Apo_Adic", h.Apo_Adic);
  r.append("Convenc", h.Convenc);
  r.append("CodCond", h.CodCond);
  r.append("CodAct", h.CodAct);
  r.append("TrabAgrop", h.TrabAgrop);
  r.append("PciaLoc", h.PciaLoc);
  r.append("CodCon", h.CodCon);
  r.append("AdmPubPci", h.AdmPubPci);
  r.append("Suc", h.Suc);
  r.append("AfilSind", h.AfilSind);
  r.append("ConSegCol", h.ConSegCol);
  r.append("D1242Art2", h.D1242Art2);
  r.append("D1242Art5", h.D1242Art5);
  r.append("F_Ing", h.F_Ing);
  r.append("F_Rec", h.F_Rec);
  r.append("F_Egr", h.F_Egr);
  r.append("Hs_Jornada", h.Hs_Jornada);
  return r;
}

Row mrecUpdateRow(const PayrollRunState& st, const ReceiptHeader& h) {
  if (!onlyPeriodColumnsToWrite(h, st.header)) return mrecRow(st, h);
  const PeriodHeader& p = st.header;
  return Row{{"NroLiq", p.NroLiq}, {"F_Ref", p.F_Ref}, {"Per_Liq", p.Per_Liq}};
}

Row lineRow(double nroLiq, const ConceptLine& l) {
  Row r;
  r.reserve(13);
  r.append("NroLiq", nroLiq);
  r.append("Legajo", l.Legajo);
  r.append("Concep", l.Concep);
  r.append("TipCon", l.TipCon);
  r.append("Unidad", r2(l.Unidad));
  r.append("ValUni", roundHalfAway(l.ValUni, 3));
  r.append("Import", r2(l.Import));
  r.append("Suj_Ret", r2(l.Suj_Ret));
  r.append("Sal_Fam", r2(l.Sal_Fam));
  r.append("Hab_Exe", r2(l.Hab_Exe));
  r.append("Retenc", r2(l.Retenc));
  r.append("Redond", r2(l.Redond));
  r.append("Puente", r2(l.Puente));
  return r;
}

Row lineUpdateRow(const ConceptLine& l) {
  Row r = lineRow(0, l);
  r.erase("NroLiq");
  r.erase("Legajo");
  if (l.Concep == l.nConcepGrabado) r.erase("Concep");
  return r;
}

// Posts a line's result with its sign (a deduction's result is its positive amount): plus on its
// debit account, minus on its credit account. The entry's debit and credit totals take each
// posting on the side its sign gives, so a negative line (earnings given back, say) moves to the
// other side of each account and the entry still balances.
void addEntryLine(JournalEntry& e, const ConceptLine& l) {
  const double amount = fromCents(toCents(l.Suj_Ret) + toCents(l.Sal_Fam) + toCents(l.Hab_Exe) +
                                  toCents(l.Retenc) + toCents(l.Redond) + toCents(l.Puente));
  auto post = [&e](double account, double signedAmount) {
    if (signedAmount >= 0)
      e.debe = addAmounts(e.debe, signedAmount);
    else
      e.haber = addAmounts(e.haber, -signedAmount);
    for (auto& [a, sum] : e.cuentas)
      if (a == account) {
        sum = addAmounts(sum, signedAmount);
        return;
      }
    e.cuentas.emplace_back(account, signedAmount);
  };
  if (l.CtaDebe != 0) post(l.CtaDebe, amount);
  if (l.CtaHaber != 0) post(l.CtaHaber, -amount);
}

namespace {

Row key(std::initializer_list<Row::Entry> entries) {
  return Row(entries);
}

// Stored lines keep the concept they were read with; a line whose concept was changed is
// rewritten as a delete of the old key and an insert of the new one, so that no update can touch
// a row another line of the save inserts or keeps.
bool keyChanged(const ConceptLine& l) {
  return l.nGrabado == 1 && l.nConcepGrabado != l.Concep;
}
double historyKey(const ConceptLine& l) {
  return l.nConcepGrabado != 0 ? l.nConcepGrabado : l.Concep;
}

void planReceipts(const PayrollRunState& st, const StoredSituations& situations, SavePlan& plan) {
  const std::string periodo = periodoMes(st.header.F_Ref);
  const auto& recibos = st.lists.aRecibos;
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    runProgress("Preparando Encabezados de Recibos...", i + 1, recibos.size());
    const ReceiptHeader& h = recibos[i];
    if (!h.lModificado && !storedRowOutOfDate(h, st.header)) continue;
    if (h.nBaja != 0) {
      if (h.nGrabado == 1) plan.mrec.deleteKeys.push_back({h.Legajo, 0});
      continue;
    }
    if (h.nGrabado == 0) {
      plan.mrec.inserts.push_back(&h);
    } else {
      plan.mrec.updates.push_back(&h);
      plan.mrec.updateKeys.push_back({h.Legajo, 0});
    }
    // A row written only for its period columns changes nothing else, the employee's pay neither.
    const bool whole = !onlyPeriodColumnsToWrite(h, st.header);
    if (whole && h.lActualizaCat && !trimmed(h.cFormulaCat).empty()) {
      plan.temple.updates.push_back(key({{"Basico", h.Basico}}));
      plan.temple.updateKeys.push_back(key({{"Cod", h.Legajo}}));
    }
    if (!situationToWrite(h, st.header, situations && situations(h.Legajo))) continue;
    plan.msitrev.deleteKeys.push_back(key({{"Periodo", periodo}, {"Legajo", h.Legajo}}));
    plan.msitrev.inserts.push_back(key({{"Periodo", periodo},
                                        {"Legajo", h.Legajo},
                                        {"DiasTra", h.DiasTra},
                                        {"SitRev1", h.SitRev1},
                                        {"IniRev1", h.IniRev1},
                                        {"SitRev2", h.SitRev2},
                                        {"IniRev2", h.IniRev2},
                                        {"SitRev3", h.SitRev3},
                                        {"IniRev3", h.IniRev3}}));
  }
}

// Stored keys that more than one line of a receipt holds, when any of those lines changed. One
// key cannot tell their rows apart, so all of them are rewritten: the rows of the key are
// deleted and every active line of it is inserted again.
HistoryKeys sharedChangedKeys(const std::vector<ConceptLinePtr>& lines) {
  std::map<std::pair<double, double>, std::pair<int, bool>> held;  // count, any modified
  for (const auto& l : lines) {
    if (l->nGrabado != 1) continue;
    auto& h = held[{l->Legajo, l->nConcepGrabado}];
    ++h.first;
    h.second = h.second || l->lModificado;
  }
  HistoryKeys shared;
  for (const auto& [k, h] : held)
    if (h.first > 1 && h.second) shared.insert(k);
  return shared;
}

void planLines(const PayrollRunState& st, const StoredHistory& stored, SavePlan& plan) {
  const bool keepHistory = st.header.HRec;
  const auto& lines = st.lists.aTmpRec;
  const HistoryKeys rewrite = sharedChangedKeys(lines);
  HistoryKeys rewriteDeleted;
  // Whether the history holds a key: stored and not deleted by this save, or inserted by it.
  // Lines are kept in order of employee, so the keys inserted for one employee are forgotten
  // when the next begins; the period is never held a second time as a set of keys.
  const bool byEmployee =
      std::is_sorted(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a->Legajo < b->Legajo; });
  HistoryKeys erased;
  std::map<std::pair<double, double>, std::size_t> inserted;  // key -> index in inserts
  auto inHistory = [&](std::pair<double, double> k) {
    return inserted.count(k) > 0 || (stored && stored(k.first, k.second) && erased.count(k) == 0);
  };
  auto rewritten = [&rewrite](const ConceptLine& l) {
    return l.nGrabado == 1 && rewrite.count({l.Legajo, l.nConcepGrabado}) > 0;
  };

  // Deletes first (removed lines and the old keys of changed ones), so that the history keys
  // they free are known before the active lines decide between update and insert.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    runProgress("Preparando Movimientos de Recibos...", i + 1, lines.size());
    const ConceptLine& l = *lines[i];
    if (plan.withEntry && l.nBaja == 0) addEntryLine(plan.entry, l);
    if (rewritten(l) && rewriteDeleted.insert({l.Legajo, l.nConcepGrabado}).second)
      plan.mrec2.deleteKeys.push_back({l.Legajo, l.nConcepGrabado});
    if (!l.lModificado) continue;
    const bool removed = l.nBaja != 0;
    if (l.nGrabado == 1 && !rewritten(l) && (removed || keyChanged(l)))
      plan.mrec2.deleteKeys.push_back({l.Legajo, l.nConcepGrabado});
    if (keepHistory && (removed || keyChanged(l))) {
      const std::pair<double, double> k{l.Legajo, historyKey(l)};
      if (inHistory(k)) {
        erased.insert(k);
        plan.hrec2.deleteKeys.push_back({k.first, k.second});
      }
    }
  }
  double employee = 0;
  for (const auto& lp : lines) {
    const ConceptLine& l = *lp;
    if (byEmployee && l.Legajo != employee) inserted.clear();
    employee = l.Legajo;
    if (l.nBaja != 0 || (!l.lModificado && !rewritten(l))) continue;
    if (l.nGrabado == 0 || keyChanged(l) || rewritten(l)) {
      plan.mrec2.inserts.push_back(&l);
    } else {
      plan.mrec2.updates.push_back(&l);
      plan.mrec2.updateKeys.push_back({l.Legajo, l.Concep});
    }
    if (!keepHistory || !l.lModificado) continue;
    if (!inHistory({l.Legajo, l.Concep})) {
      inserted[{l.Legajo, l.Concep}] = plan.hrec2.inserts.size();
      plan.hrec2.inserts.push_back(&l);
    } else if (auto it = inserted.find({l.Legajo, l.Concep}); it != inserted.end()) {
      // A second line of a concept new to the history: its one row takes the later line.
      plan.hrec2.inserts[it->second] = &l;
    } else {
      plan.hrec2.updates.push_back(&l);
      plan.hrec2.updateKeys.push_back({l.Legajo, l.Concep});
    }
  }
}

Row mliqRow(const PayrollRunState& st) {
  const PeriodHeader& p = st.header;
  return Row{{"Confirm", false},
             {"NroLiq", p.NroLiq},
             {"NomLiq", p.NomLiq},
             {"F_Ref", p.F_Ref},
             {"Period", p.Period},
             {"Banco", p.Banco},
             {"Ult_Dep", p.Ult_Dep},
             {"Per_Liq", p.Per_Liq},
             {"F_Pago", p.F_Pago},
             {"Per_Pago", p.Per_Pago},
             {"FRubrica", p.FRubrica},
             {"HRec", p.HRec},
             {"lMejRemSem", p.lMejRemSem},
             {"lGanancias", p.lGanancias},
             {"lAsiento", p.lAsiento},
             {"DesdeNroLiq", p.DesdeNroLiq},
             {"NroLiqLibroLey", p.NroLiqLibroLey},
             {"NroAut", st.nNroAut},
             {"MarcaAut", marcaAsiento(p.NroLiq)}};
}

}  // namespace

SavePlan planSave(const PayrollRunState& st, const StoredHistory& history, bool withEntry,
                  const std::vector<Row>& stampedLeaves, const StoredSituations& situations) {
  SavePlan plan;
  plan.withEntry = withEntry;
  planReceipts(st, situations, plan);
  planLines(st, history, plan);
  auto stamp = [&plan](const Row& l, double nroLiq) {
    plan.licen.updates.push_back(key({{"NroLiq", nroLiq}}));
    plan.licen.updateKeys.push_back(key({{"Cod", l.get("Cod")},
                                         {"Concep", l.get("Concep")},
                                         {"F_Ini", l.get("F_Ini")},
                                         {"F_Fin", l.get("F_Fin")}}));
  };
  for (const Row& l : st.aLicen)
    if (licenciaLiquidada(st, l)) stamp(l, st.header.NroLiq);
  // A leave an earlier save paid here whose line or receipt is gone now is free again.
  for (const Row& l : stampedLeaves)
    if (!licenciaLiquidada(st, l)) stamp(l, 0);
  plan.mliq = mliqRow(st);
  return plan;
}

}  // namespace rd
