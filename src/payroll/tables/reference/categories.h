#pragma once

// TCat: the categories of the collective agreements, each with its basic amount and an optional
// formula for the basic. Saving with "Cambia el Jornal/Básico a los Legajos" ticked writes the
// amount into the basic pay of every employee of the category. Windows "Form_TCat" and
// "Form_Tcat_Child" (with the object's number); data-window controls "Cod", "Nom", "Importe",
// "ED_Formula", "CKB_Activo", "CKB_Cambia", "CKB_Actualiza", the pickers, the keypad
// ("Boton" + row + key, two digits each), "Espacio", "Enter" and "Chequea".

#include "forms/abml/form_abml.h"
#include "payroll/concepts/editor/form_formulas.h"

namespace rd {

class TCat : public FormABML {
 public:
  TCat();

  Value New(bool lAbmMode = true) override;
  void Asigna(int nKey, int nRow) override;
  void Datos(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;

  FormFormulas oFormulas;

 private:
  void formulaButtons();
};

}  // namespace rd
