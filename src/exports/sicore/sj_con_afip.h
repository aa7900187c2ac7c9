#pragma once

// SjConAfip: the employer's concept table for the digital wage book, one 195-character record
// per active concept with an AFIP code, written to CUIT + "_Conceptos.txt". The agency needs it
// before it accepts the concept codes of the wage book.

#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"

namespace rd {

class SjConAfip : public FormExportacionDatos {
 public:
  SjConAfip();

  ExportText cConceptos;

  // The whole export: file and preview.
  void New();
  // Builds the text and the preview rows (usable without windows).
  void Prepara();

  static std::string NombreArchivo();  // CUIT + "_Conceptos.txt"
};

}  // namespace rd
