#pragma once

// The month's income-tax withholding (fourth category) of one receipt, by the cumulative yearly
// method: the taxable income of the calendar year up to the payment month (this receipt, the
// employee's earlier periods of the year and the months before the system was used) minus the
// deductions of the year pro-rated to the month, taxed on the bracket scale pro-rated the same
// way, minus the withholdings already made. The computation leaves its detail rows in aGcias.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "payroll/incometax/tables/tax_tables.h"
#include "payroll/incometax/withholding/detail_row.h"
#include "payroll/run/model/run_state.h"
#include "value/date.h"

namespace rd {

// One bracket of the scale pro-rated to the payment month.
struct TramoGcias {
  double desde = 0, hasta = 0, fijo = 0, porc = 0;
};

class Sj01Gcias {
 public:
  explicit Sj01Gcias(PayrollRunState& run);

  // Where the computation's messages go. `error` takes the empty payment date and the missing
  // annex IV table (by default a stop box); `aviso` the period that does not count for income
  // tax (by default an information box).
  std::function<void(const std::string&)> error;
  std::function<void(const std::string&)> aviso;

  // The month's withholding of the receipt at `fila` of aRecibos (1-based), or of the employee
  // `legajo` when `fila` is 0, paid on `fPago` in period `nroLiq`; the receipt's lines are those
  // of T2REC. Fills aGcias. An empty payment date gives 0 with a message.
  double Gcias_Actualiza(int fila, double legajo, Date fPago, double nroLiq, bool refresh = false);
  // Builds the employee's history rows of the payment year up to the payment month.
  void Gcias_Acumulados(double legajo, Date fechaHasta, Date fPago);
  // Appends the employee's history rows (period amounts 0) to `rows`, building them first when
  // the history of the employee is not kept yet.
  void Gcias_LlenaDelAcumulado(std::vector<FilaGcias>& rows, double legajo, Date fechaHasta,
                               Date fPago);
  // Sets nPorcDeduc, the percentage of the deductions that applies to a net income.
  void Gcias_PorccentajeDeducciones(double monto);
  // Sets the bracket of the pro-rated scale that a taxable income falls in.
  void Gcias_TramoEscala(double monto);

  // Forgets the bracket and deduction tables, so that the next computation reads them again.
  void reiniciaTablas();
  // Forgets the kept history of every employee.
  void reiniciaAcumulados();

  // The detail rows of the last computation.
  std::vector<FilaGcias> aGcias;
  // The scale of the payment year pro-rated to the payment month.
  std::vector<TramoGcias> aGciasTramos;
  // The deductions of the payment year; none when Deduc holds no row up to that year.
  std::optional<DeduccionesGcias> aGciasDeduc;
  // The employee's remuneration of each month of 2013.
  std::array<double, 12> aSujRet2013{};

  bool lRG3770 = false;
  bool lDec1242Art2 = false, lDec1242Art5 = false;
  double nNoImp = 0, nConyuge = 0, nHijo = 0, nOtras = 0, nEspecial1 = 0, nEspecial2 = 0;
  double nPorcDeduc = 0, nDeMasDeduc = 0, nADeduc = 0;
  double nDeMasGcias = 0, nAGcias = 0, nPorcGcias = 0, nFijoGcias = 0, nExedente = 0;
  double nNroLiq = 0;
  int nMes = 0, nAnio = 0;

 private:
  // The history of one employee as kept between computations of the same period and date.
  struct Historial {
    std::vector<FilaGcias> filas;
    bool art2 = false, art5 = false;
    std::array<double, 12> sujRet2013{};
  };

  void reiniciaImportes();
  void avisaError(const std::string& text);
  ReceiptHeader* cabecera(double legajo);

  PayrollRunState& run_;
  std::map<double, Historial> aGciasAcum_;
  Date fPagoAcum_;
  bool acumValido_ = false;
};

}  // namespace rd
