/*
 * Installs the evaluator's income-tax withholding callback. Each call swaps the computation's
 * error and aviso handlers for ones bound to the evaluator, runs Gcias_Actualiza, and then
 * restores the previous handlers, so other users of `gcias` keep their own.
 */
#include "payroll/incometax/withholding/connect.h"

#include "kit/ui/ui_host.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/incometax/withholding/sj01_gcias.h"

namespace rd {

void conectaGanancias(ReceiptEvaluator& evaluator, Sj01Gcias& gcias) {
  evaluator.incomeTaxWithholding = [&evaluator, &gcias](double legajo, Date fPago, double nroLiq) {
    auto error = std::move(gcias.error);
    auto aviso = std::move(gcias.aviso);
    gcias.error = [&evaluator](const std::string& text) { evaluator.AgregaError(text); };
    gcias.aviso = [&evaluator](const std::string& text) {
      if (evaluator.reportando()) kit::ui().messageBox(kit::MsgKind::Information, "", text);
    };
    const double w = gcias.Gcias_Actualiza(0, legajo, fPago, nroLiq);
    gcias.error = std::move(error);
    gcias.aviso = std::move(aviso);
    return w;
  };
}

}  // namespace rd
