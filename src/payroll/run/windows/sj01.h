#pragma once

// Sj01: the payroll periods of the company. The browse "Form_Sj01" lists the MLiq rows; the
// period window "Form_Sj01_Child" creates or opens one period, whose receipts live in memory
// until it is saved. One object holds the open period (PayrollRunState) and the parts that work
// on it: evaluation, income tax and the receipts' print dialog (which the reports make, see
// period_printouts.h).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/abml/form_abml.h"
#include "forms/base/workbook_reader.h"
#include "kit/gui/gui.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/incometax/withholding/sj01_gcias.h"
#include "payroll/run/model/period_fingerprint.h"
#include "payroll/run/model/run_state.h"
#include "payroll/run/period_printouts.h"
#include "payroll/run/receipt_store.h"

namespace rd {

class SjConce;
struct NovedadesOpciones;

class Sj01 : public FormABML {
 public:
  Sj01();
  ~Sj01() override;

  // The browse; returns when it is closed.
  Value New(bool lAbmMode = true) override;
  // 107 creates a period, 13 opens the selected one; returns when the period window closes.
  void AltasYModif(int nKey) override;
  // Deletes the selected period with its receipts, lines and journal entry; true when deleted.
  bool BajaSql() override;
  // The period's rows other than MLiq, inside the delete's transaction.
  bool Sql_BajaMovs(const Row& row) override;
  void ConfirmaLiq();
  void HabilitaLiq();
  // False (with the message in the period window) when the reference date box is empty or does
  // not hold a date.
  bool ChequeaDatosEncabezado();
  // Leaving the period window; true when it closed.
  bool CierraFormDatos();
  // F10: the header is read from the window and the period saved; the window closes when the
  // save says so.
  void Guarda();
  std::string LlenaGridDatosSql(int nRow, int nCol) override;

  // --- Choosing the employees that get a receipt ---------------------------------------------
  // The range filter "Form_Sel"; confirming runs SjAltaRecibo.
  void SjAltaReciboFiltro(bool lLiquida = true);
  // The candidates of the ranges into the chooser "Form_SelEmple".
  void SjAltaRecibo(bool lLiquida = true);
  void SjAltaRecibo_Orden();
  void SjAltaRecibo_Agrega();
  void SjAltaRecibo_Quita();
  void SjAltaRecibo_Todos();
  // Creates the receipts of the right panel and closes the chooser.
  void SjAltaRecibo_Selecciona(bool lLiquida = true);
  ResultSet aIzquierda, aDerecha;  // the chooser's panels (Temple rows)

  // --- The receipts page and the receipt window ---------------------------------------------
  // Reads (page 0) or selects the period window's page; page 2 checks the header first and
  // opens the employee selection when the period has no receipts. Answers the page shown.
  int CambiaPage(int page = 0);
  kit::GridCell LlenaGridRecibos(int nRow, int nCol);
  kit::GridCell LlenaGridMovsRecibo(int nRow, int nCol);
  // The period totals under the receipts grid.
  void TotalesLiq();
  // Sorts the receipts by an order of "&3.Orden" (0: the current one) and saves it.
  void Ordena(int nOrden = 0);
  // The receipt window "Form_Recibo" over the receipt selected in the receipts grid.
  void Recibo();
  void MuestraRecibo();
  // 1 first, 2 previous, 3 next, 4 last.
  void NavegaRecibos(int nDonde);
  void GuardarElRecibo();
  // Esc of the receipt window; true when it closed.
  bool CierraForm_Recibo();
  // F10 of the receipt window.
  void ConfirmaRecibo();
  // The line dialog "Form_3": 107 adds a line, 13 modifies the selected one.
  void SjMovRecibo(int nKey);
  void SjMovRecibo_Confirma(int nKey);
  void SjMovRecibo_MovReciboConcepto(int nKey);
  void BajaMovRecibo();
  // Whether the concept may go into the employee's receipt held in T2REC: `nPos` is the 1-based
  // line being modified (0 when adding, with nKey 107).
  bool ValidaConcepto(double nConcep, double nLegajo, int nPos, int nKey);
  // The same with the concept's row (empty when there is none) and the employee's "MJ" (none
  // when the employee is not in Temple) read beforehand, as a loop over every receipt reads them.
  bool ValidaConcepto(double nConcep, double nLegajo, int nPos, int nKey, const Row& concepto,
                      const std::optional<std::string>& mj);
  void RecargaDatosDelLegajo();
  void ReLiquidaElRecibo();
  void ReLiquidaRecibos();
  // The dialog "Form_4" that deletes one concept from every receipt.
  void SjBajaConcepto();
  void SjBajaConcepto_Confirma();
  void DetalleDelCalculo();
  void xMsgNoHayRecibos();
  void HabilitaFormDatos(bool lHabilita);
  void HabilitaForm_Sj01(bool lHabilita);
  // The selected row of the receipts grid (0 none).
  int reciboSeleccionado() const;
  // --- Period window toolbar and the list of periods (period_menus.cpp) ----------------------
  // The list of periods through the listing engine (the browse's print button).
  void ImprimeLiq();
  void Informe() override;

