/*
 * Reads and writes the yearly income-tax tables through SQL queries on the shared database. The
 * bracket scale moves between the struct and a row whose bracket columns are numbered from 1 (A1
 * to A9, Fijo1 to Fijo9, Porc1 to Porc9), and fromRow and toRow build those names the same way
 * through column(). The two yearly lookups take the newest row whose Anio is not after the asked
 * year and return nothing when there is none, while the Dismi lookup returns every matching row.
 */
#include "payroll/incometax/tables/tax_tables.h"

#include <string>

#include "data/sql/sql.h"

namespace rd {
namespace {

// Builds the column name of a zero-based bracket: bracket 0 of "A" is "A1", bracket 8 is "A9".
std::string column(const char* name, int bracket) {
  return name + std::to_string(bracket + 1);
}

}  // namespace

EscalaGcias EscalaGcias::porDefecto(double year) {
  EscalaGcias e;
  e.Anio = year;
  // With these values bracket 1 runs from 20000 to 40000 and starts at the fixed 1000, which is 5%
  // of the first 20000; 1000 plus 9% of its 20000 width gives the 2800 that starts bracket 2.
  e.A = {20000, 40000, 60000, 80000, 120000, 160000, 240000, 320000, kUltimoTope};
  e.Fijo = {0, 1000, 2800, 5200, 8200, 15800, 25000, 46600, 71400};
  e.Porc = {5, 9, 12, 15, 19, 23, 27, 31, 35};
  return e;
}

EscalaGcias EscalaGcias::fromRow(const Row& r) {
  EscalaGcias e;
  e.Anio = r.get("Anio").number();
  for (int k = 0; k < kTramos; ++k) {
    e.A[k] = r.get(column("A", k)).number();
    e.Fijo[k] = r.get(column("Fijo", k)).number();
    e.Porc[k] = r.get(column("Porc", k)).number();
  }
  return e;
}

Row EscalaGcias::toRow() const {
  Row r;
  r.set("Anio", Anio);
  for (int k = 0; k < kTramos; ++k) {
    r.set(column("A", k), A[k]);
    r.set(column("Fijo", k), Fijo[k]);
    r.set(column("Porc", k), Porc[k]);
  }
  return r;
}

std::optional<EscalaGcias> escalaDelAnio(int year) {
  // Descending order with LIMIT 1 yields the newest row up to `year`: with rows for years Y and
  // Y+2, asking for Y+1 gets the row of Y.
  ResultSet rows = SQLQUERY(
      "Gcias2", "SELECT * FROM Gcias2 WHERE Anio <= ? ORDER BY Anio DESC LIMIT 1", {Value(year)});
  if (rows.empty()) return std::nullopt;
  return EscalaGcias::fromRow(rows.front());
}

std::optional<DeduccionesGcias> deduccionesDelAnio(int year) {
  ResultSet rows = SQLQUERY(
      "Deduc", "SELECT * FROM Deduc WHERE Anio <= ? ORDER BY Anio DESC LIMIT 1", {Value(year)});
  if (rows.empty()) return std::nullopt;
  const Row& r = rows.front();
  DeduccionesGcias d;
  d.Anio = r.get("Anio").number();
  d.NoImp = r.get("NoImp").number();
  d.Conyuge = r.get("Conyuge").number();
  d.Hijo = r.get("Hijo").number();
  d.Otras = r.get("Otras").number();
  d.Especial1 = r.get("Especial1").number();
  d.Especial2 = r.get("Especial2").number();
  return d;
}

std::vector<DisminucionGcias> disminucionesDelMes(int month, int year) {
  std::vector<DisminucionGcias> out;
  // Unlike the yearly lookups, every year up to `year` is kept, sorted by year and then by lower
  // bound.
  for (const Row& r : SQLQUERY("Dismi",
                               "SELECT Anio, Mes, DeMas, A, PorcAplic FROM Dismi WHERE Mes = ? AND "
                               "Anio <= ? ORDER BY Anio, DeMas",
                               {Value(month), Value(year)}))
    out.push_back({r.get("Anio").number(), r.get("Mes").number(), r.get("DeMas").number(),
                   r.get("A").number(), r.get("PorcAplic").number()});
  return out;
}

}  // namespace rd
