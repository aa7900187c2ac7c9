#pragma once

// What the income-tax history reads from the company database.

#include <string>
#include <vector>

#include "value/date.h"

namespace rd {

// A stored line of a period that counts for income tax, with its concept as it is now.
struct LineaHistorialGcias {
  double NroLiq = 0;
  Date F_Pago;  // payment date of the period
  double Concep = 0;
  std::string Nom;
  double Gcias = 0, IndRec = 0, TipCon = 0;
  double Suj_Ret = 0, Sal_Fam = 0, Hab_Exe = 0, Retenc = 0, Redond = 0, Puente = 0;

  // The six result columns, summed to the cent.
  double importe() const;
};

// A month before the system was used (Anter).
struct RemuneracionAnterior {
  std::string AnioMes;  // "YYYYMM"
  double SujRet = 0, Retenc = 0, RetGcia = 0;
};

// The stored lines of the employee in periods other than `exceptoNroLiq` whose period counts for
// income tax, is paid in the year `anio` or in 2013 (the months of Decree 1242/2013), and whose
// concept exists, in period order and then in stored order. (A period whose payment date is not
// stored as a date comes too: the caller reads its date.)
std::vector<LineaHistorialGcias> lineasHistorialGcias(double legajo, double exceptoNroLiq,
                                                      int anio);
// The employee's months before the system, in month order.
std::vector<RemuneracionAnterior> remuneracionesAnteriores(double legajo);

}  // namespace rd
