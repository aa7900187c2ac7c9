#pragma once

#include <string>

namespace rd {

// One row of the detail of an income-tax computation.
struct FilaGcias {
  // Codes of the computed rows, below every concept code.
  static constexpr double kSubtotal2 = 999997;
  static constexpr double kRetencionDelMes = 999997;
  static constexpr double kRetencionesAcumuladas = 999996;
  static constexpr double kSubtotal = 999998;
  static constexpr double kBlanco = 999999;

  int marca = 2;         // 1 emphasised (headings, subtotals, results), 2 plain, 0 blank
  double Legajo = 0;     // employee number (history rows)
  double Rubro = 0;      // income-tax heading 1 to 8, 0 for a concept without heading
  double Concep = 0;     // concept code; 0 for a heading row and the amounts before the system
  std::string Texto;     // the row's text
  double Periodo = 0;    // amount of this period
  double Acumulado = 0;  // amount accumulated from earlier months
  double Calculo = 0;    // amount of the computation
  std::string Detalle;   // how earlier prorated amounts were shared out

  bool esTitulo() const { return marca == 1 && Concep == 0; }
};

}  // namespace rd