  // --- Several concepts at once (bulk_concepts.cpp) ------------------------------------------
  // The chooser "Form_Concep" for the receipt selected in the receipts grid, or for every
  // active receipt.
  void SjAltaVariosConceptos();
  void SjAltaVariosConceptosATodos();
  void SjAltaVariosConceptos_Orden();
  // Moves the selected concept to the chosen ones, through the value dialog when the concept
  // asks for values.
  void SjAltaVariosConceptos_Agrega();
  void SjAltaVariosConceptos_Quita();
  // The value dialog's confirm: the values into the chooser row.
  void SjAltaVariosConceptos_Confirma();
  // The chooser's confirm: the chosen concepts into the one receipt, or into every receipt.
  void SjAltaVariosConceptos_Selecciona();
  void SjAltaVariosConceptosATodos_Selecciona();
  // The chooser's rows: code, name, quantity, unit value, total, and "S" or "" for whether the
  // concept asks for the quantity, the unit value and the total.
  std::vector<std::vector<std::string>> aConcIzq, aConcDer;

  // --- Novelties from a spreadsheet (novelties_import.cpp) -----------------------------------
  void SjImportaNovedades();
  void SjImportaNovedades_SeleccionaArch();
  void SjImportaNovedades_Confirma();
  // The import once its workbook has been read.
  void SjImportaNovedades_Importa(const kit::WorkbookRead& libro, const std::string& path,
                                  double concep, int desde, int hasta, const NovedadesOpciones& op);

  PayrollRunState run;
  SqlPayrollHistory history;
  ReceiptEvaluator evaluator;
  Sj01Gcias gcias;
  ReceiptPrintDialog imprimeRecibos;  // empty: the reports installed none

