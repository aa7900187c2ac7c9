#pragma once

// TABML: the ready-made table screen of the tables that hold only a numeric code `Cod` and a
// name `Nom`. A table class derived from it sets only its title, table, permission point and,
// where they differ, the code and name lengths, the window size and the column widths:
//
//   class TCar : public TABML {
//    public:
//     TCar() { cTitulo = "Cargos"; cArea = cPermiso = "TCar"; lTraerDatos = true;
//              nLongCod = 3; nLongNom = 30; }
//   };
//
// Everything else (browse, order, search, delete, print, copy from another company, lookups
// by Sql_Busca) is the generic behaviour of FormABML. Windows: the browse "Form_TABML" and the
// data window "Form_TABML_Child", each with the object's number appended; data-window controls
// "Cod" and "Nom".

#include <string>

#include "forms/abml/form_abml.h"

namespace rd {

class TABML : public FormABML {
 public:
  TABML();

  std::string cTitCod = "Có&digo";  // caption of the code box
  int nLongCod = 6;                 // digits of the code
  int nLongNom = 200;               // maximum length of the name

  Value New(bool lAbmMode = true) override;
  void Asigna(int nKey, int nRow) override;
  void Datos(int nKey, int nRow) override;
  // The generic save of the code and the name; a row without a name is refused.
  void GrabaModif(int nKey) override;
};

}  // namespace rd
