#pragma once

// The code-and-name tables of the chart of accounts, in the linked fiscal year's database: the
// three upper levels of the chart, the expense headings and the income-statement headings.
// Changes follow the chart's own rules: none while the fiscal year is closed, and only for users
// who may run the accounting link's option (the chart has no menu option of its own).

#include "forms/tabml/tabml.h"

namespace rd {

// Permission point of the chart of accounts and of its tables.
inline constexpr const char* kChartPermission = "SjContabilidad";

class ChartLevelTable : public TABML {
 public:
  ChartLevelTable(const char* title, const char* table);
  void GrabaModif(int nKey) override;
  bool BajaSql() override;
};

class TTSinte : public ChartLevelTable {
 public:
  TTSinte() : ChartLevelTable("Cuentas Sintéticas", "TSinte") {}
};
class TTCompu : public ChartLevelTable {
 public:
  TTCompu() : ChartLevelTable("Cuentas Compuestas", "TCompu") {}
};
class TTRecom : public ChartLevelTable {
 public:
  TTRecom() : ChartLevelTable("Cuentas Recompuestas", "TRecom") {}
};
class TTGastos : public ChartLevelTable {
 public:
  TTGastos() : ChartLevelTable("Rubros de Gastos", "TGastos") {}
};
class TTResul : public ChartLevelTable {
 public:
  TTResul() : ChartLevelTable("Rubros del Estado de Resultados", "TResul") {}
};

}  // namespace rd
