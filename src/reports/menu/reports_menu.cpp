/*
 * Registers the report windows as main-menu options; each selection builds a new report object and
 * calls its New. The wage book is registered once for each of its four kinds, and some report
 * classes serve two options, told apart by a constructor flag. It also hands the period window its
 * receipt print dialog and receipt list.
 */
#include "reports/menu/reports_menu.h"

#include <memory>
#include <string>
#include <vector>

#include "forms/menu/menu.h"
#include "payroll/run/period_printouts.h"
#include "reports/payroll/payroll_reports.h"
#include "reports/receipts/receipt_printing.h"
#include "reports/wagebook/sj04.h"

namespace rd {
namespace {

// The arguments are captured by value and passed to every report built; for example,
// add<Sj12>("Sj14", true) builds Sj12(true).
template <typename Report, typename... Args>
void add(const std::string& id, Args... args) {
  registerMenuOption(id, [args...](const std::string&) {
    Report report(args...);
    report.New();
  });
}

}  // namespace

void installPeriodPrintouts() {
  setPeriodPrintouts({
      .receipts = [](PayrollRunState& run) -> ReceiptPrintDialog {
        // The shared pointer keeps the printing object alive for as long as the returned dialog,
        // which outlives this lambda.
        auto printing = std::make_shared<Sj01ImprimeRecibo>(run);
        return [printing](int mode) { printing->SjImprimeRecibo(mode); };
      },
      .receiptList =
          [](const std::vector<ReceiptHeader>& receipts, const std::string& description) {
            SjListadoRecibos(receipts, description).New();
          },
  });
}

void installReportWindows() {
  installPeriodPrintouts();
  // Options "Sj04:1" to "Sj04:4", each passing its kind to New.
  for (int kind = 1; kind <= 4; ++kind) {
    registerMenuOption("Sj04:" + std::to_string(kind), [kind](const std::string&) {
      Sj04 book;
      book.cVideo = videoAddress("Ejemplo de Impresión del Libro Ley");
      book.New(kind);
    });
  }
  add<Sj05>("Sj05");
  add<Sj07>("Sj07");
  add<Sj08>("Sj08");
  add<Sj09>("Sj09");
  add<Sj10>("Sj10");
  add<Sj12>("Sj12", false);
  add<Sj12>("Sj14", true);
  add<Sj15>("Sj15");
  add<RSj16>("RSj16", false);
  add<RSj18>("RSj18", false);
  add<RSj16>("RSj19", true);
  add<RSj20>("RSj20");
  add<RSj18>("RSj21", true);
}

}  // namespace rd
