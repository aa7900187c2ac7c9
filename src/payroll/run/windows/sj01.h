#pragma once

// Sj01: the payroll periods of the company. The browse "Form_Sj01" lists the MLiq rows; the
// period window "Form_Sj01_Child" creates or opens one period, whose receipts live in memory
// until it is saved. One object holds the open period (PayrollRunState) and the parts that work
// on it: evaluation, income tax and receipt printing.

#include <string>

#include "forms/abml/form_abml.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/incometax/withholding/sj01_gcias.h"
#include "payroll/run/model/run_state.h"
#include "reports/receipts/receipt_printing.h"

namespace rd {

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
  // False (with the message in the period window) when the reference date is empty.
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

  PayrollRunState run;
  SqlPayrollHistory history;
  ReceiptEvaluator evaluator;
  Sj01Gcias gcias;
  Sj01ImprimeRecibo impresion;

 private:
  void resetPeriod();
  bool leePeriodo(double nroLiq);
  void defineVentanaPeriodo(int nKey);
  void leeEncabezado();
  void cierraVentanaPeriodo();
  void habilitaBrowse();
  // The selected browse row, or null (with the message when `avisa`).
  const Row* filaSeleccionada();
  bool cambiaConfirmada(bool confirmada);
};

}  // namespace rd
