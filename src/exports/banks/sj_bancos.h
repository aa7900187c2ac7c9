#pragma once

// The salary-payment files of three banks, each run from its menu option by `New`. `Prepara`
// does the work after the choices (periods, data, folder) so it can run without windows.

#include <string>
#include <vector>

#include "exports/banks/sj_banco.h"
#include "forms/exportframe/record_layout.h"
#include "value/date.h"

namespace rd {

// Banco Credicoop: 151-character records in lot files of at most 50 records
// ("CrediCoop_CUIT_<cuit>_Mes_<yyyymm>_Lote_001.txt" ...).
class SjCrediCoop : public SjBanco {
 public:
  SjCrediCoop();
  // What the box that opens the export explains before the periods are chosen.
  static const char* const kExplicacion;
  void New();
  // Records and lots of the rows (Recolecta first); the lots' file names in `aLotes`.
  void Prepara();
  // Writes the lots into the folder; the paths written (a failure is reported and ends it).
  std::vector<std::string> Graba(const std::string& cFolder);
  static const RecordLayout& Layout();

  std::vector<ExportText> aLotes;
  std::vector<std::string> aNombres;
};

// Banco Santander, format PIRYP: header, one detail per row and trailer, 650 characters each.
class SjSantander : public SjBanco {
 public:
  SjSantander();
  // What the box that opens the export explains before the periods are chosen.
  static const char* const kExplicacion;
  void New();
  // The data window: payment date, agreement number, shipment number (F10 confirms). False
  // when the clerk left it without confirming: the values are then the defaults it showed (the
  // chosen period's payment date, the stored agreement, shipment 1).
  bool IngresoDatos();
  void ConfirmaIngresoDatos();
  void Prepara();
  std::string NombreArchivo() const;
  static const RecordLayout& Header();
  static const RecordLayout& Detail();
  static const RecordLayout& Trailer();

  Date dF_Pago;
  int nAcuerdo = 0;
  int nEnvio = 1;
  ExportText cTexto;

 private:
  bool datosConfirmados_ = false;
};

// Banco ICBC: one 130-character record per row, no header or trailer.
class SjICBC : public SjBanco {
 public:
  SjICBC();
  // What the box that opens the export explains before the periods are chosen.
  static const char* const kExplicacion;
  void New();
  void Prepara();
  std::string NombreArchivo() const;
  static const RecordLayout& Layout();

  ExportText cTexto;
};

}  // namespace rd
