/*
 * Holds the helpers the union exports share. They turn amounts, dates, postcodes and texts into
 * the forms the files use, and fit values to fixed widths, noting overflows in aExcedidos. They
 * also cover the steps around Informe: choosing periods, loading the employees, and writing the
 * file with its preview.
 */
#include "exports/unions/sj_sindicato.h"

#include <cstdlib>

#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "reports/selector/sj_selector.h"
#include "value/rounding.h"

namespace rd {

std::int64_t SjSindicato::importeLinea(const Row& line) {
  std::int64_t cents = 0;
  // Each column is converted by toCents on its own before adding, so the result is a sum of
  // converted parts.
  for (const char* column : {"Suj_Ret", "Sal_Fam", "Hab_Exe", "Retenc", "Puente", "Redond"})
    cents += toCents(line.get(column).number());
  return cents;
}

std::int64_t SjSindicato::toCentsOf(const Value& amount) {
  return toCents(amount.number());
}

std::string SjSindicato::sin(const std::string& text, char gone) {
  std::string out;
  for (char c : text)
    if (c != gone) out += c;
  return trimBlanks(out);
}

std::string SjSindicato::separadorEnBlanco(std::string text, char separator) {
  for (char& c : text)
    if (c == separator || c == '\r' || c == '\n') c = ' ';
  return text;
}

int SjSindicato::codigoPostal(const std::string& cp) {
  const std::string text = trimBlanks(cp);
  std::size_t k = 0;
  // After one optional leading letter, digits are read until a non-digit or the fourth digit:
  // "12A" gives 12 and "X" gives 0.
  if (!text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')))
    k = 1;  // the province letter of a CPA
  int value = 0, digits = 0;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9' && digits < 4; ++k, ++digits)
    value = value * 10 + (text[k] - '0');
  return value;
}

std::string SjSindicato::fechaBarras(const Date& date) {
  if (date.empty()) return "";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.day(), date.month(), date.year());
  return buf;
}

std::string SjSindicato::importeTexto(std::int64_t centavos) {
  // The sign is written apart from the magnitude, so -350 cents gives "-3.50" instead of carrying
  // a negative remainder.
  const std::int64_t a = centavos < 0 ? -centavos : centavos;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", centavos < 0 ? "-" : "",
                static_cast<long long>(a / 100), static_cast<long long>(a % 100));
  return buf;
}

std::string SjSindicato::ajusta(const std::string& digits, int width, char fill, int legajo,
                                const std::string& cuil, const std::string& field) {
  const std::size_t w = static_cast<std::size_t>(width);
  // With width 2, "123" becomes "12" and is listed, while "7" with fill '0' becomes "07".
  if (digits.size() > w) {
    aExcedidos.push_back("Legajo " + std::to_string(legajo) + " (" + cuil + "): " + field);
    return digits.substr(0, w);
  }
  return std::string(w - digits.size(), fill) + digits;
}

bool SjSindicato::EligePeriodos() {
  // Both lists are cleared first, so a cancelled selection leaves them empty.
  aEncabs.clear();
  aPeriodos.clear();
  const auto chosen = EligeLiquidaciones();
  if (!chosen) {
    xMsgInfo("No ha seleccionado Liquidacion(es) a Informar");
    return false;
  }
  aPeriodos = chosen->numeros;
  aEncabs = chosen->encabs;
  return true;
}

std::unordered_map<int, Row> SjSindicato::Empleados() const {
  std::unordered_map<int, Row> employees;
  // emplace keeps the first row of a repeated Cod.
  for (Row& r : SQLSELECT("Temple"))
    employees.emplace(static_cast<int>(r.get("Cod").number()), std::move(r));
  return employees;
}

void SjSindicato::Graba(const std::string& cFileName) {
  // Overflowed fields are listed only when there is text to write.
  if (!cTexto.empty()) AvisaExcedidos(aExcedidos);
  const Result result = GrabaExportacion(cSection_, cFileName, cTexto);
  // Outcomes other than written or failed show no preview.
  if (result.outcome == Outcome::Written) {
    MuestraTxt(result.path);
  } else if (result.outcome == Outcome::Failed) {
    MuestraTxt("", "Datos Exportados (el archivo no se grabó)");
  }
}

}  // namespace rd
