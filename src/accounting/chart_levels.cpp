#include "accounting/chart_levels.h"

#include "accounting/accounting_link.h"

namespace rd {

ChartLevelTable::ChartLevelTable(const char* title, const char* table) {
  cTitulo = title;
  cArea = table;
  cPermiso = kChartPermission;
  nLongCod = 6;
  nLongNom = 200;
  // Rows are not copied from another company: the copy reads another payroll company's
  // database, which holds no accounting tables.
  lTraerDatos = false;
}

void ChartLevelTable::GrabaModif(int nKey) {
  if (CONTABMODIF()) TABML::GrabaModif(nKey);
}

bool ChartLevelTable::BajaSql() {
  return CONTABMODIF() && TABML::BajaSql();
}

}  // namespace rd
