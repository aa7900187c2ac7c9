/*
 * Builds the Santander salary payment file: a header record, one detail record per collected
 * payment, and a trailer with the total and the count, all 650 characters wide. Before collecting,
 * New takes the payment date from the selected settlements. It then shows a form for the date, the
 * agreement number and the shipment number, which feed the header, each detail and the file name.
 * The agreement number is read from the application's ini file under the Santander section, and is
 * written back there only after a successful save.
 */
#include <cstdlib>

#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/banks/sj_bancos.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"

namespace rd {
namespace {

constexpr const char* kWindow = "Form_Santander";

// n must be zero or more, since it is converted to an unsigned size.
std::string zeros(int n) {
  return std::string(static_cast<std::size_t>(n), '0');
}

}  // namespace

const char* const SjSantander::kExplicacion =
    "Generación del/los Archivos Txt para el Pago de Haberes. Banco Santander. Formato PIRYP\n\n"
    "A continuación seleccione la ó las liquidaciones que se informarán\n\n"
    "Y luego deberá ingresar los siguientes datos:\n"
    "Fecha de Pago\n"
    "Número de Acuerdo Asignado por el Banco\n"
    "Número de Envío\n\n"
    "El sistema generará el Archivo Txt en base a la/las liquidaciones seleccionadas solo con los "
    "legajos cuya CBU comiencen con 072 (Banco Santander)\n\n"
    "Por último el usuario podrá elegir la carpeta en la cual se guardará el archivo\n\n"
    "Finalizado el procedimiento el sistema informará el nombre del archivo generado y mostrará "
    "por pantalla el detalle de los datos exportados.\n\n"
    "Observaciones:\n"
    "Campo Periodo Abonado: Tomará la Fecha de Referencia de la Liquidación";

SjSantander::SjSantander() : SjBanco("072", true), dF_Pago(Date::today()) {
  cTitulo = "Generación del Archivo Txt para el Pago de Haberes. Banco Santander. Formato PIRYP";
  const char* const headers[] = {
      "Número de Legajo", "Periodo abonado", "Nombre del Beneficiario", "CUIL", "CBU",
      "Fecha de Pago",    "Importe de Pago"};
  for (const char* h : headers) {
    aEncabGrid.push_back(h);
    aAnchoGrid.push_back(std::string(h) == "Nombre del Beneficiario" ? 200 : 110);
    aJustifGrid.push_back(0);
  }
}

// Every constant part of the records is a field of its own, so no field begins with blanks
// that a text field would trim.
const RecordLayout& SjSantander::Header() {
  // Fields run contiguously from 1 to 650; the final blank field starts at 40 and is 611 long.
  static const RecordLayout layout(
      "Cabecera Santander", 650,
      {textField("Tipo", 1, 1), codeField("CUIT", 2, 11), textField("Fijo 1", 13, 4),
       codeField("Acuerdo", 17, 2), textField("Fijo 2", 19, 3), codeField("Envío", 22, 5),
       textField("Fijo 3", 27, 5), textField("Blancos 1", 32, 7), textField("Fijo 4", 39, 1),
       textField("Blancos 2", 40, 611)});
  return layout;
}

const RecordLayout& SjSantander::Detail() {
  // Thirty-one fields tile the 650 characters, from Tipo at 1 to Blancos 10 at 549 for 102.
  // Prepara passes exactly one value per field, in this order.
  static const RecordLayout layout("Detalle Santander", 650,
                                   {textField("Tipo", 1, 3),
                                    codeField("Número de Legajo", 4, 15),
                                    textField("RC", 19, 2),
                                    textField("Periodo abonado", 21, 15),
                                    textField("Fijo 1", 36, 4),
                                    textField("Nombre del Beneficiario", 40, 30),
                                    textField("Blancos 1", 70, 51),
                                    textField("Fijo 2", 121, 5),
                                    textField("Blancos 2", 126, 4),
                                    textField("Ceros 1", 130, 83),
                                    textField("Blancos 3", 213, 11),
                                    textField("CUIL", 224, 11),
                                    textField("Blancos 4", 235, 162),
                                    textField("Fijo 3", 397, 1),
                                    textField("Fijo 4", 398, 4),
                                    textField("CBU", 402, 26),
                                    textField("Ceros 2", 428, 8),
                                    textField("Fecha de Pago", 436, 8),
                                    textField("Importe de Pago", 444, 15),
                                    textField("Fijo 5", 459, 2),
                                    textField("Blancos 5", 461, 3),
                                    textField("Ceros 3", 464, 11),
                                    textField("Blancos 6", 475, 3),
                                    textField("Ceros 4", 478, 11),
                                    textField("Blancos 7", 489, 3),
                                    textField("Ceros 5", 492, 11),
                                    textField("Blancos 8", 503, 3),
                                    textField("Ceros 6", 506, 25),
                                    textField("Blancos 9", 531, 1),
                                    textField("Ceros 7", 532, 17),
                                    textField("Blancos 10", 549, 102)});
  return layout;
}

const RecordLayout& SjSantander::Trailer() {
  // The total sits at 17 for 15 characters and the count at 32 for 7, with blanks up to 650.
  static const RecordLayout layout(
      "Pie Santander", 650,
      {textField("Tipo", 1, 1), textField("Ceros", 2, 15), textField("Total", 17, 15),
       codeField("Cantidad", 32, 7), textField("Blancos", 39, 612)});
  return layout;
}

std::string SjSantander::NombreArchivo() const {
  // Zero-pads the shipment number to at least five digits: 42 gives "00042".
  std::string envio = std::to_string(nEnvio);
  envio = std::string(envio.size() < 5 ? 5 - envio.size() : 0, '0') + envio;
  return "Santander_CUIT_" + cuitArchivo() + "_Mes_" + nombreArchivoSeguro(cPeriodo) + "_Envio_" +
         envio + ".txt";
}

void SjSantander::Prepara() {
  cTexto = ExportText();
  aTmp.clear();
  // The header takes nAcuerdo and nEnvio as they stand after IngresoDatos, whether or not the form
  // was confirmed.
  cTexto.addRecord(
      Header()
          .format({"H", cuitArchivo(), "0011", nAcuerdo, "007", nEnvio, "00000", "", "S", ""})
          .text);
  // An unset payment date is written as eight zeros; otherwise the date is written as year, month
  // and day text.
  const std::string fecha = dF_Pago.empty() ? zeros(8) : dF_Pago.ymdText();
  for (const PagoBanco& p : aPagos) {
    // The period's yyyymm, padded with zeros to the field's 15 characters.
    std::string periodo = p.periodoAbonado == 0 ? "" : std::to_string(p.periodoAbonado);
    // A period of 0 gives fifteen zeros, and 202403 gives nine zeros followed by 202403.
    periodo = zeros(15 - static_cast<int>(periodo.size())) + periodo;
    // A 22-character CBU becomes 1 + 8 + 3 + 14 = 26 characters: a leading zero, its first eight
    // characters, three zeros, then the remaining fourteen. That fills the 26-wide CBU field.
    const std::string cbu26 = "0" + p.cbu.substr(0, 8) + "000" + p.cbu.substr(8);
    const std::string importe = ConvAString(p.centavos, 15);
    const FormattedRecord r = Detail().format(
        {"D 0",    p.legajo,  "RC",    periodo,   "0000", p.nombre,  "",     "00000",
         "",       zeros(83), "",      p.cuil,    "",     "N",       "0054", cbu26,
         zeros(8), fecha,     importe, "50",      "",     zeros(11), "",     zeros(11),
         "",       zeros(11), "",      zeros(25), "",     zeros(17), ""});
    cTexto.addRecord(r.text);
    // aTmp keeps the values as sent, in the grid's header order, with the amount at index 6 for
    // AgregaTotal(6).
    aTmp.push_back({p.legajo, periodo, p.nombre, p.cuil, cbu26, fecha, importe});
  }
  cTexto.addRecord(Trailer()
                       .format({"T", zeros(15), ConvAString(nTotalCentavos, 15),
                                static_cast<double>(aPagos.size()), ""})
                       .text);
  AgregaTotal(6);
}

bool SjSantander::IngresoDatos() {
  // Cleared first, so closing the form without confirming returns false.
  datosConfirmados_ = false;
  // A missing or non-numeric ini value gives 0 through strtol.
  nAcuerdo = static_cast<int>(std::strtol(
      kit::iniReadString(oApp().ArchIni, "Santander", "Acuerdo", "0").c_str(), nullptr, 10));
  x = 5;
  FormMovs(kWindow, 600, 270, cTitulo, [this] { ConfirmaIngresoDatos(); });
  Txb_Fecha("F_Pago", "&Fecha de Pago", dF_Pago);
  Txb_Numero("Acuerdo", std::string("N° Acuerdo Asignado por el Banco"), "99", {}, nAcuerdo);
  Txb_Numero("Envio", std::string("N° de Envío"), "99999", {}, nEnvio);
  FinFormMovs(kWindow, [this] { ConfirmaIngresoDatos(); });
  kit::activate(kWindow);
  // True only if ConfirmaIngresoDatos ran before activate returned.
  return datosConfirmados_;
}

// Runs on confirmation. Copies the three entries into the members that Prepara and NombreArchivo
// read, then sets the flag and closes the form.
void SjSantander::ConfirmaIngresoDatos() {
  dF_Pago = kit::getValue(kWindow, "F_Pago").date();
  nAcuerdo = static_cast<int>(kit::getValue(kWindow, "Acuerdo").number());
  nEnvio = static_cast<int>(kit::getValue(kWindow, "Envio").number());
  datosConfirmados_ = true;
  kit::release(kWindow);
}

void SjSantander::New() {
  const auto periods = EligePeriodos(kExplicacion);
  if (!periods) return;
  // With several settlements, the date of the last one found in MLiq is kept. Settlements without
  // a row leave the earlier date, and with none found the date stays today's.
  for (double nroLiq : *periods) {
    const ResultSet period = SQLSELECT("MLiq", {"F_Pago"}, {{"NroLiq", nroLiq}});
    if (!period.empty()) dF_Pago = period[0].get("F_Pago").date();
  }
  // Left without confirming, the window keeps the defaults it showed.
  IngresoDatos();
  Recolecta(*periods);
  if (!InformaRechazados()) return;
  const std::string folder = EligeCarpeta(
      "Santander", "Copiar el Archivo de exportación Santander en la siguiente ubicación:");
  if (folder.empty()) return;
  Prepara();
  const std::string path = rutaArchivo(folder, NombreArchivo(), true);
  if (!GuardaTxt(path, cTexto.bytes())) return;
  recuerdaCarpeta("Santander", folder);
  // Stored only after the file was saved, so the next run's form starts with this agreement
  // number.
  kit::iniWriteString(oApp().ArchIni, "Santander", "Acuerdo", std::to_string(nAcuerdo));
  InformaArchivos("Archivo Generado: ", {path}, path);
}

}  // namespace rd
