/*
 * Copies each concept's code and name into a two-column code-table pick list, with widths 100 and
 * 500, titled by the table.
 */
#include "exports/afipmenu/conceptos_afip_view.h"

#include "common/codetables/conceptos_afip.h"
#include "forms/base/pick_list.h"

namespace rd {

void muestraConceptosAfip() {
  const TConAfip table;
  std::vector<std::vector<Value>> rows;
  for (const TConAfip::Fila& f : table.aConAfip()) rows.push_back({f.codigo, f.nombre});
  MuestraTabla::Options options = MuestraTabla::codeTableList();
  options.aHeaders = {"Cod", "Nombre"};
  options.aWidths = {100, 500};
  MuestraTabla().New(rows, table.cTitulo, options);
}

}  // namespace rd
