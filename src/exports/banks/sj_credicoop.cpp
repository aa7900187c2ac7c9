/*
 * Builds the CrediCoop salary payment files. Prepara formats every collected payment into a fixed
 * 151-character record and splits the records into lots of at most kPorLote, each lot with its own
 * file name. It also fills aTmp with each record's fields for the on-screen detail. Graba then
 * writes the lots in order. New runs the whole sequence: choose settlements, collect and report
 * rejected payments, choose a folder, prepare, write, and report the files.
 */
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "exports/banks/sj_bancos.h"

namespace rd {
namespace {

// Records per file; once a lot holds this many, the next payment opens a new lot and a new file
// name.
constexpr int kPorLote = 50;

// Zero-pads a lot number to at least three digits: 7 gives "007", while 1234 stays "1234".
std::string lotNumber(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

}  // namespace

const char* const SjCrediCoop::kExplicacion =
    "Generación del/los Archivos Txt para el Pago de Haberes. Banco CrediCoop\n\n"
    "A continuación podrá seleccionar la ó las liquidaciones que se informarán\n\n"
    "El sistema generará el/los Archivos Txt en base a la/las liquidaciones seleccionadas solo "
    "con los legajos cuya CBU comiencen con 191 (Banco CrediCoop)\n\n"
    "Por último el usuario podrá elegir la carpeta en la cual se guardarán estos archivos\n\n"
    "Finalizado el procedimiento el sistema informará el nombre del/los archivos generados y "
    "mostrará por pantalla el detalle de los datos exportados.\n\n"
    "Nota: Cada archivo tendrá un máximo de 50 líneas (requisito del Banco CrediCoop)";

SjCrediCoop::SjCrediCoop() : SjBanco("191", false) {
  cTitulo = "Generación del/los Archivos Txt para el Pago de Haberes. Banco CrediCoop";
  for (const std::string& h : Layout().headers()) {
    aEncabGrid.push_back(h);
    aAnchoGrid.push_back(h == "Nombre del Beneficiario" || h == "Observaciones" ? 200 : 90);
    aJustifGrid.push_back(0);
  }
}

const RecordLayout& SjCrediCoop::Layout() {
  // Built once on first use. Positions are a 1-based start and a length, and the fields are
  // contiguous; the last one, Observaciones, starts at 92 and takes 60 characters, ending exactly
  // at 151.
  static const RecordLayout layout("Pago de haberes CrediCoop", 151,
                                   {
                                       textField("Tipo de Cuenta de Crédito", 1, 1),
                                       textField("Banco", 2, 3),
                                       textField("Sucursal Cta. de Crédito", 5, 3),
                                       codeField("Número de Cuenta de Crédito", 8, 7),
                                       textField("Número de Control de Cuenta", 15, 1),
                                       textField("Importe", 16, 15),
                                       codeField("Nombre del Beneficiario", 31, 40, " "),
                                       textField("CUIL", 71, 11),
                                       codeField("Número de Legajo", 82, 10),
                                       textField("Observaciones", 92, 60),
                                   });
  return layout;
}

void SjCrediCoop::Prepara() {
  aLotes.clear();
  aNombres.clear();
  aTmp.clear();
  const std::string cuit = cuitArchivo();
  // Starting at the limit makes the first payment open the first lot. For example, 120 payments
  // give lots of 50, 50 and 20, named _Lote_001 to _Lote_003; no payments give no lots and no
  // names.
  int inLot = kPorLote;
  for (const PagoBanco& p : aPagos) {
    if (inLot == kPorLote) {
      aLotes.emplace_back();
      aNombres.push_back("CrediCoop_CUIT_" + cuit + "_Mes_" + nombreArchivoSeguro(cPeriodo) +
                         "_Lote_" + lotNumber(static_cast<int>(aLotes.size())) + ".txt");
      inLot = 0;
    }
    // The account is the seven characters at offset 14 of the CBU, and its last character fills
    // the control field. The account type is "1" when the CBU character at offset 10 is '0',
    // otherwise "2".
    const std::string account = p.cbu.substr(14, 7);
    const FormattedRecord r = Layout().format({
        p.cbu[10] == '0' ? "1" : "2",
        "191",
        p.cbu.substr(4, 3),
        account,
        account.substr(account.size() - 1),
        ConvAString(p.centavos, 15),
        p.nombre,
        p.cuil,
        p.legajo,
        "",
    });
    aLotes.back().addRecord(r.text);
    ++inLot;
    aTmp.emplace_back(r.fields.begin(), r.fields.end());
  }
  // Column 5 of each aTmp row is the Importe field, because aTmp rows keep the layout's field
  // order.
  AgregaTotal(5);
}

std::vector<std::string> SjCrediCoop::Graba(const std::string& cFolder) {
  std::vector<std::string> written;
  // aNombres[k] names aLotes[k]. Writing stops at the first failed save, so the result lists only
  // the files written before it, in lot order.
  for (std::size_t k = 0; k < aLotes.size(); ++k) {
    const std::string path = rutaArchivo(cFolder, aNombres[k], true);
    if (!GuardaTxt(path, aLotes[k].bytes())) break;
    written.push_back(path);
  }
  return written;
}

void SjCrediCoop::New() {
  const auto periods = EligePeriodos(kExplicacion);
  if (!periods) return;
  Recolecta(*periods);
  if (!InformaRechazados()) return;
  const std::string folder = EligeCarpeta(
      "CrediCoop", "Copiar el Archivo de exportación CrediCoop en la siguiente ubicación:");
  if (folder.empty()) return;
  Prepara();
  const std::vector<std::string> written = Graba(folder);
  if (written.empty()) return;
  // The folder is remembered as soon as at least one lot was written, even when a later lot
  // failed.
  recuerdaCarpeta("CrediCoop", folder);
  if (written.size() < aLotes.size()) {
    // The failure was reported; the lots already written are named, as such, not as success.
    InformaLista("No se grabaron todos los lotes. Solo se grabaron:", written);
    return;
  }
  InformaArchivos(written.size() > 1 ? "Archivos Generados:" : "Archivo Generado:", written, "");
}

}  // namespace rd
