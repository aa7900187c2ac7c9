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

// The months the income-tax history of a payment date reads: those of its year up to its own
// month (the tax of the year is cumulative), and the twelve of 2013, whose pay decides whether
// Decree 1242/2013 applies (Sj01Gcias::aSujRet2013).
struct MesesGcias {
  static constexpr int kAnio2013 = 2013;
  int anio = 0, mes = 0;  // of the payment date; 0 without one

  static MesesGcias dePago(Date fPago) { return {fPago.year(), fPago.month()}; }
  // A month of the payment year up to the payment month.
  bool delAcumulado(int a, int m) const { return a == anio && m >= 1 && m <= mes; }
  bool delAcumulado(Date d) const { return !d.empty() && delAcumulado(d.year(), d.month()); }
  static bool de2013(int a, int m) { return a == kAnio2013 && m >= 1 && m <= 12; }
  static bool de2013(Date d) { return !d.empty() && de2013(d.year(), d.month()); }
  // The first and last day of each run, for the statements (both empty without a payment date).
  Date desde() const { return Date::fromYmd(anio, 1, 1); }
  Date hasta() const { return Date::fromYmd(anio, mes, mes ? Date::daysInMonth(anio, mes) : 0); }
  static Date desde2013() { return Date::fromYmd(kAnio2013, 1, 1); }
  static Date hasta2013() { return Date::fromYmd(kAnio2013, 12, 31); }
};

// The stored lines of the employee in periods other than `exceptoNroLiq` whose period counts for
// income tax, is paid in one of `meses`, and whose concept exists, in period order and then in
// stored order. (A period whose payment date is not stored as a date comes too: the caller reads
// its date.)
std::vector<LineaHistorialGcias> lineasHistorialGcias(double legajo, double exceptoNroLiq,
                                                      const MesesGcias& meses);
// The employee's months before the system, in month order.
std::vector<RemuneracionAnterior> remuneracionesAnteriores(double legajo);

}  // namespace rd
