#pragma once

// The small reference tables named by code across the system. The code-and-name ones (TCar,
// TCon, TEgr, TFormaPago, TObraSoc, TSin) live with the code-and-name screen; here are the table
// screens with something of their own (sections with their receipt logo, pay places with their
// zone, pension funds with their regime, cities on the shared database), the view-only screens
// of the shared tables (declared from one list), the fixed kinship list and the seeding of the
// payment methods.

#include <string>
#include <string_view>
#include <vector>

#include "forms/abml/form_abml.h"

namespace rd {

// Sections: activity code and the box of the receipt logo. Data-window controls "Cod", "Nom",
// "CodAct", "Logo" (image), "Selecciona", "Borrar", "LogoX", "LogoY", "LogoW", "LogoH".
class TSec : public FormABML {
 public:
  TSec();
  Value New(bool lAbmMode = true) override;
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;
  void SeleccionaLogo();

  static constexpr double kLogoBox[4] = {80, 20, 150, 80};
};

// The data root's default receipt logo.
std::string defaultLogoPath();
// The stored picture name of a section, found in the company folder without regard to case;
// the default logo when the name is empty or no such file is there.
std::string sectionLogoPath(const std::string& storedName);

// Pay places with their SICOSS zone ("Zona", a combo of the zone names).
class TLug : public FormABML {
 public:
  TLug();
  Value New(bool lAbmMode = true) override;
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;
};

// Pension funds (three-character code) with their regime ("Regimen", a combo of the names).
class TAfj : public FormABML {
 public:
  TAfj();
  Value New(bool lAbmMode = true) override;
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;
};

// Cities of the shared database: what one company adds every company sees.
class TLocali : public FormABML {
 public:
  TLocali();
  Value New(bool lAbmMode = true) override;
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  // The generic save; a city without a name is refused.
  void GrabaModif(int nKey) override;
};

// A view-only screen of a shared table, by its class name ("TActiv", "TEstud", "TPuesto",
// "TPaises", "TTipoDocVinculo"): the menu option shows the table, a lookup picks a code from it,
// and the record of a code shows in the read-only data window (its code and each column under
// its heading).
class SharedTableView : public FormABML {
 public:
  explicit SharedTableView(std::string_view className);
  Value New(bool lAbmMode = false) override;
  void Datos(int nKey, int nRow) override;
  // The class names of the view-only screens, with their menu permission points.
  static std::vector<std::string> classNames();
};

// The fixed kinship list: codes 1 to 15.
class TPar {
 public:
  static std::vector<int> aCodigos();
  static std::vector<std::string> aNombres(bool addEmpty = false);
  // Code to list position, clamped into 1-15.
  static int Valida(int code);
  // Position to code; 0 outside 1-15.
  static int nCodigo(int position);
  // Code to name; "" when unknown.
  static std::string cNombre(int code);
  // The read-only pick list; the chosen code (0 when none).
  static int New();
};

// Seeds an empty FormaPago with 1 "Efectivo", 2 "Cheque", 3 "Acreditación Bancaria", in one
// transaction: a table that another workstation has just seeded is left as it is.
void LLENA_FORMAPAGO();

}  // namespace rd
