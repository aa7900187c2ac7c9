/*
 * Gives the display name and the help message for an income-tax heading number. Two parallel lists
 * are built once on first use, where entry n of each belongs to heading n, from 1 to 10. Nombre
 * and Mensaje both go through one lookup that accepts only whole numbers inside the list.
 */
#include "payroll/incometax/tables/headings.h"

namespace rd {
namespace {

std::string at(const std::vector<std::string>& list, double heading) {
  // Written as a negated range test so a NaN, which fails every comparison, also returns "".
  if (!(heading >= 1 && heading <= static_cast<double>(list.size()))) return "";
  const auto index = static_cast<std::size_t>(heading);
  // Fractional headings are rejected: 2.5 truncates to index 2, which differs from 2.5, so it
  // gives "".
  if (static_cast<double>(index) != heading) return "";
  return list[index - 1];
}

}  // namespace

const std::vector<std::string>& TGanancias::aNombres() {
  static const std::vector<std::string> names{
      "Ingresos Gravados",
      "Deducciones Generales",
      "Donaciones",
      "Cónyuge. Deducción por Carga de Familia.Art.23 Inc b)",
      "Hijo. Deducción por Carga de Familia.Art.23 Inc b)",
      "Otras Cargas. Deducción por Carga de Familia.Art.23 Inc b)",
      "Deducción Especial.Art 23 inc c); Art 79 inc e)",
      "Deducción Especial.Art 23 inc c); Art 79 inc a) ,b) y c)",
      "Prorrateable",
      "Exento",
  };
  return names;
}

const std::vector<std::string>& TGanancias::aMensajes() {
  // These must stay in the same order as aNombres, since both are indexed by the same heading
  // number.
  static const std::vector<std::string> texts{
      "Concepto Gravado del Impuesto a las Ganancias 4ta Categoría",
      "Concepto Deducible del Impuesto a las Ganancias 4ta Categoría",
      "Donaciones realizadas por el empleado",
      "Deducción por Carga de Familia.Art.23 Inc b: Cónyuge",
      "Deducción por Carga de Familia.Art.23 Inc b: Hijo",
      "Deducción por Carga de Familia.Art.23 Inc b: Otras Cargas",
      "Deducción Especial.Art 23 inc c); Art 79 inc e)",
      "Deducción Especial.Art 23 inc c); Art 79 inc a) ,b) y c)",
      "Concepto Prorrateable. Se computará en partes iguales desde el mes en el que se genera "
      "hasta Diciembre del año calendario.",
      "Concepto Exento del Impuesto a las Ganancias 4ta Categoría",
  };
  return texts;
}

std::string TGanancias::Nombre(double heading) {
  return at(aNombres(), heading);
}

std::string TGanancias::Mensaje(double heading) {
  return at(aMensajes(), heading);
}

}  // namespace rd
