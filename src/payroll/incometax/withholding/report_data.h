#pragma once

// What the detail report of a period prints: the computation of every receipt in a range of
// employees, one page per employee that has detail rows.

#include <functional>
#include <string>
#include <vector>

#include "payroll/incometax/withholding/detail_row.h"
#include "payroll/run/model/run_state.h"

namespace rd {

class Sj01Gcias;

struct GciasPagina {
  double legajo = 0;
  // "Legajo: " number "-" name, "C.U.I.L.: " CUIL, "Período: " month " de " year.
  std::vector<std::string> encabezados;
  std::vector<FilaGcias> filas;
};

struct GciasReporte {
  std::vector<GciasPagina> paginas;
  // The computation's messages, each once.
  std::vector<std::string> mensajes;
};

// Computes, without evaluating formulas, every receipt of the open period that is not deleted
// and whose employee lies between `desde` and `hasta` (in either order), in receipt order.
// `progreso` receives "Legajo: " + number before each. The receipt loaded in T2REC before the
// call is loaded again after it.
GciasReporte Gcias_DatosReporte(Sj01Gcias& gcias, PayrollRunState& run, double desde, double hasta,
                                const std::function<void(const std::string&)>& progreso = {});

}  // namespace rd
