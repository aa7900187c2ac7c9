/*
 * Builds the single ICBC salary payment file. Prepara formats each collected payment into a
 * 130-character record in cTexto and keeps five display columns per payment in aTmp. New runs the
 * sequence: choose settlements, report rejected payments, choose a folder, prepare, save under
 * NombreArchivo and report the file.
 */
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "exports/banks/sj_bancos.h"

namespace rd {

const char* const SjICBC::kExplicacion =
    "Generación del Archivo Txt para el Pago de Haberes. Banco ICBC\n\n"
    "A continuación seleccione la ó las liquidaciones que se informarán.\n\n"
    "El sistema generará el Archivo Txt en base a la/las liquidaciones seleccionadas solo con los "
    "legajos cuya CBU comiencen con 015 (Banco ICBC)\n\n"
    "Por último el usuario podrá elegir la carpeta en la cual se guardará el archivo\n\n"
    "Finalizado el procedimiento el sistema informará el nombre del archivo generado y mostrará "
    "por pantalla el detalle de los datos exportados.";

SjICBC::SjICBC() : SjBanco("015", true) {
  cTitulo = "Banco ICBC: Generación del Archivo Txt Pago a Empleados";
  const char* const headers[] = {"Número de Legajo", "CBU", "Nombre del Beneficiario",
                                 "Monto a Acreditar", "CUIL"};
  for (const char* h : headers) {
    aEncabGrid.push_back(h);
    aAnchoGrid.push_back(std::string(h) == "Nombre del Beneficiario" ? 200 : 120);
    aJustifGrid.push_back(0);
  }
}

const RecordLayout& SjICBC::Layout() {
  // Fields are contiguous; the last one, Blancos 2, runs from 110 for 21 characters, closing the
  // record at 130.
  static const RecordLayout layout(
      "Pago a empleados ICBC", 130,
      {textField("Fijo 1", 1, 5), textField("Blancos 1", 6, 20), codeField("CBU", 26, 22),
       textField("Nombre del Beneficiario", 48, 32), textField("Fijo 2", 80, 1),
       textField("Monto a Acreditar", 81, 17), textField("Fijo 3", 98, 1),
       textField("CUIL", 99, 11), textField("Blancos 2", 110, 21)});
  return layout;
}

std::string SjICBC::NombreArchivo() const {
  return "ICBC_CUIT_" + cuitArchivo() + "_Mes_" + nombreArchivoSeguro(cPeriodo) + ".txt";
}

void SjICBC::Prepara() {
  cTexto = ExportText();
  aTmp.clear();
  for (const PagoBanco& p : aPagos) {
    // The same 17-character amount goes into the record and into aTmp's fourth column. That column
    // is index 3, which AgregaTotal receives.
    const std::string monto = ConvAString(p.centavos, 17);
    const FormattedRecord r =
        Layout().format({"0015C", "", p.cbu, p.nombre, "1", monto, "6", p.cuil, ""});
    cTexto.addRecord(r.text);
    // CBU and name are taken from formatted fields 2 and 3, so the grid shows them as the layout
    // wrote them into the file.
    aTmp.push_back({p.legajo, r.fields[2], r.fields[3], monto, p.cuil});
  }
  AgregaTotal(3);
}

void SjICBC::New() {
  const auto periods = EligePeriodos(kExplicacion);
  if (!periods) return;
  Recolecta(*periods);
  if (!InformaRechazados()) return;
  const std::string folder = EligeCarpeta(
      "ICBC", "Copiar el Archivo de exportación Banco ICBC en la siguiente ubicación:");
  if (folder.empty()) return;
  Prepara();
  const std::string path = rutaArchivo(folder, NombreArchivo(), true);
  if (!GuardaTxt(path, cTexto.bytes())) return;
  // The folder is remembered only after the file was saved.
  recuerdaCarpeta("ICBC", folder);
  InformaArchivos("Archivo Generado: ", {path}, path);
}

}  // namespace rd
