/*
 * Serves the tax agency's wage-concept list from one vector built on first use from the shared row
 * data, keeping only code and name. Lookups by code use a binary search over that vector, and the
 * name lookup checks the code again so that Valida's clamped positions never yield a wrong name.
 */
#include "common/codetables/conceptos_afip.h"

#include <algorithm>

#include "common/codetables/afip_tables_data.h"

namespace rd {

const std::vector<TConAfip::Fila>& TConAfip::aConAfip() const {
  // Built on the first call and shared by every instance; later calls return the same vector.
  static const std::vector<Fila> rows = [] {
    std::vector<Fila> out;
    for (const CodeRowData& r : afip::conceptosAfipRows()) out.push_back({r.code, r.name});
    return out;
  }();
  return rows;
}

std::vector<std::string> TConAfip::aCodigos() const {
  std::vector<std::string> codes;
  for (const Fila& f : aConAfip()) codes.push_back(f.codigo);
  return codes;
}

std::vector<std::string> TConAfip::aNombres() const {
  std::vector<std::string> names;
  for (const Fila& f : aConAfip()) names.push_back(f.codigo + " - " + f.nombre);
  return names;
}

int TConAfip::Valida(const std::string& cCodigo) const {
  const std::vector<Fila>& rows = aConAfip();
  if (rows.empty()) return 0;
  if (cCodigo < rows.front().codigo) return 1;
  if (cCodigo > rows.back().codigo) return static_cast<int>(rows.size());
  // Binary search, valid only while the rows stay in ascending code order; codes compare as text,
  // so equal-length codes sort as numbers.
  auto it = std::lower_bound(rows.begin(), rows.end(), cCodigo,
                             [](const Fila& f, const std::string& c) { return f.codigo < c; });
  if (it == rows.end() || it->codigo != cCodigo) return 0;
  return static_cast<int>(it - rows.begin()) + 1;
}

std::string TConAfip::cCodigo(int nPos) const {
  const std::vector<Fila>& rows = aConAfip();
  if (nPos < 1 || nPos > static_cast<int>(rows.size())) return {};
  return rows[static_cast<std::size_t>(nPos - 1)].codigo;
}

std::string TConAfip::cNombre(const std::string& cCodigo) const {
  const int pos = Valida(cCodigo);
  // A code below the first row gets position 1 from Valida, but row 1 holds a different code, so
  // the result is "".
  if (pos == 0 || aConAfip()[static_cast<std::size_t>(pos - 1)].codigo != cCodigo) return {};
  return aConAfip()[static_cast<std::size_t>(pos - 1)].nombre;
}

}  // namespace rd
