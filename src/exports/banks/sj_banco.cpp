/*
 * Collects bank salary payments and provides the dialog steps the bank exports share. Recolecta
 * loads the employees once and walks the receipts of each chosen period. It keeps employees whose
 * trimmed CBU starts with the bank code, sums their net in cents, splits the sums into payable
 * rows and rejection reasons, and sorts the payable rows by CUIL. The other members wrap the
 * period selector, the folder choice, the rejection report, the preview total and the file notice.
 */
#include "exports/banks/sj_banco.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/banks/cbu.h"
#include "kit/ui/ui_host.h"
#include "reports/selector/sj_selector.h"
#include "value/rounding.h"

namespace rd {
namespace {

std::string withoutChar(const std::string& text, char gone) {
  std::string out;
  for (char c : text)
    if (c != gone) out += c;
  return trimBlanks(out);
}

int yearMonth(const Date& date) {
  // Packs a date as year*100+month so periods compare as plain integers; an empty date gives 0.
  return date.empty() ? 0 : date.year() * 100 + date.month();
}

}  // namespace

SjBanco::SjBanco(std::string cBanco, bool lSoloPositivos)
    : cBanco_(std::move(cBanco)), lSoloPositivos_(lSoloPositivos) {
  lVirtual = false;
}

std::string SjBanco::ConvAString(std::int64_t centavos, int width) {
  const std::string digits = std::to_string(centavos < 0 ? -centavos : centavos);
  // The minus sign takes one position: -1234 in width 8 gives "-0001234". A number wider than its
  // room is returned whole, not cut.
  const int room = centavos < 0 ? width - 1 : width;
  std::string text =
      static_cast<int>(digits.size()) >= room
          ? digits
          : std::string(static_cast<std::size_t>(room) - digits.size(), '0') + digits;
  return centavos < 0 ? "-" + text : text;
}

void SjBanco::Recolecta(const std::vector<double>& aPeriodos) {
  struct Found {
    PagoBanco pago;
    std::string cbu;
  };
  std::unordered_map<int, Row> employees;
  for (Row& r : SQLSELECT("Temple", {"Cod", "Nom", "CUIL", "CBU"}))
    employees.emplace(static_cast<int>(r.get("Cod").number()), std::move(r));

  std::map<int, PagoBanco> rows;  // by employee number
  std::vector<int> order;
  for (double nroLiq : aPeriodos) {
    int paid = 0;
    const ResultSet period = SQLSELECT("MLiq", {"F_Ref"}, {{"NroLiq", nroLiq}});
    // An employee first found in this period takes this period's F_Ref month as periodoAbonado; a
    // period with no MLiq row leaves it 0.
    if (!period.empty()) paid = yearMonth(period[0].get("F_Ref").date());
    for (const Row& receipt :
         SQLSELECT("MRec", {"Legajo", "F_Ref", "Total"}, {{"NroLiq", nroLiq}})) {
      kit::ui().processEvents();
      const int legajo = static_cast<int>(receipt.get("Legajo").number());
      auto employee = employees.find(legajo);
      if (employee == employees.end()) continue;
      const std::string cbu = trimBlanks(employee->second.get("CBU").text());
      // rfind at position 0 is a prefix test, so only CBUs that start with the bank's code pass.
      if (cbu.rfind(cBanco_, 0) != 0) continue;
      const std::int64_t total = toCents(receipt.get("Total").number());
      // This filter acts on each receipt before summing; without it, negative receipts can bring a
      // sum below zero, and that sum is rejected below.
      if (lSoloPositivos_ && total <= 0) continue;
      auto it = rows.find(legajo);
      if (it == rows.end()) {
        PagoBanco pago;
        pago.legajo = legajo;
        pago.nombre = withoutChar(employee->second.get("Nom").text(), ',');
        pago.cuil = withoutChar(employee->second.get("CUIL").text(), '-');
        pago.cbu = cbu;
        pago.periodoAbonado = paid;
        // cPeriodo is set only while it is empty, from the first receipt that opened a row.
        if (cPeriodo.empty()) {
          const int ym = yearMonth(receipt.get("F_Ref").date());
          cPeriodo = ym == 0 ? "" : std::to_string(ym);
        }
        it = rows.emplace(legajo, std::move(pago)).first;
        order.push_back(legajo);
      }
      it->second.centavos += total;
    }
  }

  aPagos.clear();
  aRechazados.clear();
  nTotalCentavos = 0;
  // Walks employees in first-found order. An invalid CBU is reported before a negative sum is
  // checked.
  for (int legajo : order) {
    PagoBanco& pago = rows[legajo];
    const std::string who = "Legajo " + std::to_string(legajo) + " - " + pago.nombre + ": ";
    if (!cbuValida(pago.cbu)) {
      aRechazados.push_back(who + "CBU inválida (" + pago.cbu + ")");
    } else if (pago.centavos < 0) {
      aRechazados.push_back(who + "neto a pagar negativo (" +
                            plainNumber(fromCents(pago.centavos)) + ")");
    } else {
      nTotalCentavos += pago.centavos;
      aPagos.push_back(std::move(pago));
    }
  }
  // stable_sort keeps first-found order among equal CUIL strings; the strings are compared as
  // text.
  std::stable_sort(aPagos.begin(), aPagos.end(),
                   [](const PagoBanco& a, const PagoBanco& b) { return a.cuil < b.cuil; });
}

std::optional<std::vector<double>> SjBanco::EligePeriodos(const std::string& cExplicacion) {
  xMsgInfo800x600(cExplicacion);
  kit::ui().setStatusText(1, "Preparando datos. Espere por favor...");
  const auto chosen = EligeLiquidaciones();
  // A cancelled selector clears the status text; on success, "Preparando datos" stays for the
  // caller.
  if (!chosen) {
    kit::ui().setStatusText(1, "");
    xMsgInfo(kNoHayMovimientos);
    return std::nullopt;
  }
  return chosen->numeros;
}

bool SjBanco::InformaRechazados() {
  InformaLista("Los siguientes legajos no se incluyen en el archivo:", aRechazados);
  if (aPagos.empty()) {
    xMsgInfo(kNoHayMovimientos);
    return false;
  }
  return true;
}

std::string SjBanco::EligeCarpeta(const std::string& cSection, const std::string& cCaption) {
  const std::string folder =
      trimBlanks(kit::ui().chooseFolder(cCaption, carpetaRecordada(cSection)));
  if (folder.empty()) xMsgInfo("Operación Cancelada");
  return folder;
}

void SjBanco::AgregaTotal(int nCol) {
  if (nTotalCentavos == 0 || aTmp.empty()) return;
  // The total row has as many cells as the first preview row, all "". Column 0 holds "Total:" and
  // column nCol holds the grand total with a decimal comma.
  std::vector<Value> total(aTmp.front().size(), Value(""));
  total[0] = "Total:";
  DecimalDigits d = roundedDigits(fromCents(nTotalCentavos), 2);
  total[static_cast<std::size_t>(nCol)] = (d.negative ? "-" : "") + d.integer + "," + d.fraction;
  aTmp.push_back(std::move(total));
}

void SjBanco::InformaArchivos(const std::string& cTexto, const std::vector<std::string>& aArchivos,
                              const std::string& cPreview) {
  std::string text = cTexto + oApp().Rcarro;
  for (const std::string& f : aArchivos) text += f + oApp().Rcarro;
  xMsgInfo800x600(text);
  MuestraTxt(cPreview);
}

}  // namespace rd
