#pragma once

// SjBanco: what the salary-payment files of the banks share. The net pay (MRec.Total) of the
// chosen payroll periods is summed per employee, for the employees whose CBU begins with the
// bank's code; the rows are sorted by CUIL and each bank builds its records from them.
//
// A row is written only with a sound CBU (cbuValida) and a summed net that is not negative;
// the others are listed for the user ("Legajo N - Name: reason") and left out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"
#include "value/value.h"

namespace rd {

struct PagoBanco {
  int legajo = 0;
  std::string nombre;  // Temple.Nom without "," and trimmed
  std::string cuil;    // without "-"
  std::string cbu;     // trimmed
  std::int64_t centavos = 0;
  int periodoAbonado = 0;  // yyyymm of the period in which the employee was first found
};

class SjBanco : public FormExportacionDatos {
 public:
  // What an export without a row to pay says, also when the clerk cancelled the selector.
  static constexpr const char* kNoHayMovimientos =
      "No hay Movimientos para exportar en las Liquidaciones Seleccionadas";

  std::string cPeriodo;                  // yyyymm of the first receipt that made a row
  std::vector<PagoBanco> aPagos;         // the rows written, in CUIL order, after Recolecta
  std::vector<std::string> aRechazados;  // rows left out, with the reason
  std::int64_t nTotalCentavos = 0;       // sum of the written rows

  // Sums the receipts of the periods (numbers) for the bank's employees, drops and lists the
  // rows that cannot be paid, and sorts the rest by CUIL.
  void Recolecta(const std::vector<double>& aPeriodos);

  // The amount as whole cents, right-aligned with "0" in `width`; a negative one is "-" and the
  // absolute value in one position less.
  static std::string ConvAString(std::int64_t centavos, int width);

  // Reports the rows left out; then, when nothing is left, "No hay Movimientos ..." (false).
  bool InformaRechazados();

 protected:
  SjBanco(std::string cBanco, bool lSoloPositivos);

  // Explanation box, period selector; the chosen period numbers. When the clerk cancelled the
  // selector nothing was chosen: "No hay Movimientos ..." is said here and nothing is given, so
  // that the export ends without asking for more.
  std::optional<std::vector<double>> EligePeriodos(const std::string& cExplicacion);
  // The folder dialog; "" after "Operación Cancelada".
  std::string EligeCarpeta(const std::string& cSection, const std::string& cCaption);
  // The totals row of the preview ("Total:" and the grand total in `nCol`).
  void AgregaTotal(int nCol);
  // Shows the written files ("Archivo Generado: ..." etc.) and the preview.
  void InformaArchivos(const std::string& cTexto, const std::vector<std::string>& aArchivos,
                       const std::string& cPreview);

  std::string cBanco_;   // the CBU's first three digits
  bool lSoloPositivos_;  // Santander and ICBC take only receipts with a net above 0
};

}  // namespace rd
