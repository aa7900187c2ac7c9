#pragma once

// TTablas: the scale tables that formulas call by name ("Tablas de Valores por Escalas"). Each
// table (Tablas) holds rows (MovTab) giving a value from a threshold on, for one category or for
// every category (0). The rows are edited in memory (aMovs) through the row dialog
// "oFormEscala" and written with the table in one transaction; saving or deleting a table
// empties the formula engine's scale-table cache so the next evaluation reads them again.
// Data window "Form_TTablas_Child" + number: "Cod", "Nom", "Tipo", the rows grid "oGrid" and
// the buttons "AltaMov", "ModifMov", "BajaMov". Row dialog controls "Cat" (F7 picks a
// category), "L_NomCat", "Desde", "Valor", "Confirma".

#include "forms/abml/form_abml.h"
#include "payroll/tables/reference/categories.h"

namespace rd {

class TTablas : public FormABML {
 public:
  TTablas();

  Value New(bool lAbmMode = true) override;
  void Asigna(int nKey, int nRow) override;
  void Datos(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  bool Sql_BajaMovs(const Row& row) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;

  // The row dialog over row nRow of aMovs (0: a new row).
  void NuevoMov(int nRow);
  // Confirms the row dialog; false when the row is refused.
  bool GrabaModifMovs(int nRow);
  // True when another live row has the same category and threshold.
  bool Repetido(double cat, double desde, int nRow) const;
  std::string NombreCategoria(double cat);
  // The grid text of one cell of the rows grid.
  std::string LlenaGrid(int nRow, int nCol) const;

  static constexpr const char* kFormEscala = "oFormEscala";

 private:
  bool isDateTable() const;
  void refreshRows(int selected);

  TCat categories_;  // the pick list of the row dialog's category box (F7)
};

// Empties the formula engine's cached scale tables.
void clearScaleTableCache();

}  // namespace rd
