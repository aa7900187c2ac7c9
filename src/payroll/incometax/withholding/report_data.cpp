/*
 * Runs the withholding computation for each receipt in range and copies its detail rows into one
 * page per employee. A shared collector replaces the error and aviso handlers and keeps each
 * message once. Those handlers, and the receipt loaded before the call, are restored at the end.
 */
#include "payroll/incometax/withholding/report_data.h"

#include <algorithm>

#include "common/helpers/dates.h"
#include "payroll/incometax/withholding/sj01_gcias.h"
#include "payroll/run/receipt_store.h"
#include "value/rounding.h"

namespace rd {

GciasReporte Gcias_DatosReporte(Sj01Gcias& gcias, PayrollRunState& run, double desde, double hasta,
                                const std::function<void(const std::string&)>& progreso) {
  // Reversed bounds are swapped, so a range from 20 to 10 covers employees 10 to 20.
  if (desde > hasta) std::swap(desde, hasta);
  GciasReporte out;
  auto collect = [&out](const std::string& text) {
    if (std::find(out.mensajes.begin(), out.mensajes.end(), text) == out.mensajes.end())
      out.mensajes.push_back(text);
  };
  auto error = std::move(gcias.error);
  auto aviso = std::move(gcias.aviso);
  gcias.error = collect;
  gcias.aviso = collect;
  const ConceptLines shown = run.T2REC();
  const Date fPago = run.header.F_Pago;

  for (const ReceiptHeader& h : run.aRecibos()) {
    // Receipts with nBaja set are skipped.
    if (h.nBaja != 0 || h.Legajo < desde || h.Legajo > hasta) continue;
    const std::string legajo = plainNumber(h.Legajo);
    if (progreso) progreso("Legajo: " + legajo);
    // Loads each receipt into the run before computing it, which replaces T2REC until it is put
    // back after the loop.
    CargaRecibo(run, h.Legajo);
    gcias.Gcias_Actualiza(0, h.Legajo, fPago, run.header.NroLiq);
    // An employee with no detail rows gets no page.
    if (gcias.aGcias.empty()) continue;
    GciasPagina page;
    page.legajo = h.Legajo;
    page.encabezados = {
        "Legajo: " + legajo + "-" + h.Nom, "C.U.I.L.: " + h.CUIL,
        "Período: " + NOMBREDELMES(fPago.month()) + " de " + std::to_string(fPago.year())};
    page.filas = gcias.aGcias;
    out.paginas.push_back(std::move(page));
  }

  run.T2REC() = shown;
  gcias.error = std::move(error);
  gcias.aviso = std::move(aviso);
  return out;
}

}  // namespace rd
