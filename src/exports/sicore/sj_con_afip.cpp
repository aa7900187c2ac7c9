#include "exports/sicore/sj_con_afip.h"

#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "exports/sicore/sicore_records.h"

namespace rd {
namespace {

constexpr int kPuente = 7;  // bridge concepts are not sent

// The marks of the record in field order; "" is a blank field.
constexpr const char* kMarcas[] = {"ApoSIPA", "ConSIPA", "ApoINSSJyP", "ConINSSJyP", "ApoOS",
                                   "ConOS",   "ApoFSR",  "ConFSR",     "ApoRENATEA", "ConRENATEA",
                                   "",        "ConAAFF", "",           "ConFNE",     "",
                                   "LRT",     "ApoDif",  "",           "ApoRegEsp"};

// The agency's deduction codes are the six-digit codes that begin with 8 (810000 to 821000); a
// shorter code is written with leading zeros and so is never one of them.
bool codigoAfipDeDescuento(const std::string& code) {
  return code.size() == 6 && code.front() == '8';
}

}  // namespace

SjConAfip::SjConAfip() {
  cTitulo =
      "Exportación de datos de Conceptos a AFIP: Libro de Zevivoz Ley N° 20.744. Art. 52 - "
      "Digital";
  lVirtual = false;
  aEncabGrid = conceptoAfipLayout().headers();
  aAnchoGrid.assign(aEncabGrid.size(), 100);
  aJustifGrid.assign(aEncabGrid.size(), 0);
}

std::string SjConAfip::NombreArchivo() {
  return cuitArchivo() + "_Conceptos.txt";
}

void SjConAfip::New() {
  Prepara();
  const Result result = GrabaExportacion("SjConAfip", NombreArchivo(), cConceptos);
  if (result.outcome == Outcome::Written) MuestraTxt(result.path);
}

void SjConAfip::Prepara() {
  cConceptos = ExportText();
  aTmp.clear();
  for (const Row& c : SQLSELECT("TConce")) {
    const std::string code = trimBlanks(c.get("CodAfip").text());
    if (!c.get("lActivo").logical() || code == "0") continue;
    const int tipo = static_cast<int>(c.get("TipCon").number());
    if (tipo == kPuente) continue;
    // A deduction carries no contribution marks: by its type (4 and 5) or by its AFIP code
    // (the agency's deduction codes are 8xxxxx), whatever marks the user ticked.
    const bool deduccion = tipo == 4 || tipo == 5 || codigoAfipDeDescuento(code);
    auto mark = [&](const char* flag) -> Value {
      if (*flag == '\0') return std::string(" ");
      return !deduccion && c.get(flag).logical() ? "1" : "0";
    };
    std::vector<Value> values{code.empty() ? Value("000000") : Value(code), c.get("Cod").number(),
                              LIMPIATEXTOMEMO(c.get("Nom").text()),
                              c.get("Repetible").logical() ? "1" : "0"};
    for (const char* flag : kMarcas) values.push_back(mark(flag));
    values.push_back(std::string());
    FormattedRecord r = conceptoAfipLayout().format(values);
    cConceptos.addRecord(r.text);
    std::vector<Value> line;
    for (std::string& f : r.fields) line.push_back(std::move(f));
    aTmp.push_back(std::move(line));
  }
}

}  // namespace rd
