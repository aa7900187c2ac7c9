#pragma once

// TDomExp: the company's work sites (DomExp) with the activities carried on at each (ActDom),
// for the miSimplificación export. The activities are edited in memory (aMovs) through the
// dialog "oFormMov" and written with the site in one transaction. Data window
// "Form_DomExp_Child" + number: "Suc", "Dom", "Puerta", "Torre", "Bloque", "Piso", "Dpto", "CP",
// "CodCiud" with "L_NomCiud", "Pcia", "DomAmb", the grid "oGrid" and "AltaMov", "ModifMov",
// "BajaMov"; dialog controls "CodActDom", "L_NomAct". F7 on the city and the activity code opens
// their pick lists.

#include "forms/abml/form_abml.h"
#include "payroll/tables/reference/reference_tables.h"

namespace rd {

class TDomExp : public FormABML {
 public:
  TDomExp();

  Value New(bool lAbmMode = true) override;
  void Asigna(int nKey, int nRow) override;
  void Datos(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  bool Sql_BajaMovs(const Row& row) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;

  // The activity dialog over row nRow of aMovs (0: a new activity).
  void NuevoActDomExp(int nRow);
  // Confirms the dialog; false when the code is refused.
  bool GrabaModifMovsActiv(int nRow);
  std::string LlenaGrid(int nRow, int nCol) const;

  static constexpr const char* kFormMov = "oFormMov";

 private:
  void refreshRows(int selected);

  TLocali cities_;
  SharedTableView activities_;
};

}  // namespace rd
