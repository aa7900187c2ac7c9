/*
 * Builds the title and the missing-file message of an annex IV table, and shows the table in the
 * read-only pick list. muestraAnexoIV reads the file once through RG5008ANEXOIV, whose flag tells
 * whether it could be read. Only a readable file has its pairs formatted and handed to the viewer;
 * otherwise the message from faltaAnexoIV is shown.
 */
#include "payroll/incometax/tablescreens/annex_iv_viewer.h"

#include <vector>

#include "common/helpers/pictures.h"
#include "core/app/app_gral.h"
#include "forms/base/pick_list.h"
#include "payroll/incometax/tables/annex_iv.h"

namespace rd {

std::string tituloAnexoIV(const std::string& file) {
  std::string title = "RG 5008. Tabla Anexo IV. Deducción Adicional";
  const std::string prefix = "RG5008AnexoIV";
  // "RG5008AnexoIVyyyymmdd.csv": the date the table applies from.
  if (file.size() == prefix.size() + 12 && file.compare(0, prefix.size(), prefix) == 0) {
    const std::string ymd = file.substr(prefix.size(), 8);
    title += ". A partir del " + ymd.substr(6, 2) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(0, 4);
  }
  return title;
}

std::string faltaAnexoIV(const std::string& file) {
  // Rcarro separates the message's parts.
  const std::string& br = oApp().Rcarro;
  return "No se encontró el archivo " + file + " en la carpeta de datos:" + br + oApp().PathRaiz +
         br + br +
         "El programa espera en esa carpeta, con ese nombre, la tabla del Anexo IV de la " +
         "RG 5008/2021 (Deducción Especial Adicional) que publica la AFIP, la que rige para " +
         vigenciaRG5008AnexoIV(file) + ": cada valor seguido de punto y coma (;), el sueldo " +
         "bruto y su deducción, con coma decimal." + br +
         "El Manual del Aplicativo (grupo Ayuda) explica cómo agregarla.";
}

void muestraAnexoIV(const std::string& file) {
  bool readable = false;
  const ParesAnexoIV pares = RG5008ANEXOIV(file, &readable);
  MuestraTabla viewer;
  if (!readable) {
    viewer.xMsgStop(faltaAnexoIV(file));
    return;
  }
  std::vector<std::vector<Value>> rows;
  // Both columns are formatted with CPICCEROS and kept in the file's order.
  for (const auto& [bound, deduction] : pares)
    rows.push_back({Value(CPICCEROS(bound)), Value(CPICCEROS(deduction))});
  MuestraTabla::Options options;
  options.aHeaders = {"Sueldo Bruto", "Deducción Especial. Inciso C, Punto 7) del Art. 1"};
  options.aWidths = {200, 200};
  options.nStart = 1;
  viewer.New(rows, tituloAnexoIV(file), options);
}

}  // namespace rd
