#pragma once

// Sj11: the five miSimplificación files (employment relations, complementary data, salary
// accounts, work sites, family links). Each record carries a movement code ("AT" new, "MR"
// modified, "BT" ended) found by comparing its data with what a confirmed presentation sent
// (tables MMiSim and TMiSim). After importing the files in the agency's application the user
// confirms the presentation; its snapshot becomes the base of the next export.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/exportframe/form_exportacion_datos.h"
#include "value/row.h"

namespace rd {

class Sj11 : public FormExportacionDatos {
 public:
  Sj11();

  // The base presentation (none: empty date, numbers 0).
  double nNroPre = 0, nVerPre = 0;
  Date dFecPre;

  // A record key considered in this run, with the data last sent or now written.
  struct Clave {
    std::string clave;
    std::string dato;
    bool encontrada = false;
  };
  std::vector<Clave> Tmp;
  // The records written per file (1 to 5), as their field texts, for the preview.
  std::array<std::vector<std::vector<std::string>>, 6> aTmpN;
  std::array<std::string, 6> aTexto;    // the file texts (1 to 5), UTF-8
  std::vector<Row> aMMiSim;             // the confirmed presentations, in table order
  bool lGrabado = false;                // the five files of the last run were written
  std::vector<std::string> aExcedidos;  // values that did not fit ("Legajo N: field")

  struct Filtro {
    double dLeg = 0, hLeg = 9999;
    double dSec = 0, hSec = 999;
    Date dFIng, hFIng, dFEgr, hFEgr;  // an empty lower date also takes employees without one
  };

  // The filter window.
  void New();
  void Datos() override;
  void Informe() override;

  // The steps, usable without windows.
  void Prepara(const Filtro& filtro);
  // The type-and-movement prefix of a record, or "" when none is due. `pos` receives the key's
  // place in Tmp.
  std::string Registro(int nTipo, const std::string& cClave, bool lEgresado, std::size_t& pos);
  // Writes the five files into the folder the user picks; true when all were written.
  bool GrabaArchivos5();
  void CargaPresentaciones();
  void Selecciona(int nFila);
  void Borra(int nFila);
  // Stores a confirmed presentation and its snapshot in one transaction; false (after saying
  // why) for an empty date, a presentation already stored, or a failed write.
  bool GrabaExportacion(Date dFec, double nNro, double nVer);
  void FormGrabaExportacion();
  void MuestraTxt();

  static const std::array<const char*, 6>& sufijos();  // file name suffixes, 1 to 5

 private:
  void escribe(int nTipo, std::size_t pos, const std::vector<Value>& values);
  void cargaBase();
  std::unordered_map<std::string, std::string> base_;  // key -> stored data
  std::unordered_map<std::string, std::size_t> enTmp_;
};

}  // namespace rd
