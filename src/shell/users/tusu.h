#pragma once

// The users screen "Usuarios" (table Usu with its detail tables UsuExcl and UsuCuit). Only a
// supervisor opens it. The data window holds the user's fields, the grid of permissions by menu
// point ("oGrid1") and the grid of companies he may open ("oGrid2").

#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "forms/abml/form_abml.h"

namespace rd {

class TUsu : public FormABML {
 public:
  TUsu();
  Value New(bool lAbmMode = true) override;
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaDatos(const std::string& cTable) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  bool Sql_BajaMovs(const Row& row) override;

  void LlenaGrid1();
  void LlenaGrid2();
  void PermisosEmpresas();
  void ValorGrid1(bool allow);
  void ValorGrid2(bool allow);
  void TodoGrid1(bool allow);
  void TodoGrid2(bool allow);

  // The window's lists: permission entries ({Excluye, Menu, Descrip, Punto, Reg}) and companies
  // ({allowed, folder, name, stored}).
  ValueTable aPermisos;
  struct Empresa {
    bool acceso = true;
    std::string carpeta;
    std::string nombre;
    bool guardada = false;
  };
  std::vector<Empresa> aEmpresas;

 private:
  std::string clave_;  // the stored hash of the user being modified
};

}  // namespace rd
