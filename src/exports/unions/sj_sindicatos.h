#pragma once

// The five union declarations. `New` opens the export's panel; `Informe` gathers the rows and
// builds the file text from the choices held in the object, so it also runs without windows.

#include <string>
#include <utility>
#include <vector>

#include "exports/unions/sj_sindicato.h"
#include "forms/exportframe/record_layout.h"

namespace rd {

// U.O.C.R.A.: union dues and termination fund, 45-character records.
class SjUOCRA : public SjSindicato {
 public:
  SjUOCRA();
  void New();
  void Informe();
  static std::string NombreArchivo();
  static const RecordLayout& Layout();

  int nCodSind = 0, nCuotaSin = 0, nFondo = 0;  // "Parametros.Ini" [UOCRA]
};

// U.A.T.R.E.: amounts subject to withholding of the rural workers of one city, ";" separated.
class SjUATRE : public SjSindicato {
 public:
  SjUATRE();
  void New();
  void Informe();
  std::string NombreArchivo() const;
  // The distinct cities of the work sites, sorted by name: {code, name}.
  static std::vector<std::pair<int, std::string>> Localidades();

  int nCiudad = 0;
  std::string cCiudad;  // the chosen city's name ("" with no valid choice)
};

// RENATEA: the rural workers of a quarter, "," separated with a header line.
class SjRenatea : public SjSindicato {
 public:
  SjRenatea();
  void New();
  void Informe();
  static std::string NombreArchivo();
  static const char* const kCabecera;

  int nTrimestre = 1, nAnio = 2000;
};

// Drivers' union: 14 ";" separated fields per employee.
class SjChoferes : public SjSindicato {
 public:
  SjChoferes();
  void New();
  void Informe();
  static std::string NombreArchivo();

  int nCodSind = 0, nAntig = 0, nHsExtras = 0, nKm = 0, nCargas = 0;  // [Choferes]
};

// U.O.M.: the month's pay of every employee, 131-character records.
class SjUOM : public SjSindicato {
 public:
  SjUOM();
  void New();
  void Informe();
  static std::string NombreArchivo();
  static const RecordLayout& Layout();

  int nMes = 1, nAnio = 2000;
};

}  // namespace rd
