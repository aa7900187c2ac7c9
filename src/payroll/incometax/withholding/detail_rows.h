#pragma once

// Small helpers shared by the computation and the history: finding and adding detail rows.

#include <algorithm>
#include <string>
#include <vector>

#include "payroll/incometax/tables/headings.h"
#include "payroll/incometax/withholding/detail_row.h"

namespace rd::gcias {

// Concept type of the income-tax withholding ("Ganancias 4ta Categoría").
constexpr double kTipoRetencion = 10;

// Whether a line enters the taxable base: exempt concepts never do, nor do the withholding's own
// lines, whatever their heading (they are what the base computes, or what was already withheld).
inline bool entraEnLaBase(double tipCon, double rubro) {
  return tipCon != kTipoRetencion && rubro != TGanancias::kExento;
}

// The text of a heading row: the heading's name, or "Conceptos no Clasificados" for heading 0.
inline std::string tituloRubro(double rubro) {
  return rubro == 0 ? std::string("Conceptos no Clasificados") : TGanancias::Nombre(rubro);
}

// Adds the heading row of `rubro` unless the rows already hold it.
inline void agregaTitulo(std::vector<FilaGcias>& rows, double rubro, double legajo) {
  auto has = std::any_of(rows.begin(), rows.end(),
                         [&](const FilaGcias& f) { return f.esTitulo() && f.Rubro == rubro; });
  if (has) return;
  FilaGcias f;
  f.marca = 1;
  f.Legajo = legajo;
  f.Rubro = rubro;
  f.Texto = tituloRubro(rubro);
  rows.push_back(std::move(f));
}

// The row of a concept, added with its heading when missing.
inline FilaGcias& filaConcepto(std::vector<FilaGcias>& rows, double concep, double rubro,
                               double legajo) {
  for (FilaGcias& f : rows)
    if (!f.esTitulo() && f.Concep == concep) return f;
  FilaGcias f;
  f.Legajo = legajo;
  f.Rubro = rubro;
  f.Concep = concep;
  rows.push_back(std::move(f));
  return rows.back();
}

}  // namespace rd::gcias
