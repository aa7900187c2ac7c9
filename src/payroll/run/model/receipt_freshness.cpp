#include "payroll/run/model/receipt_freshness.h"

#include <algorithm>
#include <iterator>

#include "payroll/run/model/period_key.h"
#include "value/rounding.h"

namespace rd {
namespace {

std::string withDate(const char* name, Date d) {
  return d.empty() ? std::string("sin ") + name : std::string("con la ") + name + " " + d.dmy();
}

std::string withTick(const char* calculation, bool counts) {
  return std::string("con la liquidación ") + (counts ? "en el" : "fuera del") + " cálculo " +
         calculation;
}

// Each value the evaluation reads, and how the notice names it as it is now. A value is named,
// not called new: a date set back is the one the receipts had before.
struct Input {
  bool (*differs)(const EvaluationInputs&, const EvaluationInputs&);
  std::string (*named)(const EvaluationInputs&);
};
constexpr Input kInputs[] = {
    {[](const auto& a, const auto& b) { return a.F_Ref != b.F_Ref; },
     [](const EvaluationInputs& v) { return withDate("Fecha de Referencia", v.F_Ref); }},
    {[](const auto& a, const auto& b) { return a.F_Pago != b.F_Pago; },
     [](const EvaluationInputs& v) { return withDate("Fecha de Pago", v.F_Pago); }},
    {[](const auto& a, const auto& b) { return a.NroLiq != b.NroLiq; },
     [](const EvaluationInputs& v) {
       return "con el Número de Liquidación " + plainNumber(v.NroLiq);
     }},
    {[](const auto& a, const auto& b) { return a.lMejRemSem != b.lMejRemSem; },
     [](const EvaluationInputs& v) { return withTick("del SAC", v.lMejRemSem); }},
    {[](const auto& a, const auto& b) { return a.lGanancias != b.lGanancias; },
     [](const EvaluationInputs& v) { return withTick("de Ganancias", v.lGanancias); }},
};

// Whether the period holds any line of the employee (aTmpRec is kept in order of employee).
bool hasLines(const ConceptLines& lines, double legajo) {
  auto at = std::lower_bound(lines.begin(), lines.end(), legajo,
                             [](const ConceptLinePtr& l, double v) { return l->Legajo < v; });
  return at != lines.end() && (*at)->Legajo == legajo;
}

}  // namespace

unsigned staleInputs(const ReceiptHeader& receipt, const PeriodHeader& header) {
  if (receipt.nBaja != 0 || !receipt.evaluadoCon) return 0;
  const EvaluationInputs now = evaluationInputsOf(header);
  unsigned bits = 0;
  for (std::size_t i = 0; i < std::size(kInputs); ++i)
    if (kInputs[i].differs(*receipt.evaluadoCon, now)) bits |= 1u << i;
  return bits;
}

StaleReceipts staleReceipts(const PayrollRunState& run) {
  StaleReceipts stale;
  stale.now = evaluationInputsOf(run.header);
  const ReceiptHeaders& receipts = run.lists.aRecibos;
  for (std::size_t i = 0; i < receipts.size(); ++i) {
    const unsigned bits = staleInputs(receipts[i], run.header);
    if (bits == 0 || !hasLines(run.lists.aTmpRec, receipts[i].Legajo)) continue;
    stale.positions.push_back(static_cast<int>(i) + 1);
    stale.inputs |= bits;
  }
  return stale;
}

std::string reevaluatedNotice(const StaleReceipts& stale) {
  const std::size_t n = stale.positions.size();
  std::string text =
      n == 1 ? "Se re-liquidó 1 recibo " : "Se re-liquidaron " + std::to_string(n) + " recibos ";
  std::vector<std::string> named;
  for (std::size_t i = 0; i < std::size(kInputs); ++i)
    if (stale.inputs & (1u << i)) named.push_back(kInputs[i].named(stale.now));
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) text += i + 1 == named.size() ? " y " : ", ";
    text += named[i];
  }
  return text;
}

bool familyOutOfDate(const ReceiptHeader& receipt, const PeriodHeader& header) {
  return !header.F_Ref.empty() && receipt.familiaAl != header.F_Ref;
}

bool storedRowOutOfDate(const ReceiptHeader& receipt, const PeriodHeader& header) {
  return receipt.nGrabado == 1 && receipt.filaGuardada != storedColumnsOf(header);
}

bool onlyPeriodColumnsToWrite(const ReceiptHeader& receipt, const PeriodHeader& header) {
  return !receipt.lModificado && storedRowOutOfDate(receipt, header);
}

bool situationToWrite(const ReceiptHeader& receipt, const PeriodHeader& header,
                      bool monthHoldsOne) {
  if (receipt.lModificado) return true;
  if (!onlyPeriodColumnsToWrite(receipt, header) || receipt.mesSituacion.empty() ||
      receipt.mesSituacion == periodoMes(header.F_Ref))
    return false;
  // A changed reference date has every receipt with lines evaluated again, and each writes its
  // situation under the header's month; one without lines must not keep what the month held
  // instead. A row moved by the period type alone changes no receipt, and leaves the month's.
  return receipt.filaGuardada.F_Ref != header.F_Ref || !monthHoldsOne;
}

}  // namespace rd
