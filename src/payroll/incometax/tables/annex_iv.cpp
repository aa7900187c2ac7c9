/*
 * Chooses, reads and looks up the annex IV deduction tables. kFiles lists the files in order of
 * validity, each with its first payment date. archivoRG5008AnexoIV picks the file for a date and
 * vigenciaRG5008AnexoIV describes its range. RG5008ANEXOIV reads a file from the data root and
 * paresAnexoIV turns its text into pairs. BUSCA_RG5008ANEXOIV chains file choice, reading and
 * deduccionAnexoIV, and reports in Spanish when no pair was found.
 */
#include "payroll/incometax/tables/annex_iv.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "core/app/app_gral.h"

namespace rd {
namespace {

// The files in order of validity, each with the first payment date it applies to (the first
// file applies to every payment before the second).
struct AnnexIvFile {
  const char* name;
  int year, month, day;
};
// The first entry's zero date is never turned into a Date. Selection stops at index 0 without
// comparing it, and its range is described through the second entry's date.
constexpr AnnexIvFile kFiles[] = {{"RG5008AnexoIV.csv", 0, 0, 0},
                                  {"RG5008AnexoIV20210901.csv", 2021, 9, 1},
                                  {"RG5008AnexoIV20220101.csv", 2022, 1, 1},
                                  {"RG5008AnexoIV20220601.csv", 2022, 6, 1},
                                  {"RG5008AnexoIV20221101.csv", 2022, 11, 1}};
constexpr std::size_t kFileCount = std::size(kFiles);

Date firstPayment(std::size_t i) {
  return Date::fromYmd(kFiles[i].year, kFiles[i].month, kFiles[i].day);
}

// std::from_chars leaves value untouched when nothing parses, so an empty piece gives 0.
double toNumber(std::string_view cleaned) {
  double value = 0;
  std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
  return value;
}

}  // namespace

std::string LIMPIARG5008ANEXOIV(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      out += c;
    else if (c == ',')
      out += '.';
  }
  return out;
}

ParesAnexoIV paresAnexoIV(std::string_view text) {
  std::vector<double> numbers;
  std::size_t start = 0;
  // Only pieces followed by ";" are taken, so text after the last ";" is ignored. For example,
  // "1.000,50;10;2.000;20;" gives 1000.5, 10, 2000 and 20.
  for (std::size_t semi = text.find(';'); semi != std::string_view::npos;
       semi = text.find(';', start)) {
    numbers.push_back(toNumber(LIMPIARG5008ANEXOIV(text.substr(start, semi - start))));
    start = semi + 1;
  }
  ParesAnexoIV pares;
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    pares.emplace_back(numbers[i], numbers[i + 1]);
  return pares;
}

ParesAnexoIV RG5008ANEXOIV(const std::string& fileName, bool* readable) {
  // The file name is appended directly to PathRaiz, and the whole file is read as raw bytes.
  std::ifstream in(oApp().PathRaiz + fileName, std::ios::binary);
  if (readable) *readable = static_cast<bool>(in);
  if (!in) return {};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return paresAnexoIV(text);
}

std::vector<std::string> archivosRG5008AnexoIV() {
  std::vector<std::string> names;
  for (const AnnexIvFile& f : kFiles) names.emplace_back(f.name);
  return names;
}

std::string archivoRG5008AnexoIV(Date fPago) {
  // The search walks back from the newest file while the payment is before its start. For
  // 15-03-2022 it passes the files of 01-11-2022 and 01-06-2022 and stops at the one starting
  // 01-01-2022.
  std::size_t i = kFileCount - 1;
  while (i > 0 && fPago < firstPayment(i)) --i;
  return kFiles[i].name;
}

std::string vigenciaRG5008AnexoIV(const std::string& file) {
  for (std::size_t i = 0; i < kFileCount; ++i) {
    if (file != kFiles[i].name) continue;
    // The first file has no start of its own, so its range is given by the second file's start.
    if (i == 0) return "los pagos anteriores al " + firstPayment(1).dmy();
    if (i + 1 == kFileCount) return "los pagos desde el " + firstPayment(i).dmy();
    // The end of a range is the day before the next file starts; for example, the 01-09-2021 file
    // runs to 31-12-2021.
    return "los pagos desde el " + firstPayment(i).dmy() + " hasta el " +
           firstPayment(i + 1).addDays(-1).dmy();
  }
  return "";
}

double deduccionAnexoIV(const ParesAnexoIV& pares, double gross) {
  if (pares.empty()) return 0;
  std::size_t next = 0;  // the pair after the last bound not above the amount
  // There is no break, so the last pair in file order whose bound is not above the amount wins.
  // With bounds 100, 200 and 300 paying 10, 20 and 30, an amount of 150 gives 20, 50 gives 10, and
  // 300 is clamped to the last pair, 30.
  for (std::size_t i = 0; i < pares.size(); ++i)
    if (pares[i].first <= gross) next = i + 1;
  if (next >= pares.size()) next = pares.size() - 1;
  return pares[next].second;
}

double BUSCA_RG5008ANEXOIV(double gross, Date fPago, std::string* message) {
  const std::string file = archivoRG5008AnexoIV(fPago);
  bool readable = false;
  const ParesAnexoIV pares = RG5008ANEXOIV(file, &readable);
  // The message is set only when no pair was read. readable separates a missing file from a file
  // without a complete pair, and message is left untouched otherwise.
  if (pares.empty() && message) {
    *message = readable ? "El archivo " + file +
                              " de la carpeta de datos no contiene la tabla del Anexo IV de la RG "
                              "5008/2021. La Deducción Especial Anexo IV se toma como 0."
                        : "No se encontró el archivo " + file +
                              " en la carpeta de datos. La Deducción Especial Anexo IV de la RG "
                              "5008/2021 se toma como 0.";
  }
  return deduccionAnexoIV(pares, gross);
}

}  // namespace rd
