#include "payroll/run/model/receipt_freshness.h"

#include <iterator>

namespace rd {
namespace {

// Each value the evaluation reads, and how the notice names its change.
struct Input {
  bool (*differs)(const EvaluationInputs&, const EvaluationInputs&);
  const char* named;
};
constexpr Input kInputs[] = {
    {[](const auto& a, const auto& b) { return a.F_Ref != b.F_Ref; },
     "la nueva Fecha de Referencia"},
    {[](const auto& a, const auto& b) { return a.F_Pago != b.F_Pago; }, "la nueva Fecha de Pago"},
    {[](const auto& a, const auto& b) { return a.NroLiq != b.NroLiq; },
     "el nuevo Número de Liquidación"},
    {[](const auto& a, const auto& b) { return a.lMejRemSem != b.lMejRemSem; },
     "la nueva opción de cálculo del SAC"},
    {[](const auto& a, const auto& b) { return a.lGanancias != b.lGanancias; },
     "la nueva opción de cálculo de Ganancias"},
};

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
  const ReceiptHeaders& receipts = run.lists.aRecibos;
  for (std::size_t i = 0; i < receipts.size(); ++i) {
    if (const unsigned bits = staleInputs(receipts[i], run.header)) {
      stale.positions.push_back(static_cast<int>(i) + 1);
      stale.inputs |= bits;
    }
  }
  return stale;
}

std::string reevaluatedNotice(const StaleReceipts& stale) {
  const std::size_t n = stale.positions.size();
  std::string text = n == 1 ? "Se re-liquidó 1 recibo con "
                            : "Se re-liquidaron " + std::to_string(n) + " recibos con ";
  std::vector<const char*> named;
  for (std::size_t i = 0; i < std::size(kInputs); ++i)
    if (stale.inputs & (1u << i)) named.push_back(kInputs[i].named);
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) text += i + 1 == named.size() ? " y " : ", ";
    text += named[i];
  }
  return text;
}

bool storedRowOutOfDate(const ReceiptHeader& receipt, const PeriodHeader& header) {
  return receipt.nGrabado == 1 && receipt.filaGuardada != storedColumnsOf(header);
}

}  // namespace rd
