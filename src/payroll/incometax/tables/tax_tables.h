#pragma once

// The yearly income-tax tables of the shared database. A row applies from its year on: the
// row of a year is the one with the greatest Anio not after it.

#include <array>
#include <optional>
#include <vector>

#include "value/row.h"

namespace rd {

// Gcias2: nine brackets of yearly accumulated net taxable income. Bracket k runs from A[k-1]
// (0 for the first) to A[k]; Fijo[k] is the tax at its start and Porc[k] the rate in percent
// on the excess. The last bound is always 999999999.
struct EscalaGcias {
  static constexpr int kTramos = 9;
  static constexpr double kUltimoTope = 999999999;
  double Anio = 0;
  std::array<double, kTramos> A{}, Fijo{}, Porc{};

  // The scale a new row of the table screen starts with, for `year`.
  static EscalaGcias porDefecto(double year);
  // From and to a Gcias2 row (columns Anio, then A, Fijo, Porc of each bracket).
  static EscalaGcias fromRow(const Row& r);
  Row toRow() const;
};

// Deduc: the yearly personal deductions.
struct DeduccionesGcias {
  double Anio = 0;
  double NoImp = 0;      // non-taxable minimum
  double Conyuge = 0;    // per spouse
  double Hijo = 0;       // per child
  double Otras = 0;      // per other dependant
  double Especial1 = 0;  // special deduction, self-employed
  double Especial2 = 0;  // special deduction, employees
};

// Dismi: percentage of the deductions that applies, by year, month and bracket of the
// accumulated net income (years before 2009 only).
struct DisminucionGcias {
  double Anio = 0, Mes = 0, DeMas = 0, A = 0, PorcAplic = 0;
};

// The scale and the deductions that apply in `year`; none when the table has no row up to it.
std::optional<EscalaGcias> escalaDelAnio(int year);
std::optional<DeduccionesGcias> deduccionesDelAnio(int year);
// The Dismi rows of `month` from years not after `year`, oldest year first.
std::vector<DisminucionGcias> disminucionesDelMes(int month, int year);

}  // namespace rd
