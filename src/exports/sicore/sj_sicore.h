#pragma once

// SjSiCoRe: the income-tax (4th category) withholdings of the chosen payroll periods for the
// agency's withholdings application: one record per receipt that withheld or refunded tax in
// "RetencionesGanancias" + CUIT + ".txt", one per withheld person in "SujetosRetenidos" + CUIT +
// ".txt". Nothing is written to the database.

#include <string>
#include <unordered_set>
#include <vector>

#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"

namespace rd {

class SjSiCoRe : public FormExportacionDatos {
 public:
  SjSiCoRe();

  std::vector<std::vector<Value>> aRetenc, aSujetos;  // the records' field texts, for previews
  double nTotRet = 0;                                 // total withheld
  ExportText cRetenc, cSujetos;
  std::string cArchRetenc, cArchSujetos;
  std::vector<std::string> aExcedidos;  // values that did not fit ("Legajo N: field")

  // The whole export: selector, both files, the "Datos Exportados" window.
  void New();
  // Collects the periods and builds both texts (usable without windows).
  void Prepara(const std::vector<double>& aPeriodos);
  // Previews one file: "Retenc" or "Sujetos".
  void Muestra(const std::string& cCual);

  static std::string NombreRetenciones();  // "RetencionesGanancias" + CUIT + ".txt"
  static std::string NombreSujetos();      // "SujetosRetenidos" + CUIT + ".txt"

 private:
  std::unordered_set<std::string> personas_;
};

}  // namespace rd