 private:
  void resetPeriod();
  bool leePeriodo(double nroLiq);
  void defineVentanaPeriodo(int nKey);
  // The header as the period window shows it into run.header; it only reads (what the change
  // makes out of date is decided by receipt_freshness.h). A reference date the header check
  // refuses (an empty or malformed box) leaves the last valid one in force.
  void leeEncabezado();
  // Every entry into the work of page 2 (the drop-downs, F3 and "+", the import, the receipt
  // window) passes here: the header is read and true is answered when the period has a
  // reference date in force; a period without any is told so in a box and nothing runs.
  bool conFechaDeReferencia();
  // The header as the period window shows it (run.header where the window has no box, or where
  // a date box holds a text its check refuses).
  PeriodHeader encabezadoVentana() const;
  // Once the reference date box holds a date, the message line that still says the date is
  // missing shows its usual text again, in its usual colour.
  void borraErrorSinFecha();
  // Leaving "DesdeNroLiq": the receipts and lines of the period it names come in as new ones
  // when the clerk agrees (once; the box is then disabled). A number that copies nothing (No,
  // the period itself, one that does not exist, a period that already has receipts) is set
  // back to 0.
  void copiaRecibosDesde();
  void cierraVentanaPeriodo();
  void habilitaBrowse();
  // The selected browse row, or null (with the message when `avisa`).
  const Row* filaSeleccionada();
  bool cambiaConfirmada(bool confirmada);
  // Page 2 of the period window: the receipts grid and the period totals.
  void paginaRecibos(int top, int width, int height);
  void defineVentanaRecibo();
  // FormMovs with a message line of one row (the receipt window and its dialogs).
  void formMovsUnaLinea(const std::string& win, int width, int height, const std::string& title,
                        Action bF10, bool lEscCloses);
  void tomaCopiaRecibo();
  void restauraCopiaRecibo();
  ReceiptWindowFields camposVentanaRecibo() const;
  void muestraTotalesRecibo();
  void refrescaLineas(int selected);
  void cambiaDiasTrabajados();
  void habilitaNavegacion(bool primero, bool siguiente);
  void muestraErroresEvaluacion();
  // Every receipt in grid order loaded, evaluated with the period as it stands and stored.
  void liquidaRecibos();
  // The same for the receipts at `posiciones` (1-based), in their order.
  void liquidaRecibos(const std::vector<int>& posiciones);
  // Before a printout or the save reads the amounts: the receipts out of date with the header
  // as the window shows it are evaluated again, and the message line says how many and why.
  // True when any was.
  bool reliquidaDesactualizados();
  // Before reloading or re-evaluating the shown receipt: a changed one is stored when the user
  // agrees; false when he does not (or no receipt is shown).
  bool guardaAntes(const std::string& pregunta, const std::string& titulo);
  // "&Alta Concepto" of the receipt window and its menu "&Archivos".
  void altaVariosConceptos();
  void menuArchivosRecibo();
  // The period type chosen in the period window.
  double perLiqActual() const;

  // The receipt shown in the receipt window (1-based position in aRecibos; 0 none) and the copy
  // a cancel returns to.
  int nReciboMostrado_ = 0;
  ReceiptHeader copiaCabecera_;
  std::vector<std::pair<ConceptLinePtr, ConceptLine>> copiaLineas_;
  bool dentroConcepto_ = false;      // the line dialog's concept check is running
  bool cambiandoPagina_ = false;     // CambiaPage is selecting the page itself
  int lineaEditada_ = 0;             // line of the line dialog (1-based; 0 when adding)
  std::shared_ptr<SjConce> oConce_;  // the concept lookup of the line dialog
  // The concepts offered by "Form_4" (code and item text), in its combo's order.
  std::vector<std::pair<double, std::string>> aConcBaja_;
  bool mostrandoRecibo_ = false;  // MuestraRecibo is filling the boxes: no change is the user's
  // The period as its window opened, or as a save refused for its missing reference date left
  // it: leaving it unchanged since asks nothing.
  PeriodFingerprint alAbrir_;
  // The workbook of the novelties import, read while its dialog takes its events.
  WindowWorkbookReader lecturaNovedades_;
  void BarraDatosGenerales(int width);
  std::vector<kit::MenuItem> menuRecibos();
  std::vector<kit::MenuItem> menuImpresion();
  std::vector<kit::MenuItem> menuOrden();
  // Shows the receipts page of the period window once conFechaDeReferencia lets the work run;
  // false when it does not.
  bool vaARecibos();
  // Redraws the receipts grid and the period totals.
  void redibujaRecibos();
  // Bulk concepts: true when adding to every receipt (the chooser's family).
  bool lConcATodos = false;
  double nLegajoConc = 0;  // employee of the receipt the one-receipt chooser adds to
  int nFilaConc = -1;      // left row whose values the value dialog edits
  void ventanaConceptos();
};

}  // namespace rd
